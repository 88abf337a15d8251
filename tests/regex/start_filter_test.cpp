// The shortcuts (start filter, tight repetition loops) never change a result: generated
// patterns and subjects give identical MatchResults with shortcuts on and off. Also which
// filter a pattern gets.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "support/find_all.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

TEST(StartFilterTest, KindPerPattern) {
    struct Row {
        const char* pattern;
        int32_t flags;
        StartFilter::Kind kind;
    };
    using Kind = StartFilter::Kind;
    const Row rows[] = {
        {"Sherlock Holmes", 0, Kind::Literal},
        {"(?<=Sherlock )Holmes", 0, Kind::Literal},
        {"(Sher)lock", 0, Kind::Literal},
        {"Sherlock", IgnoreCase, Kind::Literal},
        {"(?i)Sherlock", 0, Kind::Literal},
        {"a", 0, Kind::ByteSet},
        {"[+-]?\\d+(\\.\\d+)?", 0, Kind::ByteSet},
        {"ab|cd", 0, Kind::LiteralSet},  // literals of two bytes or more: their rarest pairs
        {"ab|cd|ef", 0, Kind::LiteralSet},
        {"Sherlock Holmes|John Watson|Irene Adler", 0, Kind::LiteralSet},  // capitals too
        {"a|bc", 0, Kind::ByteSet},  // a literal of one byte: the first bytes
        {"(?i)ab|cd", 0, Kind::LiteralSet},
        {"(?i)Holmes|(W)atson|\\bAdler", 0, Kind::LiteralSet},
        {"a|b|c|d|e|f|g|h|i", 0, Kind::ByteSet},  // fingerprints rule out no more
        {"the|of|and|to|in|is|it|that|was|he", 0, Kind::LiteralSet},  // by fingerprints
        {"sherlock holmes|dr\\. watson|john watson|mrs\\. hudson|inspector lestrade|"
         "inspector gregson|professor moriarty|irene adler|mycroft holmes|colonel moran|"
         "violet hunter|jabez wilson",
         IgnoreCase, Kind::LiteralSet},
        {"ab|c*", 0, Kind::None},
        {"^abc", 0, Kind::TextStart},
        {"\\Aabc|x", 0, Kind::ByteSet},
        {"(?m)^abc", 0, Kind::Literal},
        {"a*", 0, Kind::None},
        {"(a)\\1", 0, Kind::EqualPair},
        {"\\1(a)", 0, Kind::None},
        {"(?R)a", 0, Kind::None},
        {"abc", RightToLeft, Kind::None},
        {"", 0, Kind::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern, row.flags);
        EXPECT_EQ(Inside(regex).GetStartFilter().GetKind(), row.kind);
        const Regex plain = testing::PlainRegex(row.pattern, row.flags);
        EXPECT_EQ(Inside(plain).GetStartFilter().GetKind(), Kind::None);
    }
}

