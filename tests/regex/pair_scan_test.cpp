// The start candidates of patterns that repeat a group (regex/search/pair_scan.h): which
// patterns get them, the scans against plain loops over their definitions, and generated
// patterns with groups and back-references, whose searches give the same matches and groups
// with shortcuts on (the sequence matcher, or the tree under a step budget, behind the filter)
// as with them off.
#include "regex/search/pair_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "regex/nodes/regex_node.h"
#include "regex/regex.h"
#include "regex/scan/literal_scan.h"
#include "regex/search/compiled_regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using Kind = StartFilter::Kind;

TEST(PairScanTest, KindPerPattern) {
    struct Row {
        const char* pattern;
        int32_t flags;
        Kind kind;
        int32_t near;  // EqualPair: the offsets compared
        int32_t far;
    };
    const Row rows[] = {
        {"(\\w)\\1", 0, Kind::EqualPair, 0, 1},
        {"(\\w)\\1", IgnoreCase, Kind::EqualPair, 0, 1},
        {"(a)\\1", 0, Kind::EqualPair, 0, 1},
        {"\\b(\\w)\\1", 0, Kind::EqualPair, 0, 1},
        {"e(\\w\\w) \\1", 0, Kind::EqualPair, 1, 4},
        {"x(\\w)\\1", 0, Kind::ByteSet, 0, 0},  // x is rarer than equal pairs
        {"(\\w)(\\d{2})\\2", 0, Kind::EqualPair, 1, 3},
        {"([a-z]{3})\\b\\1", 0, Kind::EqualPair, 0, 3},
        {"(\\w)(?=a)\\1", 0, Kind::ByteSet, 0, 0},             // a look-around before the reference
        {"(\\w)z\\1", 0, Kind::FixedByte, 0, 0},               // z is rarer than equal pairs
        {"(\\w)+\\1", 0, Kind::ByteSet, 0, 0},                 // the group repeats
        {"(\\w)\\w*\\1", 0, Kind::ByteSet, 0, 0},              // no fixed distance
        {"()e\\1", 0, Kind::ByteSet, 0, 0},                    // an empty group repeats nothing
        {"(?<n>\\w)(?<n>\\w)\\k<n>", 0, Kind::ByteSet, 0, 0},  // a name for two groups
        {"\\b(\\w+) \\1\\b", 0, Kind::RunPair, 0, 0},
        {"\\b(\\w+) \\1\\b", IgnoreCase, Kind::RunPair, 0, 0},
        {"(\\d{2,4})x\\1", IgnoreCase, Kind::RunPair, 0, 0},
        {"([a-z]+?)--\\1", 0, Kind::RunPair, 0, 0},
        {"(\\w+)a\\1", 0, Kind::InnerLiteral, 0, 0},       // the run takes the literal's byte
        {"(\\w+)(?i)A\\1", 0, Kind::InnerLiteral, 0, 0},   // ... in the other case
        {"(\\w*) \\1", 0, Kind::InnerLiteral, 0, 0},       // the group may be empty
        {"(\\w+) \\2(\\w)", 0, Kind::InnerLiteral, 0, 0},  // a later group
        {"(\\w+)\\s+\\1", 0, Kind::ByteSet, 0, 0},
        {"a(\\w+) \\1", 0, Kind::ByteSet, 0, 0},  // the group does not begin the match, and
                                                  // the a is rarer than the space
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        const StartFilter& filter = Inside(regex).GetStartFilter();
        EXPECT_EQ(filter.GetKind(), row.kind);
        if (row.kind != Kind::EqualPair) continue;
        EXPECT_EQ(filter.GetEqualPair().near, row.near);
        EXPECT_EQ(filter.GetEqualPair().far, row.far);
        EXPECT_EQ(filter.GetEqualPair().folded, (row.flags & IgnoreCase) != 0);
    }
}

// Subjects of runs of equal bytes, letters in both cases, bytes from 0x80 on and pairs that
// only ORing 0x20 makes equal ('@' and '`', 0xC9 and 0xE9).
class SubjectMaker {
  public:
    explicit SubjectMaker(uint32_t seed) : random(seed) {}

    std::string Subject(int most) {
        static const char kBytes[] = "aAbB1 -x_@`\x80\xc9\xe9\xff";
        std::string text;
        const int length = Roll(most + 1);
        while (static_cast<int>(text.size()) < length) {
            const char c = kBytes[Roll(sizeof kBytes - 1)];
            text.append(1 + (Roll(3) == 0 ? Roll(4) : 0), c);
        }
        text.resize(static_cast<size_t>(length));
        return text;
    }
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

  private:
    std::mt19937 random;
};

bool Same(uint8_t a, uint8_t b, bool folded) {
    return a == b || (folded && BytesEqualFolded(a, b));
}

