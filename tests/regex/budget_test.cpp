// The optional step budget of a MatchContext: it stops catastrophic backtracking with an empty
// result and a flag, and a budget that does not run out changes no result.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "regex/regex.h"
#include "support/generated_cases.h"
#include "support/plain_regex.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::ElementsOf;

std::vector<int32_t> Search(
    const Regex& regex, const std::string& subject, int64_t budget, bool* exhausted = nullptr,
    MatchContext::Memoization memoization = MatchContext::Memoization::Auto) {
    MatchContext context;
    context.stepBudget = budget;
    context.memoization = memoization;
    const MatchResult result =
        regex.Match(subject.data(), static_cast<int32_t>(subject.size()), -1, &context);
    if (exhausted != nullptr) *exhausted = context.budgetExhausted;
    EXPECT_EQ(context.recursionDepth, 0);
    return ElementsOf(result);
}

TEST(BudgetTest, StopsCatastrophicBacktracking) {
    struct Row {
        const char* pattern;
        int64_t budget;
    };
    // A greedy repetition never grows again once its last iteration has switched ways, so
    // (a+)+b needs only some 38,000 steps on 40 a's; the lazy forms below need about 2^40.
    const Row rows[] = {
        {"(a+)+b", 10000},
        {"(a+?)+?b", 1000000},
        {"(a+)+?b", 1000000},
        {"(?=(a+?)+?b)", 1000000},   // inside a look-ahead
        {"(?!(a+?)+?b)a", 1000000},  // the look-ahead is cut off, yet the result stays empty
        {"(?>(?:(a+?)+?b)|a)c", 1000000},
        {"(?:(a+?)+?b){2}", 1000000},
        {"(?(?=a)(a+?)+?b|c)", 1000000},
        {"(?:a+?)+?(?R)", 1000000},  // with recursion
    };
    // Without the memo table, which bounds (a+)+b linearly, each of them backtracks for far
    // longer than its budget. The b that most rows require stands after a byte that ends every
    // run of a's, so the search cannot fail at once for want of it; the searches go without
    // shortcuts, whose start filter sees that no run of a's reaches that b (checked last).
    const std::string subject = std::string(40, 'a') + "cb";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex = testing::PlainRegex(row.pattern, 0);
        bool exhausted = false;
        EXPECT_EQ(Search(regex, subject, row.budget, &exhausted, MatchContext::Memoization::Never),
                  std::vector<int32_t>{});
        EXPECT_TRUE(exhausted);
    }
    // With the table (a+)+b fails well within its budget.
    const Regex greedy = testing::PlainRegex("(a+)+b", 0);
    bool exhausted = true;
    EXPECT_EQ(Search(greedy, subject, 10000, &exhausted), std::vector<int32_t>{});
    EXPECT_FALSE(exhausted);
    // With shortcuts, the rows whose b follows the repetitions rule out every start before
    // a single step.
    for (const char* pattern : {"(a+)+b", "(a+?)+?b", "(a+)+?b"}) {
        SCOPED_TRACE(pattern);
        exhausted = true;
        EXPECT_EQ(Search(Regex(pattern), subject, 1, &exhausted, MatchContext::Memoization::Never),
                  std::vector<int32_t>{});
        EXPECT_FALSE(exhausted);
    }
}

// The fewest steps with which a search completes.
int64_t StepsNeeded(const Regex& regex, const std::string& subject) {
    int64_t low = 0;  // a budget known to run out (0 stands for "none tried yet")
    int64_t high = 1;
    bool exhausted = true;
    for (Search(regex, subject, high, &exhausted); exhausted;
         Search(regex, subject, high, &exhausted)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const int64_t middle = low + (high - low) / 2;
        Search(regex, subject, middle, &exhausted);
        (exhausted ? low : high) = middle;
    }
    return high;
}