TEST(StartFilterTest, WhatTheLeadingPathGives) {
    struct Row {
        const char* pattern;
        StartFilter::Kind kind;
        int32_t fixedOffsets;
        int32_t anchors;
        bool skipsRuns;
    };
    using Kind = StartFilter::Kind;
    const Row rows[] = {
        {"\\w+\\s+Holmes\\s+\\w+", Kind::InnerLiteral, 0, 0, true},
        {"(\\w+)\\s+Holmes", Kind::InnerLiteral, 0, 0, true},
        {"(\\w+)\\s+\\1", Kind::RunPair, 0, 0, false},
        {"[a-q][^u-z]{13}x", Kind::FixedByte, 15, 0, false},
        {"Sherlock", Kind::Literal, 8, 0, false},
        {"\\b[0-9A-Za-z_]{12,}\\b", Kind::ByteSet, 0, 1, true},
        {"[A-Za-z]{8,13}", Kind::ByteSet, 0, 0, true},
        {"(?=a)\\w+x", Kind::InnerLiteral, 0, 0, false},
        {"a\\b[bc]", Kind::ByteSet, 2, 1, false},
        {"\\w+(?R)?", Kind::ByteSet, 0, 0, false},
        {"Sherlock Holmes", Kind::Literal, 15, 0, false},
    };
    const struct {
        const char* pattern;
        bool runMatcher;
    } runs[] = {
        {"[A-Za-z]{8,13}", true}, {"\\b\\w+\\b", true}, {"^\\d*?$", true}, {"\\w{3}", true},
        {"(\\w+)", false},        {"\\w+a", false},     {"a+", true},      {"(?=a)\\w+", false},
        {"\\w+|\\d", false}};
    for (const auto& row : runs) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(Inside(Regex(row.pattern)).GetRunMatcher().Active(), row.runMatcher);
    }
    const struct {
        const char* pattern;
        bool sequenceMatcher;
    } sequences[] = {{"[+-]?\\d+(\\.\\d+)?", true},
                     {"\\w+\\s+Holmes\\s+\\w+", true},
                     {"(a)(?:b[cd]+)??x", true},
                     {"(a)(?<n>b)", true},
                     {"(a|b)c", true},
                     {"\\b(?:\\d+|[A-Z]\\w+)\\b", true},
                     {"(\\w+) \\1", true},
                     {"(a)?(?<=a)b", true},
                     {"\\w+(?=ing\\b)", true},
                     {"(?<=Sherlock |Mr\\. )Holmes", true},
                     {"(?<!\\d{2})x", true},
                     {"(?<=a+)b", false},
                     {"a(?=(b))", false},
                     {"(?:a|b)?c", false},
                     {"(?=a|b)c", false},
                     {"(a*)?b", false},
                     {"((a)?b)?", false},
                     {"(?<n>a)(?<n>b)", false}};
    for (const auto& row : sequences) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(Inside(Regex(row.pattern)).GetSequenceMatcher().Active(), row.sequenceMatcher);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern);
        const StartFilter& filter = Inside(regex).GetStartFilter();
        EXPECT_EQ(filter.GetKind(), row.kind);
        EXPECT_EQ(filter.FixedOffsets(), row.fixedOffsets);
        EXPECT_EQ(filter.AnchorCount(), row.anchors);
        EXPECT_EQ(filter.SkipsRuns(), row.skipsRuns);
    }
}

// After a failed attempt the sequence matcher passes over the rest of a leading run unless a
// back-reference reads a group that began with the attempt (without back-references the start
// filter passes over it).
TEST(StartFilterTest, SequenceMatcherSkipsRunsOnlyBesideLaterGroups) {
    const struct {
        const char* pattern;
        const char* subject;
        int32_t next;
    } rows[] = {
        {"\\w+ (\\w+) \\1", "abc d e", 4}, {"\\w+(a)\\1", "bba x", 4}, {"(\\w+)(a)\\2", "bba x", 4},
        {"(?:\\w+)(b) \\1", "aaaa b", 5},  {"(\\w+) \\1", "abc d", 1}, {"(\\w+)(a)\\1", "bba x", 1},
        {"\\w{2,3}(a)\\1", "bbbbx", 1},  // a run longer than the repetition takes
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern);
        ASSERT_TRUE(Inside(regex).GetSequenceMatcher().Active());
        const auto* subject = reinterpret_cast<const uint8_t*>(row.subject);
        const auto length = static_cast<int32_t>(std::strlen(row.subject));
        EXPECT_EQ(Inside(regex).GetSequenceMatcher().AfterFailure(subject, length, 0), row.next);
    }
}

using testing::AllMatches;

