// The engine's depth limits: the nesting depth of groups in a pattern text, the recursion depth
// of a search, and the machine stack that compiling and searching need at those limits. Each
// limit is tested at its value and just past it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "support/regex_dump.h"
#include "support/repeat_text.h"

namespace vexora {
namespace {

using testing::Repeat;

// found, start and end of the whole match, or {0, -1, -1}.
struct Span {
    int32_t found;
    int32_t start;
    int32_t end;
    bool operator==(const Span&) const = default;
};

Span SpanOf(const MatchResult& result) {
    return {result.ValueAt(0, 0), result.ValueAt(2, -1), result.ValueAt(3, -1)};
}

std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << "{" << span.found << ", " << span.start << ", " << span.end << "}";
}

constexpr Span kNone{0, -1, -1};

MatchResult Search(const Regex& regex, const std::string& subject, int32_t start = -1,
                   MatchContext* context = nullptr) {
    return regex.Match(subject.data(), static_cast<int32_t>(subject.size()), start, context);
}

// One construct nested `units` times: prefix opener^units inner closer^units. Each unit opens
// levelsPerUnit groups; extraLevels more are open for a moment at the innermost unit (the
// look-around that is a conditional's condition is a group of its own).
struct NestingCase {
    const char* label;
    const char* prefix;
    const char* opener;
    const char* inner;
    const char* closer;
    int32_t levelsPerUnit;
    int32_t extraLevels;
    int32_t flags;
    const char* subject;
    Span atLimit;
    int32_t groupsAtLimit;  // GroupCount() of the pattern at the limit; -1: units
};

std::string Nested(const NestingCase& c, int32_t units) {
    return c.prefix + Repeat(c.opener, units) + c.inner + Repeat(c.closer, units);
}

int32_t UnitsAtLimit(const NestingCase& c) {
    return (kMaxNestingDepth - c.extraLevels) / c.levelsPerUnit;
}

const std::vector<NestingCase>& NestingCases() {
    static const std::vector<NestingCase> cases = {
        {"capture", "", "(", "a", ")", 1, 0, 0, "a", {1, 0, 1}, -1},
        {"capture, repeated", "", "(", "a", ")*", 1, 0, 0, "aa", {1, 0, 2}, -1},
        {"capture, right-to-left", "", "(", "a", ")", 1, 0, RightToLeft, "xa", {1, 1, 2}, -1},
        {"non-capturing", "", "(?:", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"alternation in each", "", "(?:b|", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"look-ahead", "", "(?=", "a", ")", 1, 0, 0, "a", {1, 0, 0}, 0},
        // An even number of negations is a positive test.
        {"negative look-ahead", "", "(?!", "a", ")", 1, 0, 0, "a", {1, 0, 0}, 0},
        {"look-behind", "a", "(?<=", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"negative look-behind", "a", "(?<!", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"atomic", "", "(?>", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"named <>", "", "(?<n>", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 1},
        {"named ''", "", "(?'n'", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 1},
        {"named P<>", "", "(?P<n>", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 1},
        {"modifiers with a body", "", "(?i:", "A", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"modifiers before a group", "", "(?i(", "A", "))", 2, 0, 0, "a", {1, 0, 1}, -1},
        {"conditional on a group", "(a)", "(?(1)", "a", ")", 1, 0, 0, "aa", {1, 0, 2}, 1},
        {"conditional on a text", "", "(?(a)", "a", ")", 1, 0, 0, "a", {1, 0, 1}, 0},
        {"conditional on a look-ahead", "", "(?(?=a)", "a", ")", 1, 1, 0, "a", {1, 0, 1}, 0},
    };
    return cases;
}

TEST(LimitsTest, NestingAtTheLimitCompilesAsUsual) {
    for (const NestingCase& c : NestingCases()) {
        SCOPED_TRACE(c.label);
        const int32_t units = UnitsAtLimit(c);
        const Regex regex(Nested(c, units).c_str(), c.flags);
        ASSERT_NE(Inside(regex).Root(), nullptr);
        EXPECT_EQ(regex.GroupCount(), c.groupsAtLimit < 0 ? units : c.groupsAtLimit);
        const MatchResult result = Search(regex, c.subject);
        EXPECT_EQ(SpanOf(result), c.atLimit);
        EXPECT_EQ(result.Count(), 2 * regex.GroupCount() + 4);
    }
}

TEST(LimitsTest, NestingPastTheLimitLeavesNoTree) {
    for (const NestingCase& c : NestingCases()) {
        SCOPED_TRACE(c.label);
        for (const int32_t units : {UnitsAtLimit(c) + 1, 1000000}) {
            SCOPED_TRACE(units);
            const std::string pattern = Nested(c, units);
            Regex regex(pattern.c_str(), c.flags);
            EXPECT_EQ(Inside(regex).Root(), nullptr);
            EXPECT_EQ(regex.GroupCount(), 0);
            EXPECT_EQ(Inside(regex).Nodes().Count(), 0);  // the partial tree was freed
            MatchContext context;
            context.position = 7;
            EXPECT_EQ(Search(regex, c.subject, -1, &context).Count(), 0);
            EXPECT_EQ(context.position, 7);  // as for a null pattern, the context is untouched
            // The same Regex compiles again as usual.
            regex.Compile("a", 1, 0);
            EXPECT_EQ(SpanOf(Search(regex, "ba")), (Span{1, 1, 2}));
        }
    }
}

TEST(LimitsTest, OnlyUnclosedOpenersPastTheLimit) {
    // A million openers with nothing after them: the grammar stops at the limit.
    for (const char* opener : {"(", "(?:", "(?=", "(?<=", "(?>", "(?(", "(?<n>", "(?i("}) {
        SCOPED_TRACE(opener);
        const Regex regex(Repeat(opener, 1000000).c_str());
        EXPECT_EQ(Inside(regex).Root(), nullptr);
    }
    // Opening brackets do not nest: the first opens a set and the others are its members.
    const Regex brackets(Repeat("[", 1000000).c_str());
    ASSERT_NE(Inside(brackets).Root(), nullptr);
    EXPECT_EQ(SpanOf(Search(brackets, "a[")), (Span{1, 1, 2}));
    EXPECT_EQ(SpanOf(Search(brackets, "a]")), kNone);
}

TEST(LimitsTest, TreeAtTheLimitIsTheUsualTree) {
    const std::string nc = Repeat("(?:", kMaxNestingDepth) + "ab" + Repeat(")", kMaxNestingDepth);
    EXPECT_EQ(testing::Dump(Regex(nc.c_str())), "lit{ab}");
    const std::string three = Repeat("(", 3) + "a" + Repeat(")", 3);
    EXPECT_EQ(testing::Dump(Regex(three.c_str())), testing::Dump(Regex("(((a)))")));
}

// Recursion: an attempt that would enter a recursion deeper than the pattern's limit fails,
// and the search goes on with the next start position.
struct RecursionCase {
    const char* label;
    std::string pattern;
    std::string subject;
    Span expected;
};

TEST(LimitsTest, RecursionAtAndPastTheLimit) {
    const int32_t flat = kMaxRecursionDepth;          // no piece inside a group
    const int32_t oneGroup = kMaxRecursionDepth / 2;  // pieces inside one group
    // The c stands inside kMaxNestingDepth groups, so the pattern may recurse once.
    const std::string deepest =
        Repeat("(", kMaxNestingDepth - 2) + "(?:a(?R)|b(?:c)?)" + Repeat(")", kMaxNestingDepth - 2);
    const std::vector<RecursionCase> cases = {
        // Each a enters one more recursion; the b ends them.
        {"flat, at", "a(?R)|b", Repeat("a", flat) + "b", {1, 0, flat + 1}},
        {"flat, past", "a(?R)|b", Repeat("a", flat + 1) + "b", {1, 1, flat + 2}},
        {"in a group, at", "(a(?1)|b)", Repeat("a", oneGroup) + "b", {1, 0, oneGroup + 1}},
        {"in a group, past", "(a(?1)|b)", Repeat("a", oneGroup + 1) + "b", {1, 1, oneGroup + 2}},
        // The empty way is tried first, so every deeper recursion is entered from a MatchNext
        // of the one above it: the count stays exact through MatchNext and its undo.
        {"entered by MatchNext, at",
         "^(|a(?1)z)$",
         Repeat("a", oneGroup) + Repeat("z", oneGroup),
         {1, 0, 2 * oneGroup}},
        {"entered by MatchNext, past", "^(|a(?1)z)$",
         Repeat("a", oneGroup + 1) + Repeat("z", oneGroup + 1), kNone},
        {"deepest nesting, at", deepest, "ab", {1, 0, 2}},
        {"deepest nesting, past", deepest, "aab", {1, 1, 3}},
        // Recursions that consume nothing before recursing again reach the limit at once.
        {"(?R) first", "(?R)", "aaa", kNone},
        {"(?R) first, optional", "(?R)?a", "aaa", kNone},
        {"(?1) first in group 1", "((?1)a)", "aaa", kNone},
        {"(?1) first in group 1, named", "(?<x>(?R<x>)a)", "aaa", kNone},
        {"search goes on", "a|(?R)", "xa", {1, 1, 2}},
        // Below the limit recursion behaves as always.
        {"balanced", "\\((?:[^()]|(?R))*\\)", "x(a(b)c)", {1, 1, 8}},
        {"balanced, deep",
         "\\((?:[^()]|(?R))*\\)",
         Repeat("(", oneGroup) + Repeat(")", oneGroup),
         {1, 0, 2 * oneGroup}},
        {"balanced, too deep",
         "\\((?:[^()]|(?R))*\\)",
         Repeat("(", oneGroup + 1) + Repeat(")", oneGroup + 1),
         {1, 1, 2 * oneGroup + 1}},
    };
    MatchContext reused;
    for (const RecursionCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Regex regex(c.pattern.c_str());
        EXPECT_EQ(SpanOf(Search(regex, c.subject)), c.expected);
        EXPECT_EQ(SpanOf(Search(regex, c.subject, -1, &reused)), c.expected);
        EXPECT_EQ(reused.recursionDepth, 0);
        EXPECT_FALSE(reused.budgetExhausted);
    }
}

TEST(LimitsTest, RecursionOverHundredThousandNestedParentheses) {
    // Every attempt before the last 500 opening parentheses reaches the limit and fails.
    const std::string subject = Repeat("(", 100000) + Repeat(")", 100000);
    const Regex regex("\\((?R)*\\)");
    const int32_t first = 100000 - kMaxRecursionDepth;
    EXPECT_EQ(SpanOf(Search(regex, subject)), (Span{1, first, 200000 - first}));
}

// The machine stack the engine needs at its limits (see regex/regex.h). Frames are larger
// under AddressSanitizer, and Clang's unoptimized frames larger than GCC's, so the figure
// depends on the build.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kStackBytes = 384 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kStackBytes = 384 * 1024;
#else
constexpr size_t kStackBytes = 256 * 1024;  // Clang
#endif
#else
constexpr size_t kStackBytes = 192 * 1024;
#endif

// Runs `work` on a new thread whose stack is exactly `bytes`; a stack overflow ends the test
// program, which fails the test.
bool RunWithStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    bool started = pthread_attr_setstacksize(&attributes, bytes) == 0;
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    started = started && pthread_create(&thread, &attributes, body,
                                        const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

struct StackCase {
    std::string label;
    std::string pattern;
    int32_t flags;
    std::string subject;
    Span expected;  // with kStackBudget steps
    bool exhausted;
};

// The searches below are cut short where backtracking would take long; the deepest frames come
// early in each of them.
constexpr int64_t kStackBudget = 2000000;

std::vector<StackCase> StackCases() {
    const int32_t n = kMaxNestingDepth;
    const int32_t r = kMaxRecursionDepth;
    auto nest = [](const char* opener, int32_t units, const char* inner, const char* closer) {
        return Repeat(opener, units) + inner + Repeat(closer, units);
    };
    return {
        // Compiling at the limit and backtracking through every level.
        {"capture", nest("(", n, "a", ")"), 0, "a", {1, 0, 1}, false},
        {"capture, repeated", nest("(", n, "a", ")*") + "b", 0, "aaaa", kNone, false},
        {"capture, counted", nest("(", n, "a?", "){1,2}") + "b", 0, "aaaa", kNone, true},
        {"capture, right-to-left",
         nest("(", n, "a", ")*") + "b",
         RightToLeft,
         "aaab",
         {1, 0, 4},
         false},
        {"non-capturing, repeated", nest("(?:", n, "a", ")*") + "b", 0, "aaaa", kNone, false},
        {"non-capturing, lazy", nest("(?:", n, "a", ")+?") + "b", 0, "aaaa", kNone, true},
        {"non-capturing, exact", nest("(?:", n, "a?", "){2}") + "b", 0, "aaaa", kNone, true},
        {"non-capturing, possessive", nest("(?:", n, "a", ")*+") + "b", 0, "aaa", kNone, false},
        {"alternation", nest("(?:x|", n, "a", ")*") + "b", 0, "aaaa", kNone, false},
        {"look-ahead", nest("(?=", n, "a", ")"), 0, "a", {1, 0, 0}, false},
        {"look-behind", "b" + nest("(?<=", n, "a*", ")"), 0, "aab", {1, 2, 3}, false},
        {"atomic", nest("(?>", n, "a", ")*") + "b", 0, "aaa", kNone, false},
        {"named", nest("(?<n>", n, "a", ")*") + "b", 0, "aaa", kNone, false},
        {"named P<>", nest("(?P<n>", n, "a", ")*") + "b", 0, "aaa", kNone, false},
        {"conditional on a group", "(a)" + nest("(?(1)", n - 1, "a", ")*") + "b", 0, "aaaa", kNone,
         false},
        {"conditional on a look-ahead", nest("(?(?=a)", n / 2, "a", ")*") + "b", 0, "aaa", kNone,
         false},
        {"modifiers", nest("(?i(", n / 2, "a", ")*)*") + "b", 0, "aaaa", kNone, false},
        // Past the limit the grammar stops at the limit.
        {"capture, past", Repeat("(", 1000000), 0, "a", kNone, false},
        {"named, past", Repeat("(?<n>", 100000), 0, "a", kNone, false},
        // Recursion at its limit, with and without groups around it.
        {"recursion",
         "\\((?R)*\\)",
         0,
         Repeat("(", r + 10) + Repeat(")", r + 10),
         {1, 10, 2 * r + 10},
         false},
        {"recursion in a group",
         "\\((?:[^()]|(?R))*\\)",
         0,
         Repeat("(", r + 10) + Repeat(")", r + 10),
         {1, r / 2 + 10, 3 * r / 2 + 10},
         false},
        {"recursion into group 1",
         "(a(?1)?b)",
         0,
         Repeat("a", r) + Repeat("b", r),
         {1, r / 2, 3 * r / 2},
         false},
        {"recursion under 10 groups",
         nest("(", 10, "a(?1)?b", ")"),
         0,
         Repeat("a", r) + Repeat("b", r),
         {1, r - r / 11, r + r / 11},
         false},
        {"recursion under 100 groups",
         nest("(", 100, "a(?1)*b", ")"),
         0,
         Repeat("a", r) + Repeat("b", r),
         {1, r - r / 101, r + r / 101},
         false},
        {"recursion at the deepest nesting",
         nest("(", n - 1, "a(?1)*b", ")"),
         0,
         Repeat("a", 10) + Repeat("b", 10),
         {1, 8, 12},
         false},
        {"recursion through look-ahead and atomic", "(?=(?>(?:b|(?R))*+))a", 0, "aaaa", kNone,
         false},
        {"recursion in a repetition", "(?:a|(?R))*(?:c|)d", 0, Repeat("a", 3000), kNone, true},
        {"recursion right-to-left",
         "(?:b|(?R))*a",
         RightToLeft,
         Repeat("a", r + 100),
         {1, 0, r / 2},
         false},
        {"recursion in a look-behind", "(?<=(?:b|(?R))*)a", 0, Repeat("a", 3000), kNone, true},
    };
}

// Each case runs on the plain tree, which walks every frame the table describes, and with the
// shortcuts, which find the same result and may pass over the work (many subjects lack a
// byte that every match needs), so they never take more steps.
TEST(LimitsTest, WorstCasesFitTheStatedStack) {
    for (const bool shortcuts : {false, true}) {
        for (const StackCase& c : StackCases()) {
            SCOPED_TRACE(c.label + (shortcuts ? ", shortcuts on" : ", shortcuts off"));
            Span span{-2, -2, -2};
            bool exhausted = false;
            int32_t depthAfter = -1;
            const bool ran = RunWithStack(kStackBytes, [&] {
                Regex regex;
                regex.SetShortcuts(shortcuts);
                regex.Compile(c.pattern.data(), static_cast<int32_t>(c.pattern.size()), c.flags);
                MatchContext context;
                context.stepBudget = kStackBudget;
                span = SpanOf(Search(regex, c.subject, -1, &context));
                exhausted = context.budgetExhausted;
                depthAfter = context.recursionDepth;
            });
            ASSERT_TRUE(ran);
            EXPECT_EQ(span, c.expected);
            if (shortcuts) {
                EXPECT_TRUE(c.exhausted || !exhausted);
            } else {
                EXPECT_EQ(exhausted, c.exhausted);
            }
            EXPECT_EQ(depthAfter, 0);
        }
    }
}

}  // namespace
}  // namespace vexora
