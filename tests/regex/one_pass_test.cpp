// The anchored entry (Regex::MatchAt, and MatchAtSpans for the spans alone) and the one-pass
// matcher behind it: which patterns the matcher takes, and, on generated patterns that qualify
// and ones that just miss, that the anchored attempt gives exactly what the tree gives with the
// shortcuts off: the same match, the same captures and the same lastMatchEnd.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::ElementsOf;

TEST(OnePassTest, WhichPatternsQualify) {
    struct Row {
        const char* pattern;
        int32_t flags;
        bool qualifies;
    };
    const Row rows[] = {
        {"[+-]?\\d+(\\.\\d+)?", 0, true},
        {"(\\d+)-(\\d+)", 0, true},
        {"\\b\\w+@\\w+\\.com\\b", 0, true},
        {"(?:ab|cd)*e", 0, true},
        {"a(|b)", 0, true},  // the empty branch comes first: a ends the match
        {"^(?:x|y)+$", MultiLine, true},
        {"(?i)abc", 0, true},
        {"a{2,4}b", 0, true},
        {"\\d+\\d", 0, false},          // after a digit: two ways on for the next digit
        {"(?:ab|ac)", 0, false},        // both branches begin with a
        {"a*?b", 0, false},             // lazy
        {"a*+b", 0, false},             // possessive
        {"(a)\\1", 0, false},           // back-reference
        {"a(?=b)", 0, false},           // look-ahead
        {"(?<=a)b", 0, false},          // look-behind
        {"(?>ab)c", 0, false},          // atomic group
        {"(a?)*b", 0, false},           // a repeated body that may match nothing
        {"(?<n>a)|(?<n>b)", 0, false},  // a group that occurs twice
        {"\\Ga", Global, false},        // \G
        {"ab", RightToLeft, false},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)", 0, false},  // more groups than the matcher keeps
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern, row.flags);
        EXPECT_EQ(Inside(regex).GetOnePassMatcher().Active(), row.qualifies);
        Regex plain;
        plain.SetShortcuts(false);
        plain.Compile(row.pattern, static_cast<int32_t>(std::string(row.pattern).size()),
                      row.flags);
        EXPECT_FALSE(Inside(plain).GetOnePassMatcher().Active());  // a shortcut like the others
    }
}

// The cases a one-pass walk must get right: a way that ends the match before a way on (a(|b)),
// going back to a remembered end with the captures it had ([+-]?\d+(\.\d+)? on 7.), captures
// of the latest iteration, and anchors between the bytes.
TEST(OnePassTest, MatchesAsTheTreeDoes) {
    struct Row {
        const char* pattern;
        const char* subject;
        int32_t start;
        std::vector<int32_t> expected;  // the whole result
    };
    const Row rows[] = {
        {"[+-]?\\d+(\\.\\d+)?", "-12.5x", 0, {1, 1, 0, 5, 3, 5}},
        {"[+-]?\\d+(\\.\\d+)?", "7.", 0, {1, 1, 0, 1, -1, -1}},
        {"[+-]?\\d+(\\.\\d+)?", "7.a", 0, {1, 1, 0, 1, -1, -1}},
        {"[+-]?\\d+(\\.\\d+)?", "+.5", 0, {}},
        {"[+-]?\\d+(\\.\\d+)?", "a12", 1, {1, 1, 1, 3, -1, -1}},
        {"[+-]?\\d+(\\.\\d+)?", "a12", 0, {}},  // only the match at the start counts
        {"a(|b)", "ab", 0, {1, 1, 0, 1, 1, 1}},
        {"(?:(a)|(b))+c", "abac", 0, {1, 2, 0, 4, 2, 3, 1, 2}},
        {"(\\w+)\\b", "ab cd", 0, {1, 1, 0, 2, 0, 2}},
        {"x\\b|xy", "xy", 0, {1, 0, 0, 2}},
        {"(ab)*", "ababa", 0, {1, 1, 0, 4, 2, 4}},
        {"(?:ab)*abc|x", "ababc", 0, {1, 0, 0, 5}},  // not one-pass: the tree gives back an ab
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on " + row.subject);
        const Regex regex(row.pattern);
        EXPECT_EQ(ElementsOf(regex.MatchAt(row.subject, row.start)), row.expected);
    }
}