TEST(StartFilterTest, TheLiteralEveryMatchConsumes) {
    struct Row {
        const char* pattern;
        int32_t flags;
        const char* required;  // "" when none is checked
    };
    const Row rows[] = {
        {"(?:a|b)*c", RightToLeft, "c"},
        {"\\d+(?:xyz)+\\d", 0, "xyz"},
        {"(?>\\d+q)", 0, "q"},
        {"(?:\\d+Q){2}", 0, "q"},      // folded by the flags
        {"(?:a|b)*(?:x|y)c", 0, "c"},  // the filter scans for the x or y in front of it
        {"(?:a|b)*c", 0, ""},          // the filter scans for the c after the groups
        {"(.)*x", 0, ""},
        {"a(?:x|y)*b", 0, ""},
        {"a.*b", 0, ""},             // the filter scans for the b after .*
        {"(?:a|b)*(?:c|d)", 0, ""},  // an alternation may match either
        {"\\d*(?:xq)?", 0, ""},      // an optional part may be left out
        {"\\d*(?:xq)*", 0, ""},
        {"\\d(?=x)", 0, ""},    // a look-ahead reads past the match's end
        {"\\d(?<=x.)", 0, ""},  // a look-behind before its start
        {"(\\d)\\1", 0, ""},    // a back-reference matches captured text
        {"(\\d(?1)?)", 0, ""},
        {"(\\d)?(?(1)x|y)", 0, ""},
        {"\\d+ \\d", 0, ""},  // a byte as common as the space is not worth it
        {"\\d+(?:a|b)*e", 0, ""},
        {"(?:a|b)*(?:x|y)  ", 0, "  "},
        {"Holmes", 0, ""},  // the literal the filter scans for is not checked twice
        {"\\w+\\s+Holmes", 0, ""},
        {"[a-q][^u-z]{13}x", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern,
                          row.flags | (std::strchr(row.pattern, 'Q') ? IgnoreCase : 0));
        const ByteBuffer& required = Inside(regex).GetStartFilter().Required();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(required.Data()),
                              static_cast<size_t>(required.Count())),
                  row.required);
    }
}

// Without a literal, a set rare in text that every match consumes a byte of: where none is
// left, the search ends. The same matches as without shortcuts, on subjects with and without
// such bytes.
TEST(StartFilterTest, TheSetEveryMatchConsumes) {
    struct Row {
        const char* pattern;
        bool checked;
    };
    const Row rows[] = {
        {"[a-z]+\\d", true},
        {"(?:a|b)+[0-9]{2}", true},
        {"(?:a|b)*[0-9]{2}", false},  // a match may begin with a digit
        {"a?a??a?a??[ab]\\d", true},
        {"(?:\\w+\\s)+[#%]", true},
        {"\\d+", false},             // the first bytes are the set: the candidates find it
        {"[+-]?\\d+", false},        // a match may begin with one of its bytes
        {"[a-z]+[ae]", false},       // a set common in text is not worth it
        {"[a-z]+(?:\\d|x)", false},  // an alternation may match either
        {"[a-z]+\\d?", false},       // an optional one may be left out
        {"(?:[a-z]+\\d)?", false},
        {"[a-z]+(?=\\d)", false},  // a look-ahead reads past the match's end
        {"[a-z]+7", false},        // a literal is checked as a literal
    };
    const std::string subjects[] = {"abc",
                                    "abc1",
                                    "ab cd 12 ef #",
                                    "xyz  abc%",
                                    "a1b2c3",
                                    "",
                                    std::string(300, 'a') + "9",
                                    std::string(300, 'b')};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern);
        EXPECT_EQ(Inside(regex).GetStartFilter().RequiresSet(), row.checked);
        const Regex plain = testing::PlainRegex(row.pattern, 0);
        for (const std::string& subject : subjects) {
            for (int32_t start : {0, 2}) {
                SCOPED_TRACE(subject);
                EXPECT_EQ(testing::ElementsOf(regex.Match(subject, start)),
                          testing::ElementsOf(plain.Match(subject, start)));
            }
        }
    }
}

