// The Utf8 mode: the units of a subject, how the pattern is read, and a table of edge cases
// (invalid sequences, surrogates, U+10FFFF, overlong forms, truncation, the odd case orbits,
// right to left over multi-byte characters, look-behind, \b between non-ASCII letters, starts
// inside a sequence), each matched with shortcuts on and off and with the memo forced on and
// off, which must agree.
#include "regex/base/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "regex/base/code_point_ranges.h"
#include "regex/nodes/text_nodes.h"
#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "support/generated_cases.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

const uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}
int32_t Size(const std::string& text) {
    return static_cast<int32_t>(text.size());
}

// The units of a subject as "code point/length" or "x/1" for an invalid byte.
std::string Units(const std::string& text) {
    std::string out;
    for (int32_t at = 0; at < Size(text);) {
        int32_t n = 0;
        const char32_t c = utf8::Decode(Bytes(text), Size(text), at, &n);
        char cell[24];
        if (c == utf8::kInvalid)
            std::snprintf(cell, sizeof(cell), "x/%d ", n);
        else
            std::snprintf(cell, sizeof(cell), "%X/%d ", static_cast<unsigned>(c), n);
        out += cell;
        at += n;
    }
    return out;
}

TEST(Utf8Units, DecodesValidSequencesAndSplitsEveryInvalidByte) {
    struct Row {
        std::string text;
        std::string units;
    };
    const std::vector<Row> rows = {
        {"a\xC3\xA9", "61/1 E9/2 "},               // e-acute, two bytes
        {"\xE2\x82\xAC", "20AC/3 "},               // euro sign
        {"\xF4\x8F\xBF\xBF", "10FFFF/4 "},         // the last code point
        {"\xF4\x90\x80\x80", "x/1 x/1 x/1 x/1 "},  // above U+10FFFF
        {"\xED\xA0\x80", "x/1 x/1 x/1 "},          // a surrogate, U+D800
        {"\xC0\xAF", "x/1 x/1 "},                  // overlong '/'
        {"\xE0\x80\xAF", "x/1 x/1 x/1 "},          // overlong, three bytes
        {"\xF0\x8F\xBF\xBF", "x/1 x/1 x/1 x/1 "},  // overlong, four bytes
        {"\xE2\x82", "x/1 x/1 "},                  // truncated at the end
        {"\xE2\x82z", "x/1 x/1 7A/1 "},            // truncated before a letter
        {"\x80\xBF", "x/1 x/1 "},                  // stray continuation bytes
        {"\xC3\xC3\xA9", "x/1 E9/2 "},             // a lead byte before a whole sequence
        {"\xFF\xFE", "x/1 x/1 "},                  // bytes no sequence begins with
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Units(row.text), row.units);
        // Stepping back gives the same units, and the boundaries are where they begin.
        std::vector<int32_t> forward{0};
        for (int32_t at = 0; at < Size(row.text);) {
            int32_t n = 0;
            utf8::Decode(Bytes(row.text), Size(row.text), at, &n);
            at += n;
            forward.push_back(at);
        }
        std::vector<int32_t> backward{Size(row.text)};
        for (int32_t at = Size(row.text); at > 0;) {
            at = utf8::UnitStartBefore(Bytes(row.text), Size(row.text), at);
            backward.insert(backward.begin(), at);
        }
        EXPECT_EQ(forward, backward);
        for (int32_t at = 0; at <= Size(row.text); ++at) {
            const bool boundary = std::find(forward.begin(), forward.end(), at) != forward.end();
            EXPECT_EQ(utf8::IsBoundary(Bytes(row.text), Size(row.text), at), boundary) << at;
        }
    }
}