int32_t PlainEqualPair(const EqualPair& pair, const uint8_t* subject, int32_t length,
                       int32_t from) {
    for (int32_t at = from; at + pair.far < length; ++at) {
        if (Same(subject[at + pair.near], subject[at + pair.far], pair.folded)) return at;
    }
    return length + 1;
}

// Straight from the definition: the run from `at` stops before an occurrence of the literal,
// within the bounds, and the byte after the occurrence is the one at `at`.
int32_t PlainRunPair(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t from) {
    const int32_t n = pair.literal.text.Count();
    for (int32_t at = from; at <= length; ++at) {
        int64_t run = 0;
        while (at + run < length && pair.run.Has(subject[at + run])) ++run;
        const int64_t end = at + run;
        if (run < pair.least || run > pair.most || end + n >= length) continue;
        if (!LiteralAt(pair.literal, subject, static_cast<int32_t>(end))) continue;
        if (Same(subject[at], subject[end + n], pair.folded)) return at;
    }
    return length + 1;
}

// Each subject lies in an allocation of exactly its length, so that a read past its end shows
// under the address sanitizer.
TEST(PairScanTest, ScansAgreeWithPlainLoops) {
    SubjectMaker maker(1223);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = maker.Subject(round % 3 == 0 ? 300 : 70);
        const auto length = static_cast<int32_t>(text.size());
        std::unique_ptr<uint8_t[]> owned(new uint8_t[text.size() + 1]);
        std::memcpy(owned.get(), text.data(), text.size());
        const uint8_t* subject = owned.get();
        EqualPair equal;
        equal.near = maker.Roll(3);
        equal.far = equal.near + 1 + maker.Roll(round % 5 == 0 ? 40 : 4);
        equal.folded = maker.Roll(2) == 0;
        RunPair run;
        static const char* const kRuns[] = {"ab", "aAbB_1", "\x80\xc9\xe9\xff", "-x"};
        for (const char* c = kRuns[maker.Roll(4)]; *c != 0; ++c)
            run.run.Add(static_cast<uint8_t>(*c));
        run.least = 1 + maker.Roll(3);
        run.most = maker.Roll(2) == 0 ? INT64_MAX / 2 : run.least + maker.Roll(4);
        static const char* const kLiterals[] = {" ", "@", "- ", "x", "`a"};
        const char* literal = kLiterals[maker.Roll(5)];
        const bool folded = maker.Roll(2) == 0;
        PrepareLiteral(reinterpret_cast<const uint8_t*>(literal),
                       static_cast<int32_t>(std::strlen(literal)), folded, run.literal);
        run.folded = maker.Roll(2) == 0;
        for (int32_t from = 0; from <= length; from += 1 + maker.Roll(9)) {
            SCOPED_TRACE("round " + std::to_string(round) + " from " + std::to_string(from));
            ASSERT_EQ(FindEqualPair(equal, subject, length, from),
                      PlainEqualPair(equal, subject, length, from));
            if (run.run.Has(static_cast<uint8_t>(literal[0])) ||
                (folded && run.run.Has(static_cast<uint8_t>(literal[0] ^ 0x20))))
                continue;  // not a shape the filter takes
            ASSERT_EQ(FindRunPair(run, subject, length, from),
                      PlainRunPair(run, subject, length, from));
        }
    }
}

// Patterns led by groups and back-references to them, in the shapes the scans take and in
// shapes next to them that they must turn down.
class PairPatternMaker {
  public:
    explicit PairPatternMaker(uint32_t seed) : random(seed) {}

    std::string Pattern() {
        static const char* const kFront[] = {"",    "",  "",     "\\b", "^",     "(?m)^",
                                             "\\B", "a", "[ab]", "a?",  "(?=a)", "(x)"};
        static const char* const kFixed[] = {
            "\\w",           "[ab]",  ".",      "a",  "[^ ]",  "\\x80",
            "[\\x80-\\xff]", "(?i)a", "\\w{2}", "ab", "[aA]b", "@"};
        static const char* const kRuns[] = {"\\w+",           "[ab]+", "\\d{1,3}", "[aA]*",
                                            "\\w+?",          "\\w++", "[^ ]{2,}", "[a1]{1,2}",
                                            "[\\x80-\\xff]+", "[a-z]+"};
        static const char* const kBetween[] = {"",   "",    " ",     "-",     "x",
                                               "1",  "\\b", "(\\w)", "a{2}",  "(?i)A",
                                               " +", "@",   "- ",    "(?=b)", "\\s"};
        static const char* const kReferences[] = {"\\1", "\\1", "\\1", "(?i:\\1)", "\\2", "\\k<g>"};
        static const char* const kTails[] = {"", "", "\\b", "$", "a", "\\w*", "(?=a)", "\\1", " "};
        std::string out = kFront[Roll(sizeof kFront / sizeof *kFront)];
        out += Roll(4) == 0 ? "(?<g>" : "(";
        if (Roll(2) == 0) {
            for (int k = 1 + Roll(2); k > 0; --k)
                out += kFixed[Roll(sizeof kFixed / sizeof *kFixed)];
        } else {
            out += kRuns[Roll(sizeof kRuns / sizeof *kRuns)];
        }
        out += ")";
        out += kBetween[Roll(sizeof kBetween / sizeof *kBetween)];
        out += kReferences[Roll(sizeof kReferences / sizeof *kReferences)];
        out += kTails[Roll(sizeof kTails / sizeof *kTails)];
        return out;
    }
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