// Fixed offsets whose sets are each one range or all bytes but one (tested 16 at a time), and
// some that are not; widths up to 16 and past it; candidates near the subject's end, where
// fewer than 16 bytes remain.
TEST(StartFilterTest, FixedOffsetsFindTheSameMatches) {
    // The widths lie on both sides of the 16 bytes tested at a time: x[a-c]{14}[^x] spans 1 + 14 +
    // 1 = 16 and x[a-c]{15}[^x] spans 17.
    const char* const patterns[] = {"[a-q][^u-z]{13}x", "[^a]{3}b\\d",     "a[^\\n]{14}",
                                    "x[a-c]{14}[^x]",   "x[a-c]{15}[^x]",  "(?i)ab[c-e]{3}1",
                                    "\\d[ab1]{4}x",     "[a-c][\\w ]{3}x", "b.{5}\\bx",
                                    "ab[^b]{2}(?:x|1)"};
    // Bytes are picked with % from the raw engine output, whose sequence the standard fixes for a
    // seed; the library's distributions may differ between implementations.
    std::mt19937 random(20261222);
    const char bytes[] = "abcuxX1 \n";
    for (const char* pattern : patterns) {
        const Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        MatchContext fast;
        MatchContext plainContext;
        for (int round = 0; round < 300; ++round) {
            std::string subject;
            // 0 to 59 bytes, so some subjects are shorter than any match of these patterns and
            // others hold several.
            const auto length = static_cast<int>(random() % 60);
            for (int k = 0; k < length; ++k) subject += bytes[random() % (sizeof bytes - 1)];
            SCOPED_TRACE(std::string("/") + pattern + "/ on \"" + subject + "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
        }
    }
}

TEST(StartFilterTest, BoundedRepetitionsBeforeALiteral) {
    struct Row {
        const char* pattern;
        int64_t most;
    };
    const Row rows[] = {{".{0,40}Holmes.{0,40}", 40},
                        {"\\w{2,5}\\s?ab", 6},
                        {"[a-z]{3}\\d*ab", -1},
                        {"\\w+ab", -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern);
        EXPECT_EQ(Inside(regex).GetStartFilter().GetKind(), StartFilter::Kind::InnerLiteral);
        EXPECT_EQ(Inside(regex).GetStartFilter().PrefixMost(), row.most);
    }
    const Regex lookBehind("(?<=Sherlock )Holmes");
    EXPECT_EQ(Inside(lookBehind).GetStartFilter().LiteralBack(), 9);
}

// Subjects where the required literal, the literal after a look-behind and the bounded
// prefix decide: the shortcut's search must find what the plain one finds, from every start.
TEST(ShortcutsTest, LiteralPathsFindTheSameMatches) {
    const char* const patterns[] = {
        "(?:a|b)*c",      "(.)*x",           "(?<=ab)a",       "(?<=ab)[ab]",     "(?<=aB)ab",
        "(?i)(?<=ab)ab",  "(?<=a)(?i:b)",    ".{0,3}ab.{0,2}", "[ab]{1,2}\\s?ba", "\\w{0,2}(?i)ab",
        "a.*b",           "(?i)ba",          "(?i)a1",         "(?:\\d+ab){2}",   "(?>[ab]+c)",
        "(?=a)(?:a|b)*c", "(?<=a)(?:a|b)*c", "x{0,2}ab",       "(a)(?:b|c)*ab",   "(?:a|b)+?c",
        "ab|ba|1a",       "(?i)ab|(b)1|A",   "(?:a1|\\bb|1)a",
    };
    // RightToLeft belongs here although such patterns get no start filter, since their required
    // literal is still checked, as the row for (?:a|b)*c above shows.
    static const int32_t kFlags[] = {0, IgnoreCase, RightToLeft, IgnoreCase | RightToLeft};
    std::mt19937 random(1223);
    // Doubling a and b makes them twice as likely as the other bytes, so the literals in the
    // patterns turn up often enough to match.
    static const char kBytes[] = "aabbcAB1x \n";
    MatchContext fast;
    MatchContext plainContext;
    for (const char* pattern : patterns) {
        for (int32_t flags : kFlags) {
            Regex shortcut(pattern, flags);
            const Regex plain = testing::PlainRegex(pattern, flags);
            for (int round = 0; round < 200; ++round) {
                std::string subject;
                const int length = static_cast<int>(random() % 50);
                for (int k = 0; k < length; ++k) subject += kBytes[random() % (sizeof kBytes - 1)];
                const auto n = static_cast<int32_t>(subject.size());
                // Starts spread over the subject, five at most: with 49 bytes the step is 1 + 12 =
                // 13, giving -1, 12, 25 and 38. The 1 keeps the loop moving when the subject has
                // fewer than 4 bytes.
                for (int32_t start = -1; start <= n; start += 1 + n / 4) {
                    SCOPED_TRACE(std::string("/") + pattern + "/ flags " + std::to_string(flags) +
                                 " on \"" + subject + "\" from " + std::to_string(start));
                    const MatchResult expected =
                        plain.Match(subject.data(), n, start, &plainContext);
                    const MatchResult got = shortcut.Match(subject.data(), n, start, &fast);
                    ASSERT_EQ(
                        std::vector<int32_t>(got.Data(), got.Data() + got.Count()),
                        std::vector<int32_t>(expected.Data(), expected.Data() + expected.Count()));
                }
                // Patterns that run right to left are compared by the single searches above alone.
                if ((flags & RightToLeft) == 0) {
                    ASSERT_EQ(AllMatches(shortcut, subject, fast),
                              AllMatches(plain, subject, plainContext));
                }
            }
        }
    }
}

TEST(StartFilterTest, IgnoreCaseAdmitsBothCases) {
    Regex regex("sherlock", IgnoreCase);
    const StartFilter& filter = Inside(regex).GetStartFilter();
    EXPECT_TRUE(filter.Admits('s'));
    EXPECT_TRUE(filter.Admits('S'));
    EXPECT_FALSE(filter.Admits('h'));
}

// A small random pattern over the bytes a, b and 1, with most of the grammar in it.
class PatternGenerator {
  public:
    // Pattern, Shaped and Subject draw from this one engine, so an added draw or a changed table
    // shifts what is generated after it.
    explicit PatternGenerator(uint32_t seed) : random(seed) {}

    // Joins branches with |, adding one more with a chance of one in six each time. The depth is
    // handed down unchanged; Atom raises it when it opens a group, and that is what ends the
    // recursion.
    std::string Pattern(int depth = 0) {
        std::string out = Branch(depth);
        while (Roll(6) == 0) out += "|" + Branch(depth);
        return out;
    }
    // Where the filter looks along the leading path: anchors, items of fixed width,
    // repetitions over sets, then a literal, then anything.
    std::string Shaped() {
        static const char* const kFront[] = {"\\b",    "\\B",     "^",          "(?m)^",
                                             "$",      "(?=a)",   "\\Ga",       "(",
                                             "(?<=a)", "(?<=ab)", "(?i)(?<=a)", "(?<!a)"};
        static const char* const kSets[] = {"\\w", "[ab]", "[^a]",  "\\s", ".",
                                            "a",   "1",    "[a1 ]", "\\d"};
        static const char* const kCounts[] = {"",   "",   "+", "*",    "{2}",   "{1,3}", "*?",
                                              "+?", "*+", "?", "{3,}", "{0,2}", "{1,2}?"};
        static const char* const kLiterals[] = {"ab",     "b",      "a1",          "ba",     " a",
                                                "(?i)ab", "(?i)b1", "(?:ab|b1|A)", "(?:a|1)"};
        std::string out;
        // A quarter of the shapes are returned here, with none of the literals or tails below,
        // since any further item would rule out the run matcher.
        if (Roll(4) == 0) {  // one repetition over a set between anchors: the run matcher
            static const char* const kAnchors[] = {"", "", "\\b", "\\B", "^", "$", "(?m)$"};
            out += kAnchors[Roll(sizeof kAnchors / sizeof *kAnchors)];
            out += kSets[Roll(sizeof kSets / sizeof *kSets)];
            out += kCounts[Roll(sizeof kCounts / sizeof *kCounts)];
            out += kAnchors[Roll(sizeof kAnchors / sizeof *kAnchors)];
            // Now and then two anchors follow each other at the end, such as \b and then $.
            if (Roll(3) == 0) out += kAnchors[Roll(sizeof kAnchors / sizeof *kAnchors)];
            return out;
        }
        int open = 0;
        if (Roll(2) == 0) {
            const std::string front = kFront[Roll(sizeof kFront / sizeof *kFront)];
            out += front;
            // Only the front "(" leaves a group open, so open is 0 or 1. It is closed after the
            // literal, which puts the items and the literal inside the capture.
            open += front == "(";
        }
        // One to three items over sets, each with a count, a \b after some and an optional group
        // after others.
        for (int k = 1 + Roll(3); k > 0; --k) {
            out += kSets[Roll(sizeof kSets / sizeof *kSets)];
            out += kCounts[Roll(sizeof kCounts / sizeof *kCounts)];
            if (Roll(5) == 0) out += "\\b";
            if (Roll(4) == 0) {  // an optional group, as in [+-]?\d+(\.\d+)?
                static const char* const kOpen[] = {"(", "(?:", "(?i:"};
                static const char* const kClose[] = {")?", ")??", ")", ")?+"};
                out += kOpen[Roll(sizeof kOpen / sizeof *kOpen)];
                out += kLiterals[Roll(sizeof kLiterals / sizeof *kLiterals)];
                out += kSets[Roll(sizeof kSets / sizeof *kSets)];
                out += kCounts[Roll(sizeof kCounts / sizeof *kCounts)];
                out += kClose[Roll(sizeof kClose / sizeof *kClose)];
            }
        }
        out += kLiterals[Roll(sizeof kLiterals / sizeof *kLiterals)];
        // Closed before a tail is added, so that a tail stays outside the front group.
        for (; open > 0; --open) out += ")";
        if (Roll(3) == 0) {  // what the sequence matcher takes beyond plain items
            static const char* const kTails[] = {
                "(?=a\\b)",          "(?!b)",        "(?=\\w+1)",      "(?![ab]a)",  "(?<=a)",
                "(?<!1 )",           "(?<=ab|b)",    "(?<![ab]{2}|1)", "(a|b+)\\1",  "(?:ab|a)b",
                "(?:\\d+|a\\w*)\\b", "(a|)(b)\\2",   "(?:a(b)|b)\\1?", "(?i:ab|B)a", "(a*\\1)b",
                "([ab]+?\\1a)",      "(\\w*\\1)\\1a"};
            const std::string tail = kTails[Roll(sizeof kTails / sizeof *kTails)];
            // A tail placed in front renumbers the groups behind it, and one placed behind may
            // find group 1 already taken. The \1 in a tail such as (a|b+)\1 can thus read a group
            // other than its own, which both sides must treat alike.
            out = Roll(3) == 0 ? tail + out : out + tail;
        }
        // Depth 2 leaves room for one more level of groups in this piece, as Atom opens none at
        // depth 3.
        if (Roll(2) == 0) out += Piece(2);
        if (Roll(8) == 0) out += "\\1";
        // Wrapping makes the whole pattern group 1, so a \1 inside it now reads a group that is
        // still open.
        if (Roll(8) == 0) out = "(" + out + ")";
        return out;
    }

    // The length is below most: 0 to 11 bytes by default, 0 to 39 for Subject(40). a comes up
    // twice as often as the other bytes.
    std::string Subject(int most = 12) {
        static const char kBytes[] = "aab1 A\n";
        std::string text;
        const int length = Roll(most);
        for (int k = 0; k < length; ++k) text += kBytes[Roll(sizeof kBytes - 1)];
        return text;
    }

  private:
    // Gives 0 to n - 1; n must be above 0, as the remainder by 0 is undefined. The division is
    // unsigned so that a large engine value cannot turn negative.
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    std::string Branch(int depth) {
        std::string out;
        const int pieces = 1 + Roll(4);
        for (int k = 0; k < pieces; ++k) out += Piece(depth);
        return out;
    }
    std::string Piece(int depth) {
        std::string atom = Atom(depth);
        static const char* const kQuantifiers[] = {"",   "",   "",   "*",   "+",     "?",
                                                   "*?", "+?", "*+", "{2}", "{1,3}", "{0,2}?"};
        return atom + kQuantifiers[Roll(sizeof kQuantifiers / sizeof *kQuantifiers)];
    }
    std::string Atom(int depth) {
        static const char* const kAtoms[] = {
            "a",   "b",           "1",     "ab",    ".",     "[ab]",   "[^a]",   "\\d",
            "\\w", "\\s",         "\\b",   "^",     "$",     "\\B",    "(?i)a",  "A",
            "\\1", "[[:alpha:]]", "(?m)^", "(?=a)", "(?!b)", "(?<=a)", "(?<!1)", "\\Ga"};
        const int choice = Roll(depth < 3 ? 34 : 24);
        if (choice < 24) return kAtoms[choice];
        switch (choice) {
            case 24:
            case 25:
            case 26:
                return "(" + Pattern(depth + 1) + ")";
            case 27:
            case 28:
                return "(?:" + Pattern(depth + 1) + ")";
            case 29:
                return "(?>" + Pattern(depth + 1) + ")";
            case 30:
                return "(?=" + Pattern(depth + 1) + ")";
            case 31:
                return "(?<=" + Pattern(depth + 1) + ")";
            case 32: {
                // The second branch is drawn first, as the generator always drew it, whatever
                // order a compiler gives the operands of a +.
                const std::string no = Branch(depth + 1);
                const std::string yes = Branch(depth + 1);
                return "(?(1)" + yes + "|" + no + ")";
            }
            default:
                return "(?:a|b)";  // recursion: see the fuzz corpus
        }
    }

    std::mt19937 random;
};

using testing::ElementsOf;

TEST(ShortcutsTest, GeneratedPatternsGiveIdenticalResults) {
    PatternGenerator generator(20261222);
    MatchContext fast;
    MatchContext plainContext;
    // Global is included so that \G is bound to the start of the search; without it \Ga can match
    // anywhere.
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine | Global, SingleLine, RightToLeft};
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % 5];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        for (int s = 0; s < 4; ++s) {
            const std::string subject = generator.Subject();
            const auto length = static_cast<int32_t>(subject.size());
            // 2 lies past the end of the shortest subjects, so a start out of range is covered as
            // well. With RightToLeft, 0 leaves a single attempt at the beginning of the subject.
            for (int32_t start : {-1, 0, 2}) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\" from " + std::to_string(start));
                const MatchResult expected =
                    plain.Match(subject.data(), length, start, &plainContext);
                ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), length, start, &fast)),
                          ElementsOf(expected));
                // The contexts go on to the next search, so the end they record has to agree too,
                // not just the result.
                ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
                ++compared;
            }
        }
    }
    // 240000 comparisons: proof that no subject or start was skipped in the loops.
    EXPECT_EQ(compared, 20000 * 4 * 3);
}