// A match as "start-end", groups after it as "(start-end)", or "none".
std::string Outcome(const Regex& regex, const std::string& subject, int32_t start, bool at,
                    MatchContext& context) {
    const MatchResult result =
        at ? regex.MatchAt(subject, start, &context) : regex.Match(subject, start, &context);
    if (result.Count() == 0 || result[0] == 0) return "none";
    std::string out = std::to_string(result[2]) + "-" + std::to_string(result[3]);
    for (int32_t g = 1; g <= result[1]; ++g)
        out +=
            "(" + std::to_string(result[2 + 2 * g]) + "-" + std::to_string(result[3 + 2 * g]) + ")";
    return out;
}

struct Case {
    std::string pattern;
    int32_t flags;
    std::string subject;
    int32_t start;  // -1: from the beginning (the end, right to left)
    bool at;        // an anchored attempt at `start` rather than a search
    std::string expected;
};

void Check(const Case& c) {
    SCOPED_TRACE("/" + c.pattern + "/ flags " + std::to_string(c.flags) + " on \"" + c.subject +
                 "\" from " + std::to_string(c.start));
    for (const bool shortcuts : {true, false}) {
        Regex regex;
        regex.SetShortcuts(shortcuts);
        regex.Compile(c.pattern.data(), Size(c.pattern), c.flags);
        for (const auto memo : {MatchContext::Memoization::Auto, MatchContext::Memoization::Always,
                                MatchContext::Memoization::Never}) {
            MatchContext context;
            context.memoization = memo;
            EXPECT_EQ(Outcome(regex, c.subject, c.start, c.at, context), c.expected)
                << "shortcuts " << shortcuts << " memo " << static_cast<int>(memo);
        }
    }
}

constexpr int32_t U = Utf8;
constexpr int32_t UI = Utf8 | IgnoreCase;
constexpr int32_t UR = Utf8 | RightToLeft;

