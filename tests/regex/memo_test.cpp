// Memoization of failed states: which patterns get the linear bound, that no result depends on
// the table, that the searches which used to backtrack for minutes now end with the right
// result, when the table is made, the bounded state of repetitions over one byte with groups,
// and the optional memory limit.
#include "regex/nodes/memo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "regex/search/compiled_regex.h"
#include "support/generated_cases.h"
#include "support/plain_regex.h"
#include "support/repeat_text.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::ElementsOf;
using testing::Repeat;

std::vector<int32_t> Search(const Regex& regex, const std::string& subject, MatchContext& context,
                            int32_t start = -1) {
    return ElementsOf(
        regex.Match(subject.data(), static_cast<int32_t>(subject.size()), start, &context));
}

// The rows of long subjects below have the same shapes on short subjects, where every path
// ends: there every path (shortcuts, table) gives the same result.
void ExpectEveryPathAgreesOnAShortSubject(const char* pattern, const std::string& subject,
                                          int32_t flags = 0) {
    const std::string shortSubject = (flags & RightToLeft) != 0
                                         ? subject.front() + subject.substr(subject.size() - 12)
                                         : subject.substr(0, 12) + subject.back();
    std::vector<testing::PathResult> paths =
        testing::SearchOnEveryPath(pattern, flags, shortSubject, -1);
    for (const testing::PathResult& path : paths) {
        SCOPED_TRACE(path.path);
        EXPECT_EQ(path.elements, paths[0].elements);
    }
}

// One search with the table forced on from the first step and one with it off, within 200,000
// steps each (the forced one with no budget when `budgetWithTable` is false); `ended` is false
// when either ran out of steps.
struct TableSearches {
    bool ended = false;
    std::vector<int32_t> with;
    std::vector<int32_t> without;
};

TableSearches SearchWithAndWithoutTable(const Regex& regex, const std::string& subject,
                                        int32_t start, bool budgetWithTable) {
    TableSearches out;
    MatchContext bare;
    bare.memoization = MatchContext::Memoization::Never;
    bare.stepBudget = 200000;
    out.without = Search(regex, subject, bare, start);
    MatchContext forced;
    forced.memoization = MatchContext::Memoization::Always;
    if (budgetWithTable) forced.stepBudget = 200000;
    out.with = Search(regex, subject, forced, start);
    out.ended = !bare.budgetExhausted && !forced.budgetExhausted;
    return out;
}