// Which matcher serves a pattern is chosen once, at Compile: the one-pass walk for searches
// unless the pattern is a fixed string (the sequence matcher checks those in fewer steps) and
// for every anchored attempt it takes; a memory limit or forced memoization keeps a search to
// the matchers that hand over to the tree; without shortcuts only the tree serves.
TEST(AnchoredMatchTest, ThePlanIsChosenAtCompile) {
    using M = Matcher;
    struct Row {
        const char* pattern;
        bool shortcuts;
        M search, limitedSearch, attempt;
    };
    const Row rows[] = {
        {"[+-]?\\d+(\\.\\d+)?", true, M::OnePass, M::Sequence, M::OnePass},
        {"ab[cd]e", true, M::Sequence, M::Sequence, M::OnePass},  // a fixed string
        {"[a-z]+", true, M::Run, M::Run, M::OnePass},
        {"(a|ab)(c|bcd)(d*)", true, M::Sequence, M::Sequence, M::Sequence},  // not one-pass
        {"(a+)+\\1", true, M::Tree, M::Tree, M::Tree},
        {"[+-]?\\d+(\\.\\d+)?", false, M::Tree, M::Tree, M::Tree},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex;
        regex.SetShortcuts(row.shortcuts);
        regex.Compile(row.pattern, static_cast<int32_t>(std::strlen(row.pattern)), 0);
        const SearchPlan& plan = Inside(regex).Plan();
        EXPECT_EQ(plan.search, row.search);
        EXPECT_EQ(plan.limitedSearch, row.limitedSearch);
        EXPECT_EQ(plan.attempt, row.attempt);
    }
}

TEST(AnchoredMatchTest, TriesOnlyTheStartGiven) {
    const Regex regex("b+");
    MatchContext context;
    const std::string subject = "abbc";
    EXPECT_EQ(ElementsOf(regex.MatchAt(subject, 0, &context)), std::vector<int32_t>{});
    EXPECT_EQ(context.position, 0);
    EXPECT_EQ(context.lastMatchEnd, 0);
    EXPECT_EQ(ElementsOf(regex.MatchAt(subject, 1, &context)), (std::vector<int32_t>{1, 0, 1, 3}));
    EXPECT_EQ(context.position, 3);
    EXPECT_EQ(context.lastMatchEnd, 3);
    EXPECT_EQ(regex.MatchAt(subject, 5, &context).Count(), 0);  // past the end
    EXPECT_EQ(ElementsOf(Regex("a").MatchAt(subject, -1)), (std::vector<int32_t>{1, 0, 0, 1}));
    EXPECT_EQ(Regex().MatchAt(subject, 0).Count(), 0);  // no tree
    int32_t spans[2] = {-7, -7};
    EXPECT_FALSE(Regex().MatchAtSpans(subject.data(), 4, 0, context, spans, 2));
    EXPECT_FALSE(regex.MatchAtSpans(subject.data(), 4, 5, context, spans, 2));  // past the end
    EXPECT_EQ(spans[0], -7);
    EXPECT_TRUE(regex.MatchAtSpans(subject.data(), 4, 1, context, spans, 2));
    EXPECT_EQ(spans[0], 1);
    EXPECT_EQ(spans[1], 3);
    // Without a context: a negative start is 0 (the end, right to left), past the end nothing.
    const Regex number("[+-]?\\d+");
    ASSERT_TRUE(Inside(number).GetOnePassMatcher().Active());
    for (const Regex* pattern : {&regex, &number}) {
        int32_t alone[2] = {-7, -7};
        EXPECT_FALSE(pattern->MatchAtSpans(subject.data(), 4, 5, alone, 2));
        EXPECT_FALSE(pattern->MatchAtSpans(nullptr, 4, 0, alone, 2));
        EXPECT_EQ(alone[0], -7);
    }
    int32_t alone[2] = {-7, -7};
    EXPECT_FALSE(Regex().MatchAtSpans(subject.data(), 4, 0, alone, 2));
    EXPECT_TRUE(number.MatchAtSpans("12x", 3, -1, alone, 2));
    EXPECT_EQ(alone[1], 2);
    EXPECT_TRUE(Regex("b+", RightToLeft).MatchAtSpans(subject.data(), 3, -1, alone, 2));
    EXPECT_EQ(alone[0], 1);
    EXPECT_EQ(alone[1], 3);
    // \G holds at the start given.
    EXPECT_EQ(ElementsOf(Regex("\\Gb", Global).MatchAt(subject, 2)),
              (std::vector<int32_t>{1, 0, 2, 3}));
    // Right to left, the match ends at the start given.
    const Regex backwards("b+", RightToLeft);
    EXPECT_EQ(ElementsOf(backwards.MatchAt(subject, 3)), (std::vector<int32_t>{1, 0, 1, 3}));
    EXPECT_EQ(backwards.MatchAt(subject, 4).Count(), 0);
}

