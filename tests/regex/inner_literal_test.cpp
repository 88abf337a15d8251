// The start filter's literal behind groups and nested repetitions, its alternation of literals
// after the leading repetitions, the first fixed offsets scanned for as one literal, and the
// one-pass matcher's anchors decided by the bytes around them: generated patterns of those
// shapes and subjects with line breaks give the results of searches without shortcuts, and a
// table of edge cases checks the places where a skip could go wrong.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "regex/analysis/first_bytes.h"
#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::AllMatches;
using testing::ElementsOf;
using Kind = StartFilter::Kind;

TEST(InnerLiteralTest, KindPerPattern) {
    struct Row {
        const char* pattern;
        Kind kind;
        int64_t prefixMost;  // InnerLiteral: how far before the literal a match starts at most
    };
    const Row rows[] = {
        {"(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)", Kind::InnerLiteral, -1},
        {"(?:a|bc){1,2}@", Kind::InnerLiteral, 4},
        {"(?:\\d{2}(?:x|y)?)+:", Kind::InnerLiteral, -1},
        {"(?m).*(?:19|20)\\d\\d$", Kind::InnerLiteral, -1},
        {"(?m)^\\s*\\*.*$", Kind::InnerLiteral, -1},
        {"(?m)^#\\s*define\\s+\\w+\\s+.+$", Kind::InnerLiteral, -1},
        {"\\b0[xX][0-9a-fA-F]+\\b", Kind::Literal, -1},
        {"[aA][bB]c", Kind::Literal, -1},
        {"(\\w)\\1+@", Kind::ByteSet, -1},  // a back-reference consumes what it captured
        {"(?:a|\\w+(?R))+@", Kind::ByteSet, -1},
        {"a[bc]", Kind::ByteSet, -1},    // the second offset admits two bytes, not one letter
        {"Q\\w*e", Kind::ByteSet, -1},   // Q is far rarer in text than e
        {"<[^>]*>", Kind::ByteSet, -1},  // one first byte, as rare as the literal
        {"\\w[^>]*>", Kind::InnerLiteral, -1},  // the prefix stops only at the literal's byte
        {"\"(?:[^\"\\\\]|\\\\.)*\";", Kind::InnerLiteral, -1},  // the prefix takes every byte
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern);
        const StartFilter& filter = Inside(regex).GetStartFilter();
        EXPECT_EQ(filter.GetKind(), row.kind);
        if (row.kind == Kind::InnerLiteral) {
            EXPECT_EQ(filter.PrefixMost(), row.prefixMost);
        }
    }
}

// Groups in front of the literal are read down to kMaxAnalysisDepth levels: deeper ones leave
// the literal unread, and the search still finds what the one without shortcuts finds.
TEST(InnerLiteralTest, GroupsNestedTooDeepLeaveTheLiteralUnread) {
    auto nested = [](int levels) {
        std::string pattern;
        for (int k = 0; k < levels; ++k) pattern += "(?:b|";
        pattern += "a+";
        for (int k = 0; k < levels; ++k) pattern += ")+";
        return pattern + "@";
    };
    const std::string subject = "x ab@ bba@";
    const auto n = static_cast<int32_t>(subject.size());
    for (const int levels : {kMaxAnalysisDepth / 4, 2 * kMaxAnalysisDepth}) {
        SCOPED_TRACE(levels);
        const std::string pattern = nested(levels);
        const Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        ASSERT_FALSE(shortcut.Empty());
        EXPECT_EQ(Inside(shortcut).GetStartFilter().GetKind() == Kind::InnerLiteral,
                  levels < kMaxAnalysisDepth);
        EXPECT_EQ(ElementsOf(shortcut.Match(subject.data(), n, 0)),
                  ElementsOf(plain.Match(subject.data(), n, 0)));
        EXPECT_EQ(ElementsOf(shortcut.Match(subject.data(), n, 0)),
                  (std::vector<int32_t>{1, 0, 2, 5}));
    }
}