TEST(MemoTest, WhichPatternsAreLinear) {
    struct Row {
        std::string pattern;
        bool linear;
        bool linearWithoutShortcuts = linear;
    };
    const Row rows[] = {
        {"abc", true},
        {"a|b|c", true},
        {"(a+)+$", true},
        {"(a|a)*$", true},
        {"(\\w+\\s?)+$", true},
        {"(a*)*b", true},
        {"(x+x+)+y", true},
        {"((a+)+)+b", true},
        {"(.*a){12}", true},
        {"\\s*#?\\s*$", true},
        {"(?:a|b)*c", true},
        {"(?s)\\A(.)*Holmes", true},
        {"[+-]?\\d+(\\.\\d+)?", true},
        {"(?=ab)a", true},        // a look-ahead of fixed width
        {"(?:ab){2,5}c", true},   // bounded: no unbounded repetition inside
        {"(?:a?){999}", true},    // exact counts are modes of the key
        {"(a)\\1", false},        // a back-reference reads what a group holds
        {"(a)(?(1)b|c)", false},  // so does a condition on a group
        {"(a(?1)?b)", false},     // a recursion gives a group several continuations
        {"a*?b", true},           // a lazy repetition's state is where it ends
        {"(?:a|b)*?c", true},
        {"(?s)/\\*.*?\\*/", true},
        {"(?:a.*?b)*c", true},
        {"(?:a*?b)+?c", true},
        {"(?:a|b){2,5}?c", true},  // a bounded repetition's count is in the key inside it
        {"(?:a*?b){0,3}c", true},
        {"(?:(a|b)*c){0,3}", true},
        {"(?:(?:a|ab){1,4}b){2,9}", true},
        {"(?:(?:a|b)*c)?d", true},
        {"(?:a|a){30}b", true},  // each way of each iteration is a state: 60, not 2^30
        {"a?a??a?a??a?a??a?a??[bc]", true},
        // A possessive one over a child that holds no capture group records, for each
        // position an iteration begins at, where it ends, and its states too.
        {"(?:ab)*+c", true},
        {"(?:a(?:bc)*)*+d", true},
        {"(?:a|ab)++c", true},
        {"(?:(a)b)*+c", false},  // one that holds a capture group may run in full at every entry
        // One over a set (a shortcut) records the end of each run it counts, right to left
        // too.
        {"a*+b", true},
        {"(?<=a*+)b", true},
        // Inside a look-around or an atomic group a repetition may run in full at every entry,
        // unless its successes are recorded: where the group holds no capture group, each
        // state of a greedy repetition records where the group ends.
        {"(?>[ab]*)c", true},
        {"(?>a*)b", true},
        {"(?=(?:ab)*c)", true},
        {"(?>(?:ab)*)c", true},
        {"(?>(?:ab|a)*)c", true},
        {"(?=(?:(?:ab)*c)*d)", true},
        {"(?=(?:ab)*c)(?>(?:a|b)*)x", true},
        {"(?=((?:ab)*)c)", false},  // not where the group holds a capture group
        {"(?>(?:(a)|b)*)c", false},
        {"(?=a*?b)", true},  // and each state of a lazy one too
        {"(?=.*?x)y", true},
        {"(?<=(?:ab)+?x)y", true},
        {"(?=(a)*?b)", false},
        {"(?=(?:ab)*+c)", true},
        {"(?=(?:(a)b)*+c)", false},
        // There the successes of a tight loop over a set (a shortcut) are recorded as well,
        // captures or not, where the repetition ends.
        {"(?=(\\w*)!)", true, false},
        {"\\w+(?=\\s*=)", true},
        {"(?<!(\\d)*x)y", true},  // what a negative one captures is dropped
        {"(?!((?:ab)*)c)", true},
        {"(?=(?:a\\w*)*!)", false, true},  // not when greedy iterations stand around it there
        {"(?:a{999}){999}", false},        // a million states: no bound worth the name
        {"(?:(?:(?:a*b){20}c){20}d){20}", false},  // 8,000 modes around a*: past the key limit
        {Repeat("(?:", 7) + "a*" + Repeat(")*", 7), false},  // nested too deeply
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern.c_str());
        EXPECT_EQ(regex.IsLinearTime(), row.linear);
        const Regex plain = testing::PlainRegex(row.pattern, 0);
        EXPECT_EQ(plain.IsLinearTime(), row.linearWithoutShortcuts);
    }
    EXPECT_FALSE(Regex().IsLinearTime());  // no tree

    // The states grow with the pattern's size, not with its ways: each way of each of 30
    // counted iterations is one, and so is each piece of a chain of optional ones.
    EXPECT_LT(testing::PlainRegex("(?:a|ab){30}c", 0).MemoStates(), 200);
    EXPECT_LT(testing::PlainRegex(Repeat("a?a??", 20) + "[bc]", 0).MemoStates(), 200);
    EXPECT_GE(Regex("(?:a{999}){999}").MemoStates(), 999 * 999);
}