// The attempt without a context ends where the one with a context ends, and fails where it
// fails: at a match that ends before a point with no digit after it, at the end of the
// subject, and at a start where no match begins. The one-pass walk serves the number pattern;
// the tree, through the thread's own context, serves a pattern the walk does not take.
TEST(AnchoredMatchTest, TheAttemptWithoutAContextEndsWhereTheMatchEnds) {
    const Regex number("[+-]?\\d+(\\.\\d+)?");
    ASSERT_TRUE(Inside(number).GetOnePassMatcher().Active());
    const std::string subject = "x-12.5y12.z+7";
    const auto length = static_cast<int32_t>(subject.size());
    MatchContext context;
    for (int32_t start = 0; start <= length; ++start) {
        SCOPED_TRACE(start);
        int32_t spans[2] = {-7, -7};
        int32_t alone[2] = {-7, -7};
        const bool expected = number.MatchAtSpans(subject.data(), length, start, context, spans, 2);
        EXPECT_EQ(number.MatchAtSpans(subject.data(), length, start, alone, 2), expected);
        EXPECT_EQ(alone[1], spans[1]);
    }
    int32_t spans[2] = {-7, -7};
    EXPECT_TRUE(number.MatchAtSpans(subject.data(), length, 1, spans, 2));
    EXPECT_EQ(spans[1], 6);  // -12.5
    EXPECT_TRUE(number.MatchAtSpans(subject.data(), length, 7, spans, 2));
    EXPECT_EQ(spans[1], 9);  // 12, the point without a digit after it left out
    EXPECT_FALSE(number.MatchAtSpans(subject.data(), length, 0, spans, 2));
    EXPECT_TRUE(number.MatchAtSpans(subject.data(), length, 11, spans, 2));
    EXPECT_EQ(spans[1], length);  // +7 at the end
    spans[1] = -7;
    EXPECT_FALSE(number.MatchAtSpans(subject.data(), length, length + 1, spans, 2));
    // A negative start is 0, where no number begins; a failed attempt leaves the spans alone.
    EXPECT_FALSE(number.MatchAtSpans(subject.data(), length, -1, spans, 2));
    EXPECT_EQ(spans[1], -7);
    Regex treeOnly;
    treeOnly.SetShortcuts(false);
    treeOnly.Compile("\\d+", 3, 0);
    EXPECT_FALSE(Inside(treeOnly).GetOnePassMatcher().Active());
    EXPECT_FALSE(treeOnly.MatchAtSpans(subject.data(), length, 0, spans, 2));
    EXPECT_EQ(spans[1], -7);  // left alone
    EXPECT_TRUE(treeOnly.MatchAtSpans(subject.data(), length, 2, spans, 2));
    EXPECT_EQ(spans[0], 2);
    EXPECT_EQ(spans[1], 4);
}