  private:
    std::mt19937 random;
};

TEST(PairScanTest, GeneratedPatternsFindTheSameMatches) {
    PairPatternMaker patterns(20261223);
    SubjectMaker subjects(1224);
    MatchContext fast;
    MatchContext budgeted;
    budgeted.stepBudget = INT64_MAX / 4;  // the tree behind the filter: a budget it never uses
    MatchContext plainContext;
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine, IgnoreCase | SingleLine};
    int equalPairs = 0;
    int runPairs = 0;
    for (int round = 0; round < 12000; ++round) {
        const std::string pattern = patterns.Pattern();
        const int32_t flags = kFlags[round % 4];
        Regex shortcut(pattern, flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        const Kind kind = Inside(shortcut).GetStartFilter().GetKind();
        equalPairs += kind == Kind::EqualPair;
        runPairs += kind == Kind::RunPair;
        for (int s = 0; s < 4; ++s) {
            std::string subject = subjects.Subject(s == 0 ? 150 : 30);
            if (s == 1 && !subject.empty()) subject += subject.substr(subject.size() / 2);
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            const std::vector<int32_t> expected = testing::AllMatches(plain, subject, plainContext);
            ASSERT_EQ(testing::AllMatches(shortcut, subject, fast), expected);
            ASSERT_EQ(testing::AllMatches(shortcut, subject, budgeted), expected);
        }
    }
    // The shapes the scans take are well represented.
    EXPECT_GT(equalPairs, 500) << runPairs;
    EXPECT_GT(runPairs, 500) << equalPairs;
}

// Groups that match nothing, so that their references match nothing either: no two bytes of
// a match need be equal.
TEST(PairScanTest, EmptyGroupsMakeNoPair) {
    const struct {
        const char* pattern;
        const char* subject;
        std::vector<int32_t> expected;
    } rows[] = {
        {"()e\\1", "xe", {1, 1, 1, 2, 1, 1}},
        {"()e\\1", "axe", {1, 1, 2, 3, 2, 2}},
        {"(\\b)e\\1", " e", {1, 1, 1, 2, 1, 1}},
        {"(\\w{0})e\\1", "xe", {1, 1, 1, 2, 1, 1}},
    };
    for (const auto& row : rows) {
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(row.pattern, 0, row.subject, 0)) {
            SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + row.subject + "\", " +
                         path.path);
            EXPECT_EQ(path.elements, row.expected);
        }
    }
}

// Matches that end with the subject, and references that would run past it.
TEST(PairScanTest, MatchesAtTheVeryEnd) {
    const struct {
        const char* pattern;
        int32_t flags;
        const char* subject;
    } rows[] = {
        {"(\\w)\\1", 0, "abcc"},
        {"(\\w)\\1", 0, "abc"},
        {"(\\w)\\1", IgnoreCase, "xyzZ"},
        {"(\\w\\w)-\\1", 0, "ab-a"},
        {"\\b(\\w+) \\1\\b", 0, "the cat cat"},
        {"\\b(\\w+) \\1\\b", 0, "the cat ca"},
        {"\\b(\\w+) \\1\\b", IgnoreCase, "a Cat cAT"},
        {"\\b(\\w+) \\1\\b", 0, "cat "},
        {"(\\d+)x\\1", IgnoreCase, "12X12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + row.subject + "\"");
        const Regex shortcut(row.pattern, row.flags);
        const Regex plain = testing::PlainRegex(row.pattern, row.flags);
        MatchContext fast;
        MatchContext plainContext;
        EXPECT_EQ(testing::AllMatches(shortcut, row.subject, fast),
                  testing::AllMatches(plain, row.subject, plainContext));
    }
    MatchContext context;
    EXPECT_EQ(testing::AllMatches(Regex("(\\w)\\1"), "abcc", context),
              (std::vector<int32_t>{1, 1, 2, 4, 2, 3}));
    EXPECT_EQ(testing::AllMatches(Regex("\\b(\\w+) \\1\\b", IgnoreCase), "a Cat cAT", context),
              (std::vector<int32_t>{1, 1, 2, 9, 2, 5}));
    EXPECT_TRUE(testing::AllMatches(Regex("\\b(\\w+) \\1\\b"), "the cat ca", context).empty());
}

}  // namespace
}  // namespace vexora