// The searches that backtrack exponentially or quadratically without the table, on subjects
// far too long for that, with the default context: each gives the result the search without
// the table gives on short subjects (checked there on every path).
TEST(MemoTest, CatastrophicPatternsEndWithTheirResult) {
    struct Row {
        const char* pattern;
        std::string subject;
        std::vector<int32_t> expected;
    };
    const int32_t n = 50000;
    std::string words;
    while (static_cast<int32_t>(words.size()) < n) words += "word ";
    std::string ab;
    while (static_cast<int32_t>(ab.size()) < n) ab += "ab";
    const Row rows[] = {
        {"(a+)+$", Repeat("a", n) + "!", {}},
        {"(a|a)*$", Repeat("a", n) + "!", {1, 1, n + 1, n + 1, -1, -1}},
        {"(\\w+\\s?)+$", words + "!", {}},
        {"(a*)*b", Repeat("a", n), {}},
        {"(x+x+)+y", Repeat("x", n), {}},
        {"(a|b|ab)*c", ab, {}},
        {"(.*a){12}", Repeat("a", n) + "!", {1, 1, 0, n, n - 1, n}},
        {"(.*a){12}x", Repeat("a", 11) + Repeat("b", n), {}},
        {"\\s*#?\\s*$", Repeat(" ", n) + "x", {1, 0, n + 1, n + 1}},
        {"((a+)+)+b", Repeat("a", n), {}},
        {"(?:a|b)*c", ab, {}},
        {"(.)*x", Repeat("y", n), {}},
        {"(a+)+$", Repeat("a", n), {1, 1, 0, n, 0, n}},
        // The byte every match needs occurs, but only past the point where each start fails:
        // the table, not the check for that byte, keeps the start loop linear.
        {"(a|b|ab)*c", ab + "xc", {1, 1, n + 1, n + 2, -1, -1}},
        {"(?:a|b)*c", ab + "xc", {1, 0, n + 1, n + 2}},
        {"(.)*x", Repeat("y", n) + "\nx", {1, 1, n + 1, n + 2, -1, -1}},
        // A back-reference elsewhere leaves the states inside a look-around that reads no
        // group memoized: their future is the rest of the look-around.
        {"(?=(?:x+x+)+y)(x)|\\1", Repeat("x", n), {}},
        {"(x)(?!(?:x+x+)+y)\\1", Repeat("x", n), {1, 1, 0, 2, 0, 1}},
        // So are the states before the first item that holds a group read later, and after
        // the last item that reads one: nothing after them reads a group set before them.
        {"(?:a*a*)+b(c)\\1", Repeat("a", n) + "bcd", {}},
        {"(?:a|b)*c(x)\\1", ab + "cxy", {}},
        {"(x)\\1(?:a*a*)+b", "xx" + Repeat("a", n), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        for (const bool shortcuts : {true, false}) {
            SCOPED_TRACE(shortcuts ? "shortcuts on" : "shortcuts off");
            Regex regex;
            regex.SetShortcuts(shortcuts);
            regex.Compile(row.pattern, static_cast<int32_t>(std::strlen(row.pattern)), 0);
            MatchContext context;
            EXPECT_EQ(Search(regex, row.subject, context), row.expected);
        }
        ExpectEveryPathAgreesOnAShortSubject(row.pattern, row.subject);
    }
}

// A lazy repetition over a set inside a repetition, entered before the table started, is
// memoized once it has: the growth of each iteration's no longer runs to the subject's end, so
// the steps (one per member taken) stay linear in the subject.
TEST(MemoTest, LazyRunsEnteredBeforeTheTableAreCutByIt) {
    const int32_t n = 20000;
    const std::string subject = "a" + Repeat("bz", n) + "x";
    for (const char* pattern : {"a(?:[^q]+?z)+$", "a([^q]+?z)+$", "a(?:(?:[^q]+?)z)+?$"}) {
        SCOPED_TRACE(pattern);
        const Regex regex(pattern);
        MatchContext context;
        context.stepBudget = 200 * static_cast<int64_t>(subject.size());
        EXPECT_EQ(Search(regex, subject, context), std::vector<int32_t>{});
        EXPECT_FALSE(context.budgetExhausted);
    }
}

// A possessive repetition over a set or one byte (a shortcut: without it, it iterates over its
// child) entered at every byte of a run counts the run once, so these end at once; on short
// subjects every path gives the same result.
TEST(MemoTest, PossessiveRunsAreCountedOnce) {
    struct Row {
        const char* pattern;
        std::string subject;
        std::vector<int32_t> expected;
        int32_t flags = 0;
    };
    const int32_t n = 200000;
    const Row rows[] = {
        {"(\\w++|a)*$", Repeat("a", n) + "!", {1, 1, n + 1, n + 1, -1, -1}},
        // Behind a greedy run that gives back byte by byte, each entry is one byte before the
        // last: the run from there goes on into the one known.
        {"x.+.++y", "x" + Repeat("a", n), {}},
        {"x.+?.++y", "x" + Repeat("a", n), {}},
        // Right to left as well.
        {"^(\\w++|a)*", "!" + Repeat("a", n), {1, 1, 0, 0, -1, -1}, RightToLeft},
        {"!(?:x|[ab]++)*", "!" + Repeat("ab", n / 2) + "x", {1, 0, 0, n + 2}, RightToLeft},
        {"(a++|a)*$", Repeat("a", n) + "!", {1, 1, n + 1, n + 1, -1, -1}},
        {"(?:[ab]++)*$", Repeat("ab", n / 2) + "!", {1, 0, n + 1, n + 1}},
        {"(?:a|[ab]++c)*$", Repeat("ab", n / 2) + "!", {1, 0, n + 1, n + 1}},
        {"(?:x|[ab]++)*!", "x" + Repeat("ab", n / 2) + "!", {1, 0, 0, n + 2}},
        {"(?:[ab]++b|c)*d", Repeat("ab", n / 2) + "d", {1, 0, n, n + 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern, row.flags);
        EXPECT_TRUE(regex.IsLinearTime());
        MatchContext context;
        EXPECT_EQ(Search(regex, row.subject, context), row.expected);
        MatchContext forced;  // the table, and the run ends in it, from the first step
        forced.memoization = MatchContext::Memoization::Always;
        EXPECT_EQ(Search(regex, row.subject, forced), row.expected);
        ExpectEveryPathAgreesOnAShortSubject(row.pattern, row.subject, row.flags);
    }
    // A run's end recorded in one search says nothing of the next one's subject.
    const Regex regex("(?:x|[ab]++)*z");
    MatchContext context;
    context.memoization = MatchContext::Memoization::Always;
    EXPECT_EQ(Search(regex, "aaaaaz", context), (std::vector<int32_t>{1, 0, 0, 6}));
    EXPECT_EQ(Search(regex, "ab!aaz", context), (std::vector<int32_t>{1, 0, 3, 6}));
}

// A greedy repetition over a set inside a look-around or an atomic group goes at once to where
// the group succeeded from a position it passed before: the results stay those of the plain
// search, on long subjects where each start succeeds and on short ones on every path.
TEST(MemoTest, RecordedSuccessesInsideLookArounds) {
    struct Row {
        const char* pattern;
        std::string subject;
    };
    const Row rows[] = {
        {"\\w(?=\\w*!)", Repeat("a", 200) + "!" + Repeat("b", 200)},
        {"(?:a(?=[ab]*b))+c", Repeat("a", 150) + "b" + Repeat("a", 150) + "c"},
        {"(?<=\\d*x)\\d", "x" + Repeat("1", 300)},
        {"(\\w)(?!\\w*=)", Repeat("word ", 60) + "k=v"},
        {"(?=(\\w*)!)\\w", Repeat("a", 200) + "!"},
        // Other repetitions record where the group ends.
        {"(?=(?:ab)*c)\\w", Repeat("ab", 150) + "c"},
        {"(?>(?:ab|a)*)c", Repeat("ab", 100) + "ac" + Repeat("ab", 50)},
        {"(?<=x(?:ba)*)a", "x" + Repeat("ba", 150)},
        {"(?!(?:(?:ab)+a)*c)\\w", Repeat("aba", 100) + "c"},
        {"(?=(?:ab)*?c)\\w", Repeat("ab", 150) + "c"},
        {"(?<=x.*?)y", "x" + Repeat("ab", 150) + "y"},
        // So does a possessive repetition over no set, where it ends.
        {"(?:ab|a)*+[cd]x", Repeat("ab", 150) + "cdx"},
        {"(?=(?:ba|a)++c)\\w", Repeat("ba", 150) + "c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern);
        EXPECT_TRUE(regex.IsLinearTime());
        const Regex plain = testing::PlainRegex(row.pattern, 0);
        MatchContext forced;
        forced.memoization = MatchContext::Memoization::Always;
        MatchContext bare;
        bare.memoization = MatchContext::Memoization::Never;
        for (int32_t start = 0; start < static_cast<int32_t>(row.subject.size()); start += 17) {
            const std::vector<int32_t> expected = Search(plain, row.subject, bare, start);
            EXPECT_EQ(Search(regex, row.subject, forced, start), expected) << "from " << start;
            EXPECT_EQ(Search(plain, row.subject, forced, start), expected) << "from " << start;
        }
    }
}

// Patterns made of random constructs over random subjects, searched with the table forced on
// from the first step and with it off, with and without shortcuts: the same results. The
// generator is a fixed linear congruential one, so every run sees the same cases.
constexpr const char* kMemoPieces[] = {
    "a",     "b",    "ab",     ".",    "[ab]",    "\\w", "\\s",  "$",   "^",   "\\b",
    "|",     "|",    "*",      "*",    "+",       "+",   "?",    "*?",  "*+",  "{2}",
    "{1,3}", "{2,}", "(",      "(",    ")",       ")",   "(?:",  "(?:", "(?=", "(?!",
    "(?<=",  "(?>",  "(a|ab)", "(a*)", "(?:a|b)", "(.)", "(?i)", "\\G", "\\1",
};
constexpr int32_t kMemoFlags[] = {0, 0, 0, IgnoreCase, MultiLine, RightToLeft, Global};

testing::GeneratedCases MemoCases() {
    return testing::GeneratedCases(20261222, {kMemoPieces, 9, "aaabbA \n", 16, kMemoFlags});
}

TEST(MemoTest, GeneratedPatternsGiveTheSameResultWithAndWithoutTheTable) {
    testing::GeneratedCases generator = MemoCases();
    int compared = 0;
    int memoized = 0;
    const int total = 6000;
    for (int k = 0; k < total; ++k) {
        const std::string pattern = generator.Pattern();
        const std::string subject = generator.Subject();
        const int32_t flags = generator.Flags();
        SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                     "\"");
        for (const bool shortcuts : {true, false}) {
            Regex regex;
            regex.SetShortcuts(shortcuts);
            regex.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
            if (Inside(regex).MemoKeys() > 0) ++memoized;
            for (const int32_t start : {-1, 0, 3}) {
                const TableSearches searches =
                    SearchWithAndWithoutTable(regex, subject, start, !regex.IsLinearTime());
                if (!searches.ended) continue;
                ++compared;
                EXPECT_EQ(searches.with, searches.without);
            }
        }
    }
    // Nearly every case is compared, and most patterns have memoized repetitions.
    EXPECT_GT(compared, total * 6 * 99 / 100);
    EXPECT_GT(memoized, total / 2);
}

// A greedy repetition that has gone back into an iteration does not grow again after it. A
// failed state inside an iteration whose tries made the search go back into the iterations
// around it must, when passed over, leave them as going back would have: else the repetition
// around grows again where the plain search does not, and finds a match it does not find.
TEST(MemoTest, PassingOverAFailureKeepsTheRepetitionsAroundItFromGrowingAgain) {
    struct Row {
        const char* pattern;
        std::string subject;
        std::vector<int32_t> expected;
    };
    const Row rows[] = {
        {"(?:(?:a+[bc])*a)*b", "acaaba", {1, 0, 3, 5}},
        {"(?:(?:(?:[ab])+c)*a)*c", "baacaacabbac", {1, 0, 2, 4}},
        {"(?:(?:[ab][bc][bc])*[bc])*c", "aaaaaabbcabbc", {1, 0, 7, 9}},
        {"(?:(?:(?:(?:a[bc])?[bc])*[ab]a)*[bc])*c", "abccaaabcaac", {1, 0, 1, 3}},
        // The modes of a bounded repetition around others multiply their strides; one inside
        // a lazy repetition is keyed by its mode.
        {"(?:(?:(?:[ab])*[bc])+a){2,}[ab]", "cbbacbabbaa", {1, 0, 0, 11}},
        {"(?:a*b){2,3}?c", "bbbbc", {1, 0, 1, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(row.pattern, 0, row.subject, -1)) {
            SCOPED_TRACE(path.path);
            EXPECT_EQ(path.elements, row.expected);
        }
    }
}

// Nested repetitions of sequences that end in a set, the shapes where a passed-over failure
// can let a repetition grow again; and the same shapes with lazy, counted and optional
// repetitions and with alternations, look-arounds, anchors and groups among the items. Each is
// searched with the table forced on and off.
class NestedShapes {
  public:
    // Each group may stand inside one of `wrapperKinds` (the openings of look-arounds and
    // atomic groups), when there are any.
    NestedShapes(uint64_t seed, std::span<const char* const> pieceKinds,
                 std::span<const char* const> countKinds,
                 std::span<const char* const> wrapperKinds = {})
        : generator(seed, {kPieces, 1, "aabc", 14, kFlags}),
          items(pieceKinds),
          counts(countKinds),
          wrappers(wrapperKinds) {}
    // The last byte is drawn first, as the generator always drew it, whatever order a compiler
    // gives the operands of a +.
    std::string Pattern() {
        const char* last = generator.Next(2) != 0 ? "b" : "c";
        return Group(0) + last;
    }
    std::string Subject() { return generator.Subject(); }
    int32_t Flags() { return generator.Flags(); }

  private:
    static constexpr const char* kPieces[] = {"a"};
    static constexpr int32_t kFlags[] = {0, 0, RightToLeft};
    std::string Group(int depth) {
        std::string out = "(?:";
        const uint32_t parts = 1 + generator.Next(2);
        for (uint32_t k = 0; k < parts; ++k) {
            out += depth < 3 && generator.Next(2) != 0
                       ? Group(depth + 1)
                       : items[generator.Next(static_cast<uint32_t>(items.size()))];
        }
        out += generator.Next(3) != 0 ? "[bc])" : "a)";
        out += counts[generator.Next(static_cast<uint32_t>(counts.size()))];
        if (!wrappers.empty() && generator.Next(2) != 0)
            out = wrappers[generator.Next(static_cast<uint32_t>(wrappers.size()))] + out + ")";
        return out;
    }
    testing::GeneratedCases generator;
    std::span<const char* const> items;
    std::span<const char* const> counts;
    std::span<const char* const> wrappers;
};

TEST(MemoTest, NestedRepetitionsGiveTheSameResultWithAndWithoutTheTable) {
    static const char* const kPlainItems[] = {"a", "b", "a", "[ab]", "[bc]", "c"};
    static const char* const kMixedItems[] = {"a", "b",     ".",   "[ab]", "(a|ab)",
                                              "c", "(?=a)", "\\b", "(.)",  "(?<!b)"};
    static const char* const kGreedy[] = {"*", "+", "*", "+", "*", "?", "{1,3}", "*?"};
    static const char* const kLazy[] = {"*?", "+?", "*", "+", "*?", "??", "{1,3}?", "{2,}?", "?"};
    static const char* const kCounted[] = {"{0,3}", "{1,3}?", "{2,4}", "{0,2}?", "?",
                                           "??",    "*",      "{2}",   "+?"};
    static const char* const kLookItems[] = {
        "a",           "[ab]",      "(?=[ab]*c)",  "(?![ab]*b)", "(?>[bc]*)",
        "(?<=[bc]*a)", "(?=a*(b))", "(?<![ab]+c)", "b",          "\\1"};
    // Look-arounds and atomic groups around nested repetitions, whose states record where
    // the group ends where it holds no capture group.
    static const char* const kOneWay[] = {"(?=", "(?!", "(?>", "(?<=", "(?<!", "(?>"};
    static const char* const kPossessive[] = {"*+", "++", "*", "+", "{1,3}+", "?+", "{2,}+"};
    static const char* const kGroupItems[] = {"a", "b", "[ab]", "(a)", "[bc]", "c", "(?:ab|a)"};
    struct Kind {
        const char* name;
        std::span<const char* const> items;
        std::span<const char* const> counts;
        std::span<const char* const> wrappers = {};
    };
    const Kind kinds[] = {
        {"greedy", kPlainItems, kGreedy},
        {"lazy", kMixedItems, kLazy},
        {"counted and optional", kMixedItems, kCounted},
        {"look-arounds over runs", kLookItems, kGreedy},
        {"one-way groups over repetitions", kPlainItems, kGreedy, kOneWay},
        {"one-way groups with captures", kGroupItems, kGreedy, kOneWay},
        {"one-way groups over lazy repetitions", kPlainItems, kLazy, kOneWay},
        {"possessive repetitions", kGroupItems, kPossessive},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        NestedShapes shapes(20270103, kind.items, kind.counts, kind.wrappers);
        int compared = 0;
        const int total = 12000;
        for (int k = 0; k < total; ++k) {
            const std::string pattern = shapes.Pattern();
            const std::string subject = shapes.Subject();
            const int32_t flags = shapes.Flags();
            for (const bool shortcuts : {true, false}) {
                Regex regex;
                regex.SetShortcuts(shortcuts);
                regex.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
                const TableSearches searches = SearchWithAndWithoutTable(regex, subject, -1, true);
                if (!searches.ended) continue;
                ++compared;
                if (searches.with != searches.without) {
                    ADD_FAILURE() << "/" << pattern << "/ flags " << flags << " on \"" << subject
                                  << "\"" << (shortcuts ? "" : ", shortcuts off");
                }
            }
        }
        EXPECT_GT(compared, total * 2 * 99 / 100);
    }
}

// The searches of a FindAll walk after the first go on with the table of the search before:
// every match is the one that independent searches without the table find, for generated
// patterns (\G with the Global flag, which reads where a search starts, included), and a
// walk whose every search scans the rest of the subject stays linear in steps.
TEST(MemoTest, AWalkKeepsItsTableFromSearchToSearch) {
    testing::GeneratedCases generator = MemoCases();
    int compared = 0;
    const int total = 3000;
    for (int k = 0; k < total; ++k) {
        const std::string pattern = generator.Pattern();
        const std::string subject = generator.Subject() + generator.Subject();
        const int32_t flags = generator.Flags();
        const Regex regex(pattern.c_str(), flags);
        MatchContext carried;
        carried.memoization = MatchContext::Memoization::Always;
        carried.stepBudget = 200000;
        std::vector<int32_t> walked;
        for (const Match& match : regex.FindAll(subject, carried)) {
            walked.push_back(static_cast<int32_t>(match.Start()));
            walked.push_back(static_cast<int32_t>(match.End() - match.Start()));
        }
        if (carried.budgetExhausted) continue;
        // The same walk with a fresh context for every search and no table.
        std::vector<int32_t> alone;
        const bool backwards = (flags & RightToLeft) != 0;
        for (int32_t next = backwards ? static_cast<int32_t>(subject.size()) : 0;;) {
            MatchContext bare;
            bare.memoization = MatchContext::Memoization::Never;
            bare.stepBudget = 200000;
            const std::vector<int32_t> found = Search(regex, subject, bare, next);
            if (found.empty() || bare.budgetExhausted) break;
            const int32_t start = found[2];
            const int32_t end = found[3];
            alone.push_back(start);
            alone.push_back(end - start);
            next = backwards ? (start < end ? start : start - 1) : (end > start ? end : end + 1);
            if (next < 0 || next > static_cast<int32_t>(subject.size())) break;
        }
        ++compared;
        EXPECT_EQ(walked, alone) << "/" << pattern << "/ flags " << flags << " on \"" << subject
                                 << "\"";
    }
    EXPECT_GT(compared, total * 9 / 10);

    // Each search scans the rest of the subject in the look-ahead, which no single search
    // does often enough to start the table; the walk's searches together do, and those after
    // it find the run's end recorded.
    const Regex scans("(?!(?:a|b)+c)b");
    MatchContext context;
    const std::string run = Repeat("ab", 20000);
    int64_t matches = 0;
    for (const Match& match : scans.FindAll(run, context)) {
        EXPECT_EQ(match.Start(), static_cast<size_t>(2 * matches + 1));
        ++matches;
    }
    EXPECT_EQ(matches, 20000);
    EXPECT_EQ(context.memoState, MatchContext::kMemoActive);
    // A search of its own starts afresh.
    EXPECT_EQ(Search(scans, run, context, 7), (std::vector<int32_t>{1, 0, 7, 8}));
    EXPECT_EQ(context.memoState, MatchContext::kMemoPending);
}

TEST(MemoTest, TableIsMadeOnlyWhenASearchBacktracksMuch) {
    const Regex regex("(a|b)*c");
    const std::string ordinary = "xxabababcxx";
    MatchContext context;
    EXPECT_EQ(Search(regex, ordinary, context), (std::vector<int32_t>{1, 1, 2, 9, 7, 8}));
    EXPECT_EQ(context.memoBits.Capacity(), 0);  // an ordinary search pays nothing

    // Every start reaches the first c that every match needs, and no digit follows it, so
    // each start backtracks over the rest of the subject.
    const Regex digit("(a|b)*c\\d");
    std::string ab;
    while (ab.size() < 20000) ab += "ab";
    ab += "cxc1";
    const std::vector<int32_t> last = {1, 1, 20002, 20004, -1, -1};
    EXPECT_EQ(Search(digit, ab, context), last);
    EXPECT_GT(context.memoBits.Capacity(), 0);  // a quadratic one starts the table

    MatchContext never;
    never.memoization = MatchContext::Memoization::Never;
    never.stepBudget = 1000000;
    EXPECT_EQ(Search(digit, ab, never), std::vector<int32_t>{});
    EXPECT_TRUE(never.budgetExhausted);  // without it, the same search runs out of steps
    EXPECT_EQ(never.memoBits.Capacity(), 0);

    MatchContext always;
    always.memoization = MatchContext::Memoization::Always;
    EXPECT_EQ(Search(regex, ordinary, always), (std::vector<int32_t>{1, 1, 2, 9, 7, 8}));
    EXPECT_GT(always.memoBits.Capacity(), 0);
}

TEST(MemoTest, TableBeyondItsBoundIsLeftOff) {
    MatchContext context;
    context.memoKeys = 17;
    context.length = 1 << 30;  // 17 rows of 2^30 bits: more than twice the subject in bytes
    context.memoState = MatchContext::kMemoPending;
    EXPECT_FALSE(StartMemo(context));
    EXPECT_EQ(context.memoState, MatchContext::kMemoOff);
    EXPECT_EQ(context.memoBits.Capacity(), 0);

    context.memoKeys = 16;
    context.length = 1000;
    context.memoryLimit = 1000;  // a memory limit bounds the table too
    context.memoState = MatchContext::kMemoPending;
    EXPECT_FALSE(StartMemo(context));
    EXPECT_EQ(context.memoBits.Capacity(), 0);
    context.memoryLimit = 0;
    context.memoState = MatchContext::kMemoPending;
    EXPECT_TRUE(StartMemo(context));
    EXPECT_EQ(context.memoState, MatchContext::kMemoActive);
    EXPECT_GE(context.memoBits.Count(), (16 * 1001 + 63) / 64);
}

// A repetition over one byte with groups around it keeps one record per group, for its newest
// iteration, and gives exactly the results of the plain protocol.
TEST(MemoTest, RepetitionsOverOneByteKeepOneRecordPerGroup) {
    struct Row {
        const char* pattern;
        int32_t flags;
        std::string subject;
        std::vector<int32_t> expected;
    };
    const Row rows[] = {
        {"(.)*x", 0, "abcx", {1, 1, 0, 4, 2, 3}},
        {"(.)*", 0, "", {1, 1, 0, 0, -1, -1}},
        {"(.)*b", 0, "abab", {1, 1, 0, 4, 2, 3}},
        {"(.)+?b", 0, "aab", {1, 1, 0, 3, 1, 2}},
        {"(.)*+b", 0, "ab", {}},
        {"(.)*+", 0, "ab", {1, 1, 0, 2, 1, 2}},
        {"((a))*b", 0, "aab", {1, 2, 0, 3, 1, 2, 1, 2}},
        {"(\\w)+$", RightToLeft, "ab c", {1, 1, 3, 4, 3, 4}},
        {"(\\w)+", RightToLeft, "abc", {1, 1, 0, 3, 0, 1}},
        {"(?:.|\\n)*x", 0, "a\nbx\n", {1, 0, 0, 4}},
        {"(?i:a|B)*c", 0, "AbBac", {1, 0, 0, 5}},
        {"(a|b)*", 0, "abba", {1, 1, 0, 4, 3, 4}},
        {"(?:(a)|b)*", 0, "ab", {1, 1, 0, 2, 0, 1}},  // a group inside one alternative
        {"([ab])*\\1", 0, "abb", {1, 1, 0, 3, 1, 2}},
        {"(?:(.)*y|(.)*z)", 0, "abz", {1, 2, 0, 3, -1, -1, 1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(row.pattern, row.flags, row.subject, -1)) {
            SCOPED_TRACE(path.path);
            EXPECT_EQ(path.elements, row.expected);
        }
    }
    // Over 100,000 bytes the stacks hold a few integers, not some for every byte.
    const Regex regex("(?s)\\A(.)*Holmes");
    std::string text = Repeat("y", 100000) + "Holmes" + Repeat("y", 100);
    MatchContext context;
    EXPECT_EQ(Search(regex, text, context), (std::vector<int32_t>{1, 1, 0, 100006, 99999, 100000}));
    EXPECT_LE(context.captureStack.Capacity(), 64);
    EXPECT_LE(context.backtrackStack.Capacity(), 64);
}

TEST(MemoTest, MemoryLimitEndsASearchLikeTheBudget) {
    const Regex regex("(?:ab|cd)*x");
    const std::string subject = Repeat("ab", 10000) + "x";
    const std::vector<int32_t> expected{1, 0, 0, 20001};
    MatchContext context;
    EXPECT_EQ(Search(regex, subject, context), expected);
    EXPECT_FALSE(context.memoryExhausted);

    context.memoryLimit = 4000;  // bytes: far less than one integer per iteration
    EXPECT_EQ(Search(regex, subject, context), std::vector<int32_t>{});
    EXPECT_TRUE(context.memoryExhausted);
    EXPECT_FALSE(context.budgetExhausted);

    context.memoryLimit = 1 << 20;  // enough: the same result
    EXPECT_EQ(Search(regex, subject, context), expected);
    EXPECT_FALSE(context.memoryExhausted);

    context.memoryLimit = 4000;  // a short subject stays within the limit
    EXPECT_EQ(Search(regex, "ababx", context), (std::vector<int32_t>{1, 0, 0, 5}));
    EXPECT_FALSE(context.memoryExhausted);

    // In a pattern with a recursion too (whose attempts may also be abandoned at the recursion
    // limit), past the memory limit the search ends rather than trying the next start.
    const Regex recursive("(?:ab|c(?R))*x");
    MatchContext unlimited;
    const std::vector<int32_t> found = Search(recursive, subject, unlimited);
    EXPECT_FALSE(found.empty());
    context.memoryLimit = 4000;
    EXPECT_EQ(Search(recursive, subject, context), std::vector<int32_t>{});
    EXPECT_TRUE(context.memoryExhausted);
    context.memoryLimit = 0;
    EXPECT_EQ(Search(recursive, subject, context), found);
    EXPECT_FALSE(context.memoryExhausted);
}

}  // namespace
}  // namespace vexora