// Where the bytes in front of the literal decide: a match that starts at the subject's start,
// one whose literal ends it, empty lines and CRLF line breaks, a prefix byte the groups cannot
// consume just before the literal, several literals in one line, and the captures' spans.
// Each search is compared, from every start, with the search without shortcuts; MatchAt from
// every offset too, as a caller that resumes in the middle of a line does.
TEST(InnerLiteralTest, EdgeCasesFindTheSameMatches) {
    struct Row {
        const char* pattern;
        int32_t flags;
        const char* subject;
    };
    const Row rows[] = {
        {"(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)", 0, "a.b@c.d"},
        {"(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)", 0, "x .a.b@c.d, e@f.g"},
        {"(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)", 0, "a..b@c.d @e.f a@b"},
        {"(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)", RightToLeft, "x a.b@c.d e@f.g"},
        {"(?:a|bc){1,2}@", 0, "bcbca@ abc@ @ a@"},
        {"(?m).*(?:19|20)\\d\\d$", 0, "1999"},
        {"(?m).*(?:19|20)\\d\\d$", 0, "\n\nin 2020\r\nsince 1999\n2001x\n"},
        {"(?m).*(?:19|20)\\d\\d$", 0, "no year here\n\n"},
        {"(?m).*(?:19|20)\\d\\d$", 0, "20 19 2019"},
        {"(?m).*(?:19|20)\\d\\d$", RightToLeft, "a 1999\nb 2000\n"},
        {".*(?:19|20)\\d\\d$", 0, "a 1999\nb 2000"},
        {"(?s).*(?:19|20)\\d\\d$", 0, "a 1999\nb 2000\n"},
        {"(?m)^\\s*\\*.*$", 0, "/*\n * one\n *\n\n\t* two\r\n  *\r\nx * no\n*"},
        {"(?m)^\\s*\\*.*$", 0, "\n\n\n *"},
        {"(?m)^\\s*\\*.*$", 0, "\r\n*\r"},
        {"(?m)^(\\s*)\\*(.*)$", 0, " * a\r\n\t*b\n"},
        {"(?m)^#\\s*define\\s+\\w+\\s+.+$", 0, "#define A 1\n# define B\n#  define C 2\r\n"},
        {"(?m)^#\\s*define\\s+\\w+\\s+.+$", 0, "x#define A 1\n#define\tB\t2"},
        {"\\w[^>]*>", 0, "a>b<c>>d\n>"},
        {"\\w[^>]*>", 0, ">>a"},
        {"\"(?:[^\"\\\\]|\\\\.)*\";", 0, "x\"a\\\";\" \"b\"; \"\";"},
        {"\\b0[xX][0-9a-fA-F]+\\b", 0, "0x1F 00x2 x0X3g 0xab"},
        {"\\b0[xX][0-9a-fA-F]+\\b", 0, "0x"},
        {"(?i)\\b0X[0-9A-F]+\\b", 0, "0x1f 0XAB"},
        {"\\b0[xX][0-9a-fA-F]+\\b", RightToLeft, "0x1F 0xab"},
    };
    MatchContext fast;
    MatchContext plainContext;
    for (const Row& row : rows) {
        const Regex shortcut(row.pattern, row.flags);
        const Regex plain = testing::PlainRegex(row.pattern, row.flags);
        const std::string subject = row.subject;
        const auto n = static_cast<int32_t>(subject.size());
        for (int32_t start = -1; start <= n; ++start) {
            SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + subject + "\" from " +
                         std::to_string(start));
            ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), n, start, &fast)),
                      ElementsOf(plain.Match(subject.data(), n, start, &plainContext)));
            MatchResult got;
            MatchResult expected;
            const bool matched = shortcut.MatchAtInto(subject.data(), n, start, fast, got);
            ASSERT_EQ(matched, plain.MatchAtInto(subject.data(), n, start, plainContext, expected));
            ASSERT_EQ(ElementsOf(got), ElementsOf(expected));
        }
        if ((row.flags & RightToLeft) == 0) {
            SCOPED_TRACE(std::string("/") + row.pattern + "/ on \"" + subject + "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
        }
    }
}