TEST(AnchoredMatchTest, KeepsTheBudgetAndTheMemoryLimit) {
    // As in budget_test.cpp: the b stands after a byte that ends the run of a's, and the lazy
    // form needs about 2^40 steps at the first start alone.
    const Regex regex("(a+?)+?b");
    const std::string subject = std::string(40, 'a') + "cb";
    MatchContext context;
    context.stepBudget = 100000;
    context.memoization = MatchContext::Memoization::Never;
    EXPECT_EQ(regex.MatchAt(subject, 0, &context).Count(), 0);
    EXPECT_TRUE(context.budgetExhausted);
    int32_t spans[2] = {-7, -7};
    EXPECT_FALSE(regex.MatchAtSpans(subject.data(), static_cast<int32_t>(subject.size()), 0,
                                    context, spans, 2));
    EXPECT_TRUE(context.budgetExhausted);
    context.stepBudget = 0;
    context.memoization = MatchContext::Memoization::Auto;
    EXPECT_EQ(Regex("(a+)+b").MatchAt(subject, 0, &context).Count(), 0);  // linear with the memo
    EXPECT_FALSE(context.budgetExhausted);

    const Regex pairs("(?:ab)+c|x");
    MatchContext limited;
    limited.memoryLimit = 64;
    std::string many;
    for (int k = 0; k < 100; ++k) many += "ab";
    EXPECT_EQ(pairs.MatchAt(many + "c", 0, &limited).Count(), 4);  // one-pass: no stacks
    const Regex tree("(?:ab)+?c");                                 // lazy: the tree's stacks
    EXPECT_EQ(tree.MatchAt(many + "c", 0, &limited).Count(), 0);
    EXPECT_TRUE(limited.memoryExhausted);
    // A budget that does not run out changes nothing, whichever matcher serves the pattern.
    for (const char* pattern : {"[+-]?\\d+(\\.\\d+)?", "\\d+\\d", "\\w+", "(a|ab)(c|bcd)"}) {
        SCOPED_TRACE(pattern);
        const Regex shortcut(pattern);
        MatchContext budgeted;
        budgeted.stepBudget = 1000000;
        for (const char* text : {"-12.5", "123", "abcd", "x"}) {
            const MatchResult unbudgeted = shortcut.MatchAt(text, 0);
            EXPECT_EQ(ElementsOf(shortcut.MatchAt(text, 0, &budgeted)), ElementsOf(unbudgeted));
            EXPECT_FALSE(budgeted.budgetExhausted);
            int32_t found[4] = {-7, -7, -7, -7};
            const auto length = static_cast<int32_t>(std::string(text).size());
            EXPECT_EQ(shortcut.MatchAtSpans(text, length, 0, budgeted, found, 4),
                      unbudgeted.Count() > 0);
            if (unbudgeted.Count() > 0) {
                for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(found[k], unbudgeted.ValueAt(2 + k, -1));
            }
            EXPECT_FALSE(budgeted.budgetExhausted);
        }
    }
}

// Small patterns over a, b, c, 1 and blanks, made mostly of what the one-pass matcher takes,
// with a few pieces that keep a pattern from it.
class OnePassGenerator {
  public:
    explicit OnePassGenerator(uint32_t seed) : random(seed) {}

    std::string Pattern(int depth = 0) {
        std::string out = Branch(depth);
        while (Roll(5) == 0) out += "|" + Branch(depth);
        return out;
    }
    std::string Subject() {
        static const char kBytes[] = "aabbc1 1\n";
        std::string text;
        const int length = Roll(10);
        for (int k = 0; k < length; ++k) text += kBytes[Roll(sizeof kBytes - 1)];
        return text;
    }