// A recursion that goes too deep abandons the whole attempt, even inside a way that would
// fail at its first byte anyway; a shortcut that passed over that way would let a later one
// match instead.
TEST(ShortcutsTest, RecursionTooDeepEndsTheAttemptWithShortcutsToo) {
    // The look-ahead recurses into the whole pattern without consuming a byte, so it goes deeper
    // at the same place until the limit is met. Each pattern also has a way to match without it,
    // by looping zero times, by the x or by an empty branch, and taking that way is the wrong
    // answer a shortcut could give.
    const char* const patterns[] = {"(?:(?=(?R))a)*", "(?:(?=(?R))a)*?b?", "[ab]*(?=(?R))a|x",
                                    "(?:a(?=(?R)))+|"};
    const char* const subjects[] = {"", "b", "ab", "x", "aaab"};
    for (const char* pattern : patterns) {
        Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        for (const char* subject : subjects) {
            SCOPED_TRACE(std::string("/") + pattern + "/ on \"" + subject + "\"");
            EXPECT_EQ(ElementsOf(shortcut.Match(subject, 0)), ElementsOf(plain.Match(subject, 0)));
        }
    }
    EXPECT_EQ(Regex("(?:(?=(?R))a)*").Match("", 0).Count(), 0);  // abandoned, so no match
}