// A few results spelled out, so that the comparison above is known to compare real matches:
// the leftmost line with a year at its end, the whole line from its start; the spans of the
// groups of an address whose start lies behind a dotted name.
TEST(InnerLiteralTest, MatchesWhereTheyAreExpected) {
    const Regex year("(?m).*(?:19|20)\\d\\d$");
    const std::string lines = "in 2020 x\r\nsince 1999\r\n";
    EXPECT_EQ(ElementsOf(year.Match(lines.data(), static_cast<int32_t>(lines.size()), 0)),
              (std::vector<int32_t>{1, 0, 11, 21}));
    const Regex address("(\\w+(?:\\.\\w+)*)@(\\w+(?:\\.\\w+)+)");
    const std::string text = "mail .jo.ann@ex.org now";
    EXPECT_EQ(ElementsOf(address.Match(text.data(), static_cast<int32_t>(text.size()), 0)),
              (std::vector<int32_t>{1, 2, 6, 19, 6, 12, 13, 19}));
    const Regex hex("\\b0[xX][0-9a-fA-F]+\\b");
    const std::string code = "00x1 0xfg 0X2a;";
    EXPECT_EQ(ElementsOf(hex.Match(code.data(), static_cast<int32_t>(code.size()), 0)),
              (std::vector<int32_t>{1, 0, 10, 14}));
}

// Random patterns of the shapes the filter reads: groups, alternations and nested repetitions
// in front of a literal or an alternation of literals, behind anchors and line anchors, with a
// tail that may run to the line's end; subjects of few bytes with LF, CR and CRLF breaks.
class ShapeGenerator {
  public:
    explicit ShapeGenerator(uint32_t seed) : random(seed) {}

    std::string Pattern() {
        static const char* const kFront[] = {"", "", "", "^", "(?m)^", "\\b", "(?m)^\\s*", "(?s)"};
        static const char* const kPrefix[] = {"\\w+",
                                              "(\\w+)",
                                              "(?:\\.\\w+)*",
                                              "(?:a|b1)+",
                                              "[ab]*",
                                              ".*",
                                              ".*?",
                                              "(?:a\\s?)+",
                                              "(a(?:b|1)*)",
                                              "(?:ab){1,2}",
                                              "(?>a+)",
                                              "\\s*",
                                              "(?:[a1]|\\r)*",
                                              "(?:a|(b))*?",
                                              "(?:\\w{1,2})+",
                                              "(?:a(?=b)|b)*",
                                              "(?:a|\\d)*+",
                                              "(?:.|\\n)*",
                                              "(?:(?:a|b)1?)*",
                                              "(?:1|ab|)*",
                                              "[^@]*",
                                              "[^1]+",
                                              "(?:[^@]|@a)*"};
        static const char* const kLiteral[] = {"@",         "1",      "ab",        "(?:1a|b@)",
                                               "(?:@|1|a)", "(?i)ab", "(?:19|20)", "\\*",
                                               "(?:a|ab)",  "0[xX]"};
        static const char* const kTail[] = {"",        "",        "$",        ".*$",     ".+$",
                                            "\\d\\d$", "\\b",     "(\\w+)",   "\\w*\\b", "(?=\\s)",
                                            "a?$",     "\\s*\\z", "(?:\\.a)+"};
        std::string out = kFront[Roll(sizeof kFront / sizeof *kFront)];
        for (int k = 1 + Roll(3); k > 0; --k)
            out += kPrefix[Roll(sizeof kPrefix / sizeof *kPrefix)];
        out += kLiteral[Roll(sizeof kLiteral / sizeof *kLiteral)];
        out += kTail[Roll(sizeof kTail / sizeof *kTail)];
        if (Roll(6) == 0) out = "(?:" + out + ")|x";
        return out;
    }