TEST(Utf8Match, CodePointsOfThePatternAndTheSubject) {
    const std::vector<Case> cases = {
        // The dot and the sets take whole characters; literals are their bytes.
        {".", U, "\xC3\xA9", -1, false, "0-2"},
        {".", 0, "\xC3\xA9", -1, false, "0-1"},
        {"^.$", U, "\xE2\x82\xAC", -1, false, "0-3"},
        {"^.$", U, "\xF0\x9F\x98\x80", -1, false, "0-4"},
        {"^.$", U, "\xF4\x8F\xBF\xBF", -1, false, "0-4"},
        {"\xC3\xA9+", U, "\xC3\xA9\xC3\xA9x", -1, false, "0-4"},
        {"a\xC3\xA9?b", U, "ab", -1, false, "0-2"},
        {"[\xC3\xA0-\xC3\xBF]+", U, "x\xC3\xA0\xC3\xA9\xC3\xBF!", -1, false, "1-7"},
        {"[^\xC3\xA9]", U, "\xC3\xA9\xC3\xA8", -1, false, "2-4"},
        {"[^a]", U, "a\xE2\x82\xAC", -1, false, "1-4"},
        {"\\x{20AC}", U, "1\xE2\x82\xAC", -1, false, "1-4"},
        {"\\N{U+20AC}+", U, "\xE2\x82\xAC\xE2\x82\xAC", -1, false, "0-6"},
        {"\\xE9", U, "\xC3\xA9", -1, false, "0-2"},
        {"\\xE9", 0, "\xC3\xA9", -1, false, "none"},
        {"[\\x{100}-\\x{17F}]", U, "a\xC5\x81", -1, false, "1-3"},
        // Invalid bytes: one unit each, matched by the dot and negated sets only.
        {".", U, "\xFF", -1, false, "0-1"},
        {"[^a]", U, "\xC3(", -1, false, "0-1"},
        {"\\W", U, "\x80", -1, false, "0-1"},
        {"[\\W]", U, "\x80", -1, false, "none"},
        {"\\P{L}", U, "\xED\xA0\x80", -1, false, "0-1"},
        {"^...$", U, "\xED\xA0\x80", -1, false, "0-3"},  // a surrogate is three units
        {"^..$", U, "\xC0\xAF", -1, false, "0-2"},       // so is each byte of an overlong form
        {"^..$", U, "\xE2\x82", -1, false, "0-2"},       // truncated at the end
        {"\xE2\x82\xAC", U, "\xE2\x82", -1, false, "none"},
        {"[\\x{0}-\\x{10FFFF}]", U, "\xFF\xC3\xA9", -1, false, "1-3"},
        {".", U, "\n", -1, false, "none"},
        {".", U | SingleLine, "\n", -1, false, "0-1"},
        // Properties, and \w \d \s by Unicode; POSIX classes stay ASCII.
        {"\\p{L}+", U, "1\xC3\xA9t\xC3\xA9!", -1, false, "1-6"},
        {"\\pL+", U, "\xCE\xB1\xCE\xB2", -1, false, "0-4"},
        {"\\p{Greek}+", U, "a\xCE\xB1\xCE\xB2z", -1, false, "1-5"},
        {"\\p{^Greek}", U, "\xCE\xB1z", -1, false, "2-3"},
        {"[\\p{Lu}\\d]+", U, "a\xC3\x89\xD9\xA3Z", -1, false, "1-6"},
        {"\\w+", U, "\xC3\xA9t\xC3\xA9 x", -1, false, "0-5"},
        {"\\d", U, "x\xD9\xA3", -1, false, "1-3"},
        {"\\s", U, "x\xE2\x80\x83", -1, false, "1-4"},
        {"[[:alpha:]]+", U,
         "\xC3\xA9"
         "ab",
         -1, false, "2-4"},
        {"[[:^alpha:]]", U, "a\xC3\xA9", -1, false, "1-3"},
        {"\\p{Foo}", U, "a", -1, false, "none"},
        {"\\P{Foo}", U, "a", -1, false, "none"},
        // \b between Unicode word characters and others.
        {"\\b\\w+\\b", U, "\xC2\xBB\xC3\xA9t\xC3\xA9\xC2\xAB", -1, false, "2-7"},
        {"\\b", U, "\xC3\xA9\xC3\xA9", 1, false, "4-4"},
        {"t\\b", U, "t\xC3\xA9", -1, false, "none"},
        {"t\\b", 0, "t\xC3\xA9", -1, false, "0-1"},
        {"\\B", U, "\xCE\xB1\xCE\xB2", 2, true, "2-2"},
        // Case folding of literals and back-references by orbits; sets do not fold.
        {"\xC3\xA9", UI, "\xC3\x89", -1, false, "0-2"},
        {"k", UI, "\xE2\x84\xAA", -1, false, "0-3"},  // KELVIN SIGN
        {"\xE2\x84\xAA", UI, "K", -1, false, "0-1"},
        {"s", UI, "\xC5\xBF", -1, false, "0-2"},                 // LONG S
        {"\xCF\x83", UI, "\xCF\x82\xCE\xA3", -1, false, "0-2"},  // sigma, final sigma
        {"\xCE\xA3+", UI, "\xCF\x82\xCF\x83\xCE\xA3", -1, false, "0-6"},
        {"k", IgnoreCase, "\xE2\x84\xAA", -1, false, "none"},
        {"k\xC3\xA9", UI, "abc\xE2\x84\xAA\xC3\x89", -1, false, "3-8"},  // past the start
        {"\xCF\x83", UI, "ab\xCE\xA3", -1, false, "2-4"},
        // A literal cut into stretches that fold within ASCII and beyond it.
        {"lic\xC3\xA9nse", UI,
         "xLIC\xC3\x89N\xC5\xBF"
         "E",
         -1, false, "1-10"},
        {"lic\xC3\xA9nse", UI | RightToLeft,
         "xLIC\xC3\x89N\xC5\xBF"
         "E",
         -1, false, "1-10"},
        {"lic\xC3\xA9nse", UI, "LIC\xC3\x89NSX", -1, false, "none"},
        {"(?:\xCF\x83|x)y", UI, "ab\xCF\x82y", -1, false, "2-5"},
        {"(\xCF\x83)\\1", UI, "\xCF\x83\xCF\x82", -1, false, "0-4(0-2)"},
        {"(a.)\\1", UI,
         "a\xC3\xA9"
         "A\xC3\x89",
         -1, false, "0-6(0-3)"},
        {"[k]", UI, "\xE2\x84\xAA", -1, false, "none"},
        {"(?i)\xC3\xA9", U, "\xC3\x89", -1, false, "0-2"},
        // Right to left and look-behind step back over whole units.
        {".", UR, "a\xE2\x82\xAC", -1, false, "1-4"},
        {"\xC3\xA9.", UR, "\xC3\xA9\xF0\x9F\x98\x80", -1, false, "0-6"},
        {"(.)(.)", UR, "a\xC3\xA9\xE2\x82\xAC", -1, false, "1-6(1-3)(3-6)"},
        {"\\w+", UR, "ab \xC3\xA9t\xC3\xA9", -1, false, "3-8"},
        {"k", UR | IgnoreCase, "x\xE2\x84\xAA", -1, false, "1-4"},
        {"(?<=\xC3\xA9)x", U, "\xC3\xA9x", -1, false, "2-3"},
        {"(?<=^.)x", U, "\xE2\x82\xACx", -1, false, "3-4"},
        {"(?<=^.)x", 0, "\xE2\x82\xACx", -1, false, "none"},
        {"(?<=\\p{Greek}{2})!", U, "\xCE\xB1\xCE\xB2!", -1, false, "4-5"},
        {"(?<=(?:a|\xE2\x82\xAC|\xF0\x9F\x98\x80)\\d)x", U,
         "\xF0\x9F\x98\x80"
         "1x",
         -1, false, "5-6"},
        {"(?<!\\p{L})\\d", U,
         "\xC3\xA9"
         "1 2",
         -1, false, "4-5"},
        {"\\1(.)", UR, "\xC3\xA9\xC3\xA9", -1, false, "0-4(2-4)"},
        // No sequence is split: a search never starts inside one, an attempt there fails.
        {"", U, "\xC3\xA9", 1, false, "2-2"},
        {"\\xA9|", U, "\xC3\xA9", 1, false, "2-2"},
        {"x*", U, "\xE2\x82\xAC", 1, true, "none"},
        {"x*", U, "\xE2\x82\xAC", 3, true, "3-3"},
        {"x*", 0, "\xE2\x82\xAC", 1, true, "1-1"},
        {".", U,
         "\xE2\x82\xAC"
         "a",
         2, false, "3-4"},
        {"(.)\\1", U, "\xC3\xC3\xA9", -1, false, "none"},  // C3 alone, then C3 A9
        {"", UR, "\xC3\xA9", 1, false, "0-0"},
        // Whole patterns of one repetition over a set of code points (the run matcher's).
        {"\\b\\w+\\b", U,
         "\xC3\xA9"
         "1 ab\xFF",
         -1, false, "0-3"},
        {"\\w{2}", U,
         "a\xC3\xA9\xE2\x82\xAC"
         "bc",
         -1, false, "0-3"},
        {"[^a]{2}", U, "a\xFF\xC3\xA9", -1, false, "1-4"},
        {"\\p{L}+$", U, "ab1\xC3\xA9\xC3\xA9", -1, false, "3-7"},
        {"\\w++", U,
         "\xC3\xA9"
         "a!",
         -1, false, "0-3"},
        {"\\S+", U, "a\xE2\x82 b", -1, false, "0-3"},
        {"\\w+", U, "\xE2\x82\xAC\xC3\xA9", 1, false, "3-5"},
        {"\\w+", U, "\xC3\xA9\xC3\xA9", 1, true, "none"},
        // Lazy runs over code points, and sequences of runs.
        {"(\\w+?)\\b", U, "\xC3\xA9t\xC3\xA9 x", -1, false, "0-5(0-5)"},
        {"\\p{L}*?\xC3\xA9", U, "aa\xC3\xA9", -1, false, "0-4"},
        {"(\\w+)@(\\w+)", U,
         "\xC3\xA9l\xC3\xA8ve@\xC3\xA9"
         "cole.fr",
         -1, false, "0-14(0-7)(8-14)"},
        // Inline switches: (?u) and (?-u).
        {"(?u).", 0, "\xC3\xA9", -1, false, "0-2"},
        {"(?-u).", U, "\xC3\xA9", -1, false, "0-1"},
        {"a(?u:.)(?-u:.)", 0, "a\xC3\xA9\xC3\xA9", -1, false, "0-4"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(Utf8Diagnose, InvalidPatternsAreErrors) {
    struct Row {
        std::string pattern;
        DiagnosticKind kind;
        int32_t offset;
        size_t count = 1;  // each invalid byte is one finding
    };
    const std::vector<Row> rows = {
        {"a\xFF", DiagnosticKind::InvalidUtf8, 1},
        {"[\xC3]", DiagnosticKind::InvalidUtf8, 1},
        {"\xED\xA0\x80", DiagnosticKind::InvalidUtf8, 0, 3},
        {"\\x{110000}", DiagnosticKind::CodePointOutOfRange, 0},
        {"\\x{D800}", DiagnosticKind::CodePointOutOfRange, 0},
        {"\\p{Klingon}", DiagnosticKind::UnknownProperty, 0},
        {"[\\p{Nope}a]", DiagnosticKind::UnknownProperty, 1},
        {"\\p", DiagnosticKind::UnknownProperty, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const std::vector<PatternDiagnostic> found = Diagnose(row.pattern, Utf8);
        ASSERT_EQ(found.size(), row.count);
        EXPECT_EQ(found[0].kind, row.kind);
        EXPECT_EQ(found[0].offset, row.offset);
        EXPECT_TRUE(DiagnosticIsError(found[0].kind));
        EXPECT_FALSE(Regex::TryCompile(row.pattern, Utf8).has_value());
    }
    // What the byte mode notes as read otherwise is plain in the Utf8 mode.
    for (const std::string pattern :
         {"\\p{L}", "\\pL", "[\\p{Greek}]", "\\x{20AC}", "\\N{U+E9}", "\xC3\xA9", "(?u)\\p{L}"}) {
        SCOPED_TRACE(pattern);
        EXPECT_TRUE(Diagnose(pattern, Utf8).empty());
    }
    EXPECT_FALSE(Diagnose("\\p{L}", 0).empty());
    EXPECT_FALSE(Diagnose("\\x{20AC}", 0).empty());
}

// Pattern texts of arbitrary bytes in the mode: lead and continuation bytes cut anywhere,
// escapes and property names half written. Each compiles, is diagnosed, and searches the same
// with the shortcuts on and off.
TEST(Utf8Match, ArbitraryPatternBytesCompileAndAgree) {
    static const char* const kPieces[] = {
        "\xC3", "\xA9", "\xE2", "\x82",   "\xAC", "\xF0", "\x9F",  "\xFF", "\\",  "p",  "P",
        "{",    "}",    "L",    "^",      "[",    "]",    "-",     "(",    ")",   "?",  "*",
        "+",    "|",    "x",    "N",      "U",    "u",    "a",     ".",    "\\w", "#",  " ",
        "1",    "=",    "k",    "\\p{L}", "\\x{", "(?u)", "(?-u)", "(?i)", "\\Q", "\\E"};
    static const int32_t kFlags[] = {Utf8, Utf8 | IgnoreCase, Utf8 | Extended, Utf8 | RightToLeft};
    const testing::CaseTables tables{kPieces, 12, "a\xC3\xA9k\xFF\xE2\x82\xAC{}LpN1 -", 12, kFlags};
    testing::GeneratedCases cases(0x62797465, tables);
    int32_t matched = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::string pattern = cases.Pattern();
        const std::string subject = cases.Subject();
        const int32_t flags = cases.Flags();
        SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags));
        Diagnose(pattern, flags);
        const std::vector<testing::PathResult> paths =
            testing::SearchOnEveryPath(pattern, flags, subject, -1);
        for (const testing::PathResult& path : paths)
            ASSERT_EQ(path.elements, paths.front().elements) << path.path;
        matched += !paths.front().elements.empty() && paths.front().elements[0] == 1;
    }
    EXPECT_GT(matched, 300);  // enough of them match to compare what they match
}

// A set's first bytes hold the first byte of every member (what the start filter, the guards
// and the dispatch rely on), an invalid byte's for a negated set, and few enough ranges that
// the scans take the common ones at full speed.
TEST(Utf8Sets, FirstBytesHoldEveryMembersLeadByte) {
    for (const std::string pattern :
         {"\\w", "\\p{L}", "[^a]", "\\d", "[\xC3\xA9-\xC5\xBF]", "\\P{Greek}", "\\s", "."}) {
        SCOPED_TRACE(pattern);
        const Regex regex(pattern, Utf8);
        const auto* set = As<CodePointSetNode>(Inside(regex).Root());
        ASSERT_NE(set, nullptr);
        const ByteTable& first = set->FirstBytes();
        for (char32_t c = 0; c <= utf8::kMaxCodePoint; ++c) {
            if (!utf8::IsScalarValue(c) || !set->Contains(c)) continue;
            uint8_t bytes[4];
            utf8::Encode(c, bytes);
            ASSERT_TRUE(first.Has(bytes[0])) << static_cast<unsigned>(c);
        }
        for (int b = 0x80; b < 0x100; ++b) {
            if (set->invalidMember) {
                EXPECT_TRUE(first.Has(static_cast<uint8_t>(b))) << b;
            }
        }
        int ranges = 0;
        for (int b = 0; b < 256; ++b)
            ranges += first.Has(static_cast<uint8_t>(b)) &&
                      (b == 0 || !first.Has(static_cast<uint8_t>(b - 1)));
        // \w and \p{L} take their first bytes in four ranges at most, as the byte mode's \w.
        if (pattern == "\\w" || pattern == "\\p{L}") {
            EXPECT_LE(ranges, 4);
        }
        EXPECT_GT(ranges, 0);
    }
    // A positive set never begins at a continuation byte.
    const Regex word("\\w", Utf8);
    EXPECT_FALSE(As<CodePointSetNode>(Inside(word).Root())->FirstBytes().Has(0x80));
}

TEST(Utf8Ranges, NormalizeComplementAndContain) {
    CodePointRanges ranges = {{'x', 'z'}, {'a', 'c'}, {'d', 'f'}, {'q', 'p'}, {0x10FFFF, 0x10FFFF}};
    NormalizeRanges(ranges);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].low, U'a');
    EXPECT_EQ(ranges[0].high, U'f');
    EXPECT_TRUE(RangesContain(ranges, 'e'));
    EXPECT_FALSE(RangesContain(ranges, 'g'));
    EXPECT_TRUE(RangesContain(ranges, 0x10FFFF));
    ComplementRanges(ranges);
    EXPECT_TRUE(RangesContain(ranges, 0));
    EXPECT_TRUE(RangesContain(ranges, 'g'));
    EXPECT_FALSE(RangesContain(ranges, 'a'));
    EXPECT_FALSE(RangesContain(ranges, 0x10FFFF));
    EXPECT_EQ(ranges.back().high, 0x10FFFEu);
    // The orbits that fold beyond ASCII.
    EXPECT_TRUE(FoldsBeyondAscii('k'));
    EXPECT_TRUE(FoldsBeyondAscii('S'));
    EXPECT_FALSE(FoldsBeyondAscii('a'));
    EXPECT_FALSE(FoldsBeyondAscii('1'));
    EXPECT_TRUE(FoldsBeyondAscii(0xE9));
    EXPECT_EQ(FoldCase(0x212A), FoldCase('K'));
    EXPECT_EQ(FoldCase(0x3C2), FoldCase(0x3A3));
}

}  // namespace
}  // namespace vexora
