// Diagnose: where the grammar read a pattern in a way its writer rarely intends, one table of
// patterns and the diagnostics expected, and a check that recording them builds the same tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "regex/compiler/tree_lowering.h"
#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "regex/syntax/pattern_diagnostics.h"
#include "regex/syntax/syntax_parser.h"
#include "support/regex_dump.h"

namespace vexora {
namespace {

using Kind = DiagnosticKind;

struct Expected {
    int32_t offset;
    Kind kind;
    bool operator==(const Expected&) const = default;
};

struct DiagnoseCase {
    std::string pattern;
    int32_t flags;
    std::vector<Expected> expected;
};

std::string Describe(const std::vector<Expected>& list) {
    std::string text;
    for (const Expected& e : list)
        text +=
            "{" + std::to_string(e.offset) + ", " + std::to_string(static_cast<int>(e.kind)) + "}";
    return text;
}

const std::vector<DiagnoseCase>& Cases() {
    static const std::vector<DiagnoseCase> cases = {
        // Read as written: nothing to report.
        {"[+-]?\\d+(\\.\\d+)?", 0, {}},
        {"(?<y>\\d{4})-(\\d\\d)", 0, {}},
        {"a{2,3}b{2}c{0}d{4,}", 0, {}},
        {"a*?b++c?(?:d)(?i)e(?=f)(?<!g)(?>h)", 0, {}},
        {"[a-z\\d[:alpha:]]\\1(a)(?(1)b|c)(?R)", 0, {}},
        {"\\(\\)\\*\\[", 0, {}},
        {"[*+?{(]", 0, {}},
        // Groups and brackets left open.
        {"(", 0, {{0, Kind::UnclosedGroup}}},
        {"a(b(c)", 0, {{1, Kind::UnclosedGroup}}},
        {"((a", 0, {{1, Kind::UnclosedGroup}, {0, Kind::UnclosedGroup}}},
        {"(?:a", 0, {{0, Kind::UnclosedGroup}}},
        {"(?<name>a", 0, {{0, Kind::UnclosedGroup}}},
        {"(?=a", 0, {{0, Kind::UnclosedGroup}}},
        {"(?i", 0, {{0, Kind::UnclosedGroup}}},
        {"(?(1)a|b", 0, {{0, Kind::UnclosedGroup}}},
        {"[a", 0, {{0, Kind::UnclosedBracket}}},
        {"x[^a-z", 0, {{1, Kind::UnclosedBracket}}},
        // Without its closing colon the name is no class name either.
        {"[:alpha", 0, {{0, Kind::UnclosedBracket}, {0, Kind::UnknownClass}}},
        {"[[:alpha",
         0,
         {{1, Kind::UnclosedBracket}, {1, Kind::UnknownClass}, {0, Kind::UnclosedBracket}}},
        // Class names it does not know.
        {"[[:alpah:]_]", 0, {{1, Kind::UnknownClass}}},
        {"[:^Digit:]", 0, {{0, Kind::UnknownClass}}},  // names are lower case
        {"[[:xdigit:][:blank:]]", 0, {}},
        {"(a[b)", 0, {{2, Kind::UnclosedBracket}, {0, Kind::UnclosedGroup}}},
        // A ')' that closes nothing ends the pattern.
        {"a)b", 0, {{1, Kind::UnmatchedParen}}},
        {"(a))(", 0, {{3, Kind::UnmatchedParen}}},
        // Quantifiers where an item should start.
        {"*", 0, {{0, Kind::NothingToRepeat}}},
        {"a|+b", 0, {{2, Kind::NothingToRepeat}}},
        {"a**", 0, {{2, Kind::NothingToRepeat}}},
        {"(?+a)", 0, {}},  // a modifier letter it does not know: no quantifier
        {"(|?)", 0, {{2, Kind::NothingToRepeat}}},
        {"{2}", 0, {{0, Kind::NothingToRepeat}}},
        // Counts.
        {"a{}", 0, {{1, Kind::CountWithoutDigits}}},
        {"a{,3}", 0, {{1, Kind::CountWithoutDigits}}},
        {"a{x}", 0, {{1, Kind::CountWithoutDigits}}},
        {"a{1000}", 0, {{1, Kind::CountTooLong}}},
        {"a{2,1000}", 0, {{1, Kind::CountTooLong}}},
        {"a{2,1}", 0, {{1, Kind::ReversedCount}}},
        {"ab{12345,9}", 0, {{2, Kind::CountTooLong}}},  // read as {123}: the ",9" is ignored
        // Ranges compare their ends as signed bytes.
        {"[z-a]", 0, {{1, Kind::ReversedRange}}},
        {"[a-\xff]", 0, {{1, Kind::ReversedRange}}},
        {"[\x80-\xff]", 0, {}},
        // Back-references to group 0.
        {"(a)\\0", 0, {{3, Kind::GroupZeroReference}}},
        {"a\\k", 0, {{1, Kind::GroupZeroReference}}},
        {"\\g<0>", 0, {{0, Kind::GroupZeroReference}}},
        {"\\k'0'\\k'1'", 0, {{0, Kind::GroupZeroReference}}},
        // Free spacing: offsets are still pattern bytes.
        {"a {2, 1} ( b", Extended, {{2, Kind::ReversedCount}, {9, Kind::UnclosedGroup}}},
        // Several turns, in the order the grammar meets them.
        {"(*[a",
         0,
         {{1, Kind::NothingToRepeat}, {2, Kind::UnclosedBracket}, {0, Kind::UnclosedGroup}}},
        // Sets closed at once, and a '[' inside a set, which the rest of the pattern feels.
        {"a[]b", 0, {{1, Kind::SetClosedAtOnce}}},
        {"[]a]", 0, {{0, Kind::SetClosedAtOnce}}},
        {"[^]a]", 0, {{0, Kind::SetClosedAtOnce}}},
        {"[a[b](c)", 0, {{2, Kind::BracketInSet}}},
        {"[\\[b]", 0, {}},
        // A quantifier after an inline modifier.
        {"(?i)*a", 0, {{4, Kind::RepeatedModifier}}},
        {"(?i:a)*", 0, {}},
        // References to groups the pattern lacks; forward references resolve.
        {"\\1", 0, {{0, Kind::MissingGroup}}},
        {"(a)\\2", 0, {{3, Kind::MissingGroup}}},
        {"\\1(a)", 0, {}},
        {"\\k<q>(?<p>a)", 0, {{0, Kind::MissingGroup}}},
        {"(?2)(a)", 0, {{0, Kind::MissingGroup}}},
        {"(?R<q>)", 0, {{0, Kind::MissingGroup}}},
        {"(?<q>a)\\k<Q>(?R<q>)(?1)", 0, {}},
        // Malformed escapes, comments and counts.
        {"a\\", 0, {{1, Kind::TrailingBackslash}}},
        {"a(?#note", 0, {{1, Kind::UnclosedComment}}},
        {"[(?#x]", 0, {{1, Kind::UnclosedComment}, {0, Kind::UnclosedBracket}}},
        {"a{1,2,3}", 0, {{1, Kind::CountWithExtraText}}},
        {"a{2x}", 0, {{1, Kind::CountWithExtraText}}},
        {"a{ 2 , 3 }", 0, {}},
        {"X{1,", 0, {{1, Kind::UnclosedCount}}},
        {"a{", 0, {{1, Kind::UnclosedCount}, {1, Kind::CountWithoutDigits}}},
        // Escapes other dialects read otherwise, each said once.
        {"a\\z", 0, {{1, Kind::EndOfTextEscape}}},
        {"[\\z]", 0, {{1, Kind::UnknownEscape}}},
        {"\\p{L}\\P{Lu}", 0, {{0, Kind::PropertyEscape}, {5, Kind::PropertyEscape}}},
        {"\\\\p{L}", 0, {{3, Kind::CountWithoutDigits}}},  // a backslash, then p{L}
        {"[\\p{L}]", 0, {{1, Kind::UnknownEscape}}},       // in a set: the members p, {, L and }
        {"\\pL\\h\\K\\c",
         0,
         {{0, Kind::UnknownEscape},
          {3, Kind::UnknownEscape},
          {5, Kind::UnknownEscape},
          {7, Kind::UnknownEscape}}},
        {"\\xg\\u", 0, {{0, Kind::UnknownEscape}, {3, Kind::UnknownEscape}}},
        {"\\x41\\u0041\\x{e9}\\t\\.\\-", 0, {}},
        {"\\u00e9\\x{141}\\u{e9}",
         0,
         {{0, Kind::CodePointEscape}, {6, Kind::CodePointEscape}, {13, Kind::CodePointEscape}}},
        {"\\Q\\z\\E", 0, {}},  // quoted: the bytes themselves
        // Modifiers and group forms of other dialects.
        {"(?x) a", 0, {{2, Kind::UnknownModifier}}},
        {"(?in-U:a)(?J)",
         0,
         {{3, Kind::UnknownModifier}, {5, Kind::UnknownModifier}, {11, Kind::UnknownModifier}}},
        {"(?P=n)", 0, {{0, Kind::NotAReference}, {0, Kind::UnclosedGroup}}},
        {"(?<n>a)(?P>n)", 0, {{7, Kind::NotAReference}, {7, Kind::UnclosedGroup}}},
        {"(?&name)", 0, {{0, Kind::NotAReference}}},
        {"(?P<n>a)", 0, {}},
        // A name used twice: both groups are one, which is said but is no error.
        {"(?<n>a)|(?<N>b)", 0, {{8, Kind::DuplicateName}}},
        // Too deep: only that, since the rest is not read.
        {std::string(kMaxNestingDepth + 1, '(') + "*", 0, {{kMaxNestingDepth, Kind::TooDeep}}},
        {std::string(kMaxNestingDepth, '(') + "a" + std::string(kMaxNestingDepth, ')'), 0, {}},
    };
    return cases;
}

TEST(DiagnosticsTest, Table) {
    for (const DiagnoseCase& c : Cases()) {
        SCOPED_TRACE("/" + c.pattern.substr(0, 40) + "/ flags " + std::to_string(c.flags));
        std::vector<Expected> found;
        for (const PatternDiagnostic& d : Diagnose(c.pattern, c.flags)) {
            found.push_back({d.offset, d.kind});
            EXPECT_EQ(d.message, DiagnosticMessage(d.kind));
        }
        EXPECT_EQ(found, c.expected) << Describe(found);
    }
}

// Recording the turns must leave the reading alone: the tree read by the parser that records
// them lowers to the tree that Compile builds. Every offset lies in the pattern.
void ExpectSameTree(const std::string& pattern, int32_t flags) {
    const Regex compiled(pattern, flags);
    SyntaxTree tree;
    std::vector<PatternDiagnostic> notes;
    SyntaxParser parser(&notes);
    const bool complete = parser.Parse(reinterpret_cast<const uint8_t*>(pattern.data()),
                                       static_cast<int32_t>(pattern.size()), flags, tree);
    EXPECT_EQ(complete, Inside(compiled).Root() != nullptr);
    if (complete) {
        CompiledRegex recorded;
        TreeLowering(recorded, true).Lower(tree);
        EXPECT_EQ(testing::Dump(recorded), testing::Dump(compiled));
        EXPECT_EQ(recorded.GroupCount(), compiled.GroupCount());
    }
    for (const PatternDiagnostic& d : Diagnose(pattern, flags)) {
        EXPECT_GE(d.offset, 0);
        EXPECT_LE(d.offset, static_cast<int32_t>(pattern.size()));
    }
}

TEST(DiagnosticsTest, RecordingBuildsTheSameTree) {
    for (const DiagnoseCase& c : Cases()) {
        SCOPED_TRACE("/" + c.pattern.substr(0, 40) + "/ flags " + std::to_string(c.flags));
        ExpectSameTree(c.pattern, c.flags);
    }
}

// The patterns the fuzz target keeps: byte 0 the flags (low six bits), byte 1 the pattern's
// length, then the pattern.
TEST(DiagnosticsTest, RecordingBuildsTheSameTreeOnTheFuzzCorpus) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VEXORA_FUZZ_CORPUS_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        if (data.size() < 2) continue;
        SCOPED_TRACE(entry.path().filename().string());
        const int32_t flags = static_cast<uint8_t>(data[0]) & 63;
        const size_t length = std::min<size_t>(static_cast<uint8_t>(data[1]), data.size() - 2);
        ExpectSameTree(data.substr(2, length), flags);
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(DiagnosticsTest, EveryKindHasItsOwnMessage) {
    std::set<std::string_view> messages;
    for (int k = 0; k <= static_cast<int>(Kind::UnknownClass); ++k) {
        const std::string_view message = DiagnosticMessage(static_cast<Kind>(k));
        EXPECT_FALSE(message.empty()) << k;
        messages.insert(message);
    }
    EXPECT_EQ(messages.size(), static_cast<size_t>(Kind::UnknownClass) + 1);
}

// The last kinds are the Utf8 mode's.
TEST(DiagnosticsTest, EveryKindAndItsMessageIncludingTheReadingsOfOtherDialects) {
    std::set<std::string_view> messages;
    for (int k = 0; k <= static_cast<int>(Kind::UnknownProperty); ++k) {
        const std::string_view message = DiagnosticMessage(static_cast<Kind>(k));
        EXPECT_FALSE(message.empty()) << k;
        messages.insert(message);
    }
    EXPECT_EQ(messages.size(), static_cast<size_t>(Kind::UnknownProperty) + 1);
    EXPECT_TRUE(
        DiagnosticMessage(static_cast<Kind>(static_cast<int>(Kind::UnknownProperty) + 1)).empty());
}

// Every finding is an error but a shared name, which this dialect gives a meaning on purpose.
TEST(DiagnosticsTest, WhichKindsAreErrors) {
    for (int k = 0; k <= static_cast<int>(Kind::UnknownProperty); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(DiagnosticIsError(static_cast<Kind>(k)),
                  static_cast<Kind>(k) != Kind::DuplicateName);
    }
}

}  // namespace
}  // namespace vexora