TEST(ShortcutsTest, PatternsShapedForTheFilterFindTheSameMatches) {
    PatternGenerator generator(1222);
    MatchContext fast;
    MatchContext plainContext;
    // No RightToLeft here, since a pattern run that way gets no start filter to compare.
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine | Global, SingleLine};
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = generator.Shaped();
        const int32_t flags = kFlags[round % 4];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        for (int s = 0; s < 3; ++s) {
            const std::string subject = generator.Subject(40);
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
        }
    }
}

// Alternations of 9 to 64 literals, which the start filter scans for by their fingerprints:
// with and without IgnoreCase (for the whole pattern or a branch), bytes of the upper half,
// literals that are prefixes of one another, anchors in front and items after the literals;
// on subjects made of the literals' pieces, the empty one, and ones that end with a literal.
TEST(ShortcutsTest, LargeLiteralSetsFindTheSameMatches) {
    std::mt19937 random(20261223);
    auto roll = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    static const char kBytes[] = "etaoinshETAOxz@`[{ .\x80\xe1\xc1\xff";
    auto text = [&](int most) {
        std::string out;
        for (int k = 1 + roll(most); k > 0; --k) out += kBytes[roll(sizeof kBytes - 1)];
        return out;
    };
    auto written = [](const std::string& literal) {  // letters as they are, the rest in hex
        std::string out;
        for (char c : literal) {
            const auto u = static_cast<uint8_t>(c);
            if ((u | 32) >= 'a' && (u | 32) <= 'z') {
                out += c;
            } else {
                static const char kHex[] = "0123456789abcdef";
                out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
            }
        }
        return out;
    };
    static const char* const kFronts[] = {"", "", "", "\\b", "(?i)"};
    static const char* const kTails[] = {"", "", "", "\\b", "[et]*", "(?:a|)", "(t)?"};
    MatchContext fast;
    MatchContext plainContext;
    int fingerprinted = 0;
    const int rounds = 400;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> literals;
        const int shortest = round % 8 == 0 ? 1 : 2 + roll(2);
        for (int n = 9 + roll(56); n > 0; --n) {
            std::string literal;
            if (!literals.empty() && roll(4) == 0) {
                const std::string& earlier = literals[roll(static_cast<int>(literals.size()))];
                literal = earlier.substr(0, 1 + roll(static_cast<int>(earlier.size())));
            } else {
                literal = text(7);
            }
            while (literal.size() < static_cast<size_t>(shortest)) literal += text(1);
            literals.push_back(literal);
        }
        std::string pattern;
        for (const std::string& literal : literals) {
            if (!pattern.empty()) pattern += '|';
            pattern += kFronts[roll(sizeof kFronts / sizeof *kFronts)] + written(literal) +
                       kTails[roll(sizeof kTails / sizeof *kTails)];
        }
        const int32_t flags = round % 2 == 0 ? IgnoreCase : 0;
        const Regex shortcut(pattern, flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        fingerprinted +=
            Inside(shortcut).GetStartFilter().GetKind() == StartFilter::Kind::LiteralSet;
        for (int s = 0; s < 6; ++s) {
            std::string subject;
            for (int k = s == 0 ? 0 : 1 + roll(12); k > 0; --k) {
                const std::string& literal = literals[roll(static_cast<int>(literals.size()))];
                switch (roll(4)) {
                    case 0:
                        subject += literal;
                        break;
                    case 1:  // in the other case, where it is a letter
                        for (char c : literal) {
                            const auto u = static_cast<uint8_t>(c);
                            const bool letter = (u | 32) >= 'a' && (u | 32) <= 'z';
                            subject += static_cast<char>(letter && roll(2) ? u ^ 32 : u);
                        }
                        break;
                    case 2:
                        subject += literal.substr(0, literal.size() - 1);
                        break;
                    default:
                        subject += text(10);
                }
            }
            if (s == 5) subject += literals[roll(static_cast<int>(literals.size()))];
            SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                         "\"");
            ASSERT_EQ(AllMatches(shortcut, subject, fast),
                      AllMatches(plain, subject, plainContext));
            const auto n = static_cast<int32_t>(subject.size());
            for (int32_t start : {-1, 0, n / 3, n - 1, n}) {
                SCOPED_TRACE("from " + std::to_string(start));
                ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), n, start, &fast)),
                          ElementsOf(plain.Match(subject.data(), n, start, &plainContext)));
            }
        }
    }
    // Most of these sets are scanned for by their fingerprints; the others by their first
    // bytes.
    EXPECT_GT(fingerprinted, rounds / 2);
}

}  // namespace
}  // namespace vexora