    std::string Subject() {
        static const char* const kPieces[] = {"a",  "b", "1",  "@",  ".",  " ", "\n", "\r\n",
                                              "\r", "*", "19", "20", "0x", "X", "ab@"};
        std::string text;
        for (int k = Roll(16); k > 0; --k) text += kPieces[Roll(sizeof kPieces / sizeof *kPieces)];
        return text;
    }

  private:
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }
    std::mt19937 random;
};

TEST(InnerLiteralTest, GeneratedShapesFindTheSameMatches) {
    ShapeGenerator generator(20270103);
    MatchContext fast;
    MatchContext plainContext;
    static const int32_t kFlags[] = {0,          MultiLine,   SingleLine,
                                     IgnoreCase, RightToLeft, MultiLine | RightToLeft};
    int innerLiterals = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % (sizeof kFlags / sizeof *kFlags)];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        innerLiterals += Inside(shortcut).GetStartFilter().GetKind() == Kind::InnerLiteral;
        for (int s = 0; s < 3; ++s) {
            const std::string subject = generator.Subject();
            const auto n = static_cast<int32_t>(subject.size());
            for (int32_t start : {-1, 0, n / 2, n}) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\" from " + std::to_string(start));
                ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), n, start, &fast)),
                          ElementsOf(plain.Match(subject.data(), n, start, &plainContext)));
                MatchResult got;
                MatchResult expected;
                shortcut.MatchAtInto(subject.data(), n, start, fast, got);
                plain.MatchAtInto(subject.data(), n, start, plainContext, expected);
                ASSERT_EQ(ElementsOf(got), ElementsOf(expected));
            }
            if ((flags & RightToLeft) == 0) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\"");
                ASSERT_EQ(AllMatches(shortcut, subject, fast),
                          AllMatches(plain, subject, plainContext));
            }
        }
    }
    EXPECT_GT(innerLiterals, 1000);  // the shapes reach the filter they are made for
}

// Anchors inside one-pass patterns, which the matcher decides from the byte at a position and
// the bytes that lead into the state where it can: $ before LF, CR and CRLF, \b and \B after
// word and other bytes, ^ after a line break, \z and \A. Each pattern must be one-pass, so that
// the decided steps are what is compared.
TEST(InnerLiteralTest, OnePassAnchorsDecidedByTheBytesAround) {
    const char* const patterns[] = {
        "(?m).*$",         "(?m)a.*$",   "(?m)\\*.*$",     "\\b0[xX][0-9a-f]+\\b",
        "\\w+\\b",         "\\w+\\B",    "(?m)\\n^\\w*",   "(?m)\\r^a",
        "(?m)[ab]+$",      "a\\s*\\z",   "a(?:b\\b|1)+",   "(?m)[^\\n\\r]*\\r$",
        "(?m)\\s+^\\w",    "[ab]+\\A",   "(?m)(a+)$(\\s)", "x*\\b",
        "(?m)(?:a|\\r)+$", "(?m)\\n*^b", "\\s\\b\\w+",     "(?m)[\\r\\n]+$"};
    const char bytes[] = "ab1 \r\n*x0";
    std::mt19937 random(1031);
    MatchContext fast;
    MatchContext plainContext;
    for (const char* pattern : patterns) {
        const Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        ASSERT_TRUE(Inside(shortcut).GetOnePassMatcher().Active()) << pattern;
        for (int round = 0; round < 400; ++round) {
            std::string subject;
            for (int k = static_cast<int>(random() % 14); k > 0; --k)
                subject += bytes[random() % (sizeof bytes - 1)];
            const auto n = static_cast<int32_t>(subject.size());
            SCOPED_TRACE(std::string("/") + pattern + "/ on \"" + subject + "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
            for (int32_t start = 0; start <= n; ++start) {
                MatchResult got;
                MatchResult expected;
                shortcut.MatchAtInto(subject.data(), n, start, fast, got);
                plain.MatchAtInto(subject.data(), n, start, plainContext, expected);
                ASSERT_EQ(ElementsOf(got), ElementsOf(expected)) << "from " << start;
            }
        }
    }
}

}  // namespace
}  // namespace vexora