  private:
    int Roll(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    std::string Branch(int depth) {
        std::string out;
        for (int k = 1 + Roll(4); k > 0; --k) out += Piece(depth);
        return out;
    }
    std::string Piece(int depth) {
        static const char* const kCounts[] = {"",  "",    "",      "?",     "*",  "+",
                                              "+", "{2}", "{1,3}", "{0,2}", "??", "*+"};
        const char* count = kCounts[Roll(sizeof kCounts / sizeof *kCounts)];  // drawn first
        return Atom(depth) + count;
    }
    std::string Atom(int depth) {
        static const char* const kAtoms[] = {"a",   "b", "c",   "ab",    "[ab]",  "[^a]",
                                             "\\d", "1", " ",   "\\w",   "(?i)A", "\\b",
                                             "^",   "$", "\\B", "(?m)$", "(?=a)", "\\s"};
        const int choice = Roll(depth < 2 ? 22 : 18);
        if (choice < 18) return kAtoms[choice];
        if (choice < 20) return "(" + Pattern(depth + 1) + ")";
        return "(?:" + Pattern(depth + 1) + ")";
    }

    std::mt19937 random;
};

// The anchored attempt with shortcuts against the tree with shortcuts off, and against a
// search of \G(?:pattern) from the same start (which can only match there).
TEST(OnePassTest, GeneratedPatternsMatchAsTheTree) {
    OnePassGenerator generator(20261222);
    MatchContext fast;
    MatchContext plainContext;
    static const int32_t kFlags[] = {0, IgnoreCase, MultiLine, SingleLine};
    int qualifying = 0;
    int missing = 0;
    for (int round = 0; round < 12000; ++round) {
        const std::string pattern = generator.Pattern();
        const int32_t flags = kFlags[round % 4];
        Regex shortcut;
        shortcut.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        const Regex plain = testing::PlainRegex(pattern, flags);
        const Regex searched = testing::PlainRegex("\\G(?:" + pattern + ")", flags | Global);
        (Inside(shortcut).GetOnePassMatcher().Active() ? qualifying : missing) += 1;
        for (int s = 0; s < 4; ++s) {
            const std::string subject = generator.Subject();
            const auto length = static_cast<int32_t>(subject.size());
            for (int32_t start = 0; start <= length; ++start) {
                SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" +
                             subject + "\" at " + std::to_string(start));
                const MatchResult expected = plain.MatchAt(subject, start, &plainContext);
                ASSERT_EQ(ElementsOf(shortcut.MatchAt(subject, start, &fast)),
                          ElementsOf(expected));
                ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
                ASSERT_EQ(fast.position, plainContext.position);
                // The spans alone: those of the result, -1 past the pattern's groups (an odd
                // count ends with an entry), nothing written without a match; one round in seven
                // the whole match only, which the walk finds without keeping spans.
                const int32_t spanCount =
                    round % 7 == 6 ? 2 : 2 * shortcut.GroupCount() + 2 + round % 3;
                std::vector<int32_t> spans(static_cast<size_t>(spanCount), -7);
                const bool matched = shortcut.MatchAtSpans(subject.data(), length, start, fast,
                                                           spans.data(), spanCount);
                ASSERT_EQ(matched, expected.Count() > 0);
                for (int32_t k = 0; k < spanCount; ++k) {
                    ASSERT_EQ(spans[static_cast<size_t>(k)],
                              matched ? expected.ValueAt(2 + k, -1) : -7)
                        << "span " << k;
                }
                ASSERT_EQ(fast.lastMatchEnd, plainContext.lastMatchEnd);
                ASSERT_EQ(fast.position, plainContext.position);
                // Without a context: the same spans, one-pass or not.
                std::vector<int32_t> alone(static_cast<size_t>(spanCount), -7);
                ASSERT_EQ(
                    shortcut.MatchAtSpans(subject.data(), length, start, alone.data(), spanCount),
                    matched);
                ASSERT_EQ(alone, spans);
                const MatchResult found = searched.Match(subject.data(), length, start);
                ASSERT_EQ(found.ValueAt(2, -1), expected.ValueAt(2, -1));
                ASSERT_EQ(found.ValueAt(3, -1), expected.ValueAt(3, -1));
                // And the search from the same start.
                ASSERT_EQ(ElementsOf(shortcut.Match(subject.data(), length, start, &fast)),
                          ElementsOf(plain.Match(subject.data(), length, start, &plainContext)));
            }
        }
    }
    // Both kinds came up often enough to mean something.
    EXPECT_GT(qualifying, 1500);
    EXPECT_GT(missing, 3000);
}