TEST(BudgetTest, RunsOutExactlyWhereTheStepsEnd) {
    struct Row {
        const char* pattern;
        const char* subject;
    };
    const Row rows[] = {
        {"(a+)+b", "aaaaaaaab"},    {"(a+)+b\\d", "aaaaaaaabc"},
        {"(?:a|b|c|d)x", "abcdx"},  {"(?:a|ab)*c", "ababc"},
        {"a*?b", "aaab"},           {"a{2,5}?c", "aaaaac"},
        {"(?:a?){3}b", "ab"},       {"(?:xy)*+x", "xyxyx"},
        {"(a(?1)?b)", "aaabbb"},    {"\\((?:[^()]|(?R))*\\)", "((a)(b(c)))"},
        {"(?<=(?:ab)+)c", "ababc"}, {"(?>a+|b)c", "aabac"},
        {"(a)?(?(1)b|c)", "xc"},    {"(a)\\1*", "aaaa"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        const Regex regex(row.pattern);
        const std::vector<int32_t> unlimited = Search(regex, row.subject, 0);
        const int64_t needed = StepsNeeded(regex, row.subject);
        ASSERT_GT(needed, 1);  // every row takes steps
        bool exhausted = true;
        EXPECT_EQ(Search(regex, row.subject, needed, &exhausted), unlimited);
        EXPECT_FALSE(exhausted);
        EXPECT_EQ(Search(regex, row.subject, needed - 1, &exhausted), std::vector<int32_t>{});
        EXPECT_TRUE(exhausted);
    }
}

TEST(BudgetTest, EachSearchGetsTheWholeBudget) {
    const Regex regex("(a+)+b");
    const std::string subject = "aaaaaaab";
    const int64_t needed = StepsNeeded(regex, subject);
    MatchContext context;
    context.stepBudget = needed;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const MatchResult result =
            regex.Match(subject.data(), static_cast<int32_t>(subject.size()), 0, &context);
        EXPECT_EQ(ElementsOf(result), (std::vector<int32_t>{1, 1, 0, 8, 0, 7}));
        EXPECT_FALSE(context.budgetExhausted);
    }
    // A search that runs out, then one that does not: the flag follows the latest search.
    // (Without shortcuts: their start filter sees that no run of a's reaches the b.)
    const std::string long40 = std::string(40, 'a') + "cb";
    testing::PlainRegex("(a+)+b", 0).Match(long40.c_str(), 0, &context);
    EXPECT_TRUE(context.budgetExhausted);
    regex.Match(subject.c_str(), 0, &context);
    EXPECT_FALSE(context.budgetExhausted);
}

TEST(BudgetTest, AbandonedRecursionsSpendTheBudget) {
    // Every attempt recurses to the limit and is abandoned; together they take far more steps.
    const Regex regex("(?R)");
    const std::string subject(10000, 'a');
    bool exhausted = false;
    EXPECT_EQ(Search(regex, subject, 100000, &exhausted), std::vector<int32_t>{});
    EXPECT_TRUE(exhausted);
    EXPECT_EQ(Search(regex, subject, 0, &exhausted), std::vector<int32_t>{});
    EXPECT_FALSE(exhausted);
}

TEST(BudgetTest, ZeroOrNegativeMeansNoLimit) {
    std::string subject;
    for (int k = 0; k < 100000; ++k) subject += "ab";
    const Regex regex("(?:a|b)*");
    for (const int64_t budget : {int64_t{0}, int64_t{-5}}) {
        SCOPED_TRACE(budget);
        bool exhausted = true;
        EXPECT_EQ(Search(regex, subject, budget, &exhausted),
                  (std::vector<int32_t>{1, 0, 0, 200000}));
        EXPECT_FALSE(exhausted);
    }
}

// Patterns made of random constructs over random subjects: with a budget that is not used up
// every result equals the one without a budget. The generator is a fixed linear congruential
// one, so every run sees the same cases.
constexpr const char* kBudgetPieces[] = {
    "a",     "b",      "c",   "ab",          ".",       "[ab]", "[^a]", "\\w",  "\\d",
    "^",     "$",      "\\b", "\\B",         "|",       "*",    "+",    "?",    "*?",
    "+?",    "*+",     "{2}", "{1,3}",       "(",       ")",    "(?:",  "(?=",  "(?!",
    "(?<=",  "(?<!",   "(?>", "\\1",         "\\2",     "(?R)", "(?1)", "(?i)", "(?(1)",
    "(?<n>", "\\k<n>", "\\G", "[[:alpha:]]", "(?(?=a)",
};
constexpr int32_t kBudgetFlags[] = {0, 0, IgnoreCase, MultiLine, RightToLeft, SingleLine, Global};

testing::GeneratedCases BudgetCases() {
    return testing::GeneratedCases(20240611, {kBudgetPieces, 10, "aabbc() 1\n", 14, kBudgetFlags});
}

TEST(BudgetTest, LargeBudgetChangesNoResult) {
    testing::GeneratedCases generator = BudgetCases();
    int completed = 0;
    const int total = 4000;
    for (int k = 0; k < total; ++k) {
        const std::string pattern = generator.Pattern();
        const std::string subject = generator.Subject();
        const int32_t flags = generator.Flags();
        SCOPED_TRACE("/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + subject +
                     "\"");
        Regex regex;
        regex.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        for (const int32_t start : {-1, 0, 2}) {
            MatchContext budgeted;
            budgeted.stepBudget = 1000000;
            const auto length = static_cast<int32_t>(subject.size());
            const MatchResult withBudget = regex.Match(subject.data(), length, start, &budgeted);
            // Only a search known to end is repeated without a budget.
            if (budgeted.budgetExhausted) continue;
            ++completed;
            EXPECT_EQ(ElementsOf(withBudget),
                      ElementsOf(regex.Match(subject.data(), length, start)));
        }
    }
    // Nearly every generated search ends well within the budget.
    EXPECT_GT(completed, total * 3 * 99 / 100);
}

}  // namespace
}  // namespace vexora
