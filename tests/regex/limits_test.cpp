// The engine's depth limits: the nesting depth of groups in a pattern text. Each limit is
// tested at its value and just past it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/core/regex.h"
#include "support/regex_dump.h"

namespace vexora {
namespace {

std::string Repeat(const std::string& text, int32_t times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int32_t k = 0; k < times; ++k) out += text;
    return out;
}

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
        ASSERT_NE(regex.Root(), nullptr);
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
            EXPECT_EQ(regex.Root(), nullptr);
            EXPECT_EQ(regex.GroupCount(), 0);
            EXPECT_EQ(regex.Nodes().Count(), 0);  // the partial tree was freed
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
        EXPECT_EQ(regex.Root(), nullptr);
    }
    // Opening brackets do not nest: the first opens a set and the others are its members.
    const Regex brackets(Repeat("[", 1000000).c_str());
    ASSERT_NE(brackets.Root(), nullptr);
    EXPECT_EQ(SpanOf(Search(brackets, "a[")), (Span{1, 1, 2}));
    EXPECT_EQ(SpanOf(Search(brackets, "a]")), kNone);
}

TEST(LimitsTest, TreeAtTheLimitIsTheUsualTree) {
    const std::string nc = Repeat("(?:", kMaxNestingDepth) + "ab" + Repeat(")", kMaxNestingDepth);
    EXPECT_EQ(testing::Dump(Regex(nc.c_str())), "lit{ab}");
    const std::string three = Repeat("(", 3) + "a" + Repeat(")", 3);
    EXPECT_EQ(testing::Dump(Regex(three.c_str())), testing::Dump(Regex("(((a)))")));
}

}  // namespace
}  // namespace vexora