// Patterns that the one-pass matcher qualifies for, searched over a long run where every start
// fails after reading to the run's end: the search (by the one-pass matcher, which skips the
// starts a failure rules out as the sequence matcher does) finds the tree's first match.
TEST(OnePassTest, SearchesOverLongRunsFindWhatTheTreeFinds) {
    std::string run;
    for (int k = 0; k < 20000; ++k) run += "ab";
    const std::string endings[] = {"", "c", "abc", "aac", "x1", "1x"};
    for (const char* pattern : {"a[ab]*c", "[ab]+c", "b[ab]{2,}c", "\\d+x", "a[ab]*\\d"}) {
        const Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        ASSERT_TRUE(Inside(shortcut).GetOnePassMatcher().Active()) << pattern;
        ASSERT_TRUE(Inside(shortcut).GetSequenceMatcher().Active()) << pattern;
        for (const std::string& ending : endings) {
            // A leading "c1x" holds every byte that a required-literal check could ask for.
            const std::string text = "c1x" + run + ending;
            SCOPED_TRACE(std::string(pattern) + " with ending \"" + ending + "\"");
            const auto length = static_cast<int32_t>(text.size());
            for (const int32_t start : {0, 3, 4}) {
                EXPECT_EQ(ElementsOf(shortcut.Match(text.data(), length, start)),
                          ElementsOf(plain.Match(text.data(), length, start)));
            }
        }
    }
}

// A one-pass search whose attempts read the same bytes again and again, with no start that a
// failure rules out: once they have read many times the subject's length, the tree goes on
// (and, backtracking much, makes its memo table), with the tree's result.
TEST(OnePassTest, SearchesThatReadTooMuchGoOverToTheTree) {
    std::string text;
    while (text.size() < 20000) text += "ab";
    text += "axc";
    // Patterns whose start filter cannot pass over the starts before the x (the c of (a|b)*c
    // would be found, and every start before the x ruled out).
    for (const char* pattern : {"(a|b)*[cd]", "(?:ab|cd)*x"}) {
        const Regex shortcut(pattern);
        const Regex plain = testing::PlainRegex(pattern, 0);
        ASSERT_TRUE(Inside(shortcut).GetOnePassMatcher().Active()) << pattern;
        SCOPED_TRACE(pattern);
        MatchContext context;
        const auto length = static_cast<int32_t>(text.size());
        EXPECT_EQ(ElementsOf(shortcut.Match(text.data(), length, 0, &context)),
                  ElementsOf(plain.Match(text.data(), length, 0)));
        EXPECT_GT(context.memoBits.Capacity(), 0);
    }
}

// Patterns one step from qualifying: the same shapes with a second way on for one byte. They
// go to the other matchers and the tree, with the same results.
TEST(OnePassTest, PatternsThatJustMissFindTheSameMatches) {
    struct Row {
        const char* qualifying;
        const char* missing;
    };
    const Row rows[] = {
        {"[+-]?\\d+(\\.\\d+)?", "[+-]?\\d+(\\.?\\d+)?"},
        {"(a|b)c", "(a|ab)c"},
        {"a+b", "a+a"},
        {"(?:ab)*c", "(?:ab)*a"},
        {"\\w+ \\d", "\\w+\\d"},
        {"x(y|z)?w", "x(y|z)?y"},
    };
    const char* const subjects[] = {"",      "a",     "ab",   "abc", "aab", "ababc", "abab",
                                    "-12.5", "1.2.3", "w1 2", "xyw", "xyy", "xzy",   "a c"};
    for (const Row& row : rows) {
        for (const char* pattern : {row.qualifying, row.missing}) {
            const Regex shortcut(pattern);
            const Regex plain = testing::PlainRegex(pattern, 0);
            EXPECT_EQ(Inside(shortcut).GetOnePassMatcher().Active(), pattern == row.qualifying)
                << pattern;
            for (const std::string subject : subjects) {
                for (int32_t start = 0; start <= static_cast<int32_t>(subject.size()); ++start) {
                    SCOPED_TRACE(std::string(pattern) + " on \"" + subject + "\" at " +
                                 std::to_string(start));
                    EXPECT_EQ(ElementsOf(shortcut.MatchAt(subject, start)),
                              ElementsOf(plain.MatchAt(subject, start)));
                }
            }
        }
    }
}

}  // namespace
}  // namespace vexora
