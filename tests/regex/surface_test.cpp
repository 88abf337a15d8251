// The checked compile, Replace, Split, FullMatch, and the searches through a caller's context
// with its limits: one table per operation, and FullMatch beside the anchored pattern it
// stands for, with shortcuts and memoization on and off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "regex/regex.h"

namespace vexora {
namespace {

using Span = std::pair<size_t, size_t>;

std::string Trace(const std::string& pattern, int32_t flags, std::string_view subject) {
    return "/" + pattern + "/ flags " + std::to_string(flags) + " on \"" + std::string(subject) +
           "\"";
}

TEST(TryCompileTest, RefusesThePatternsDiagnoseFindsErrorsIn) {
    struct Row {
        std::string pattern;
        int32_t flags;
        bool compiles;
    };
    const std::vector<Row> rows = {
        {"[+-]?\\d+(\\.\\d+)?", 0, true},
        {"(?<y>\\d{4})-(\\d\\d)", 0, true},
        {"", 0, true},
        {"(?<n>a)|(?<n>b)", 0, true},  // a shared name is no error
        {"a b # note\n", Extended, true},
        {"abc)def", 0, false},
        {"a{,5}", 0, false},
        {"a[]b", 0, false},
        {"(?i)*a", 0, false},
        {"\\1", 0, false},
        {"a\\", 0, false},
        {"(?#", 0, false},
        {"a{1,2,3}", 0, false},
        {"X{1,", 0, false},
        {"a\\z", 0, false},
        {"(?x) a", 0, false},
        {"(?P=name)", 0, false},
        {"\\p{L}", 0, false},
        {"[:,]", 0, false},
        {"\\u00e9", 0, false},
        {std::string(kMaxNestingDepth + 1, '(') + "a", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern.substr(0, 30));
        std::vector<PatternDiagnostic> errors = {{7, DiagnosticKind::TooDeep, "stale"}};
        const std::optional<Regex> checked = Regex::TryCompile(row.pattern, row.flags, &errors);
        ASSERT_EQ(checked.has_value(), row.compiles);
        std::vector<PatternDiagnostic> expected;
        for (const PatternDiagnostic& d : Diagnose(row.pattern, row.flags))
            if (DiagnosticIsError(d.kind)) expected.push_back(d);
        ASSERT_EQ(errors.size(), expected.size());
        EXPECT_EQ(errors.empty(), row.compiles);
        for (size_t k = 0; k < errors.size(); ++k) {
            EXPECT_EQ(errors[k].offset, expected[k].offset);
            EXPECT_EQ(errors[k].kind, expected[k].kind);
            EXPECT_EQ(errors[k].message, DiagnosticMessage(errors[k].kind));
        }
        EXPECT_EQ(Regex::TryCompile(row.pattern, row.flags).has_value(), row.compiles);
        if (!checked) continue;
        // What it compiles is what the constructor compiles.
        const Regex plain(row.pattern, row.flags);
        EXPECT_EQ(checked->Flags(), plain.Flags());
        EXPECT_EQ(checked->GroupCount(), plain.GroupCount());
        for (const std::string subject : {"x 2007-4-10 ab", "", "a b"}) {
            const std::optional<Match> a = checked->Find(subject);
            const std::optional<Match> b = plain.Find(subject);
            ASSERT_EQ(a.has_value(), b.has_value());
            if (a) {
                EXPECT_EQ(a->Result().Count(), b->Result().Count());
                EXPECT_EQ(Span(a->Start(), a->End()), Span(b->Start(), b->End()));
            }
        }
    }
}

struct ReplaceCase {
    const char* pattern;
    int32_t flags;
    std::string subject;
    std::string replacement;
    std::string all;    // Replace
    std::string first;  // ReplaceFirst
};

TEST(ReplaceTest, Table) {
    const std::vector<ReplaceCase> cases = {
        // Groups by number and by name; the unnamed group is 1, y is 2.
        {"(?<y>\\d{4})-(\\d\\d)", 0, "on 2024-05, 1999-12.", "${y}/$1", "on 2024/05, 1999/12.",
         "on 2024/05, 1999-12."},
        {"(\\w+) (\\w+)", 0, "ab cd", "$2 $1 $0", "cd ab ab cd", "cd ab ab cd"},
        // $$, a lone '$', a '$' before anything else, ${} and unclosed ${.
        {"b", 0, "abc", "$$[$]$x${}${", "a$[$]$x${c", "a$[$]$x${c"},
        {"b", 0, "abc", "$", "a$c", "a$c"},
        // Two digits are read; ${1}0 is group 1 and a 0; groups past the count are empty.
        {"(a)", 0, "a", "$10|${1}0|$9|${99}|${x}", "|a0|||", "|a0|||"},
        {"(a)(b)?", 0, "ab a", "<$2>", "<b> <>", "<b> a"},  // a group that took no part
        // Empty matches are replaced as FindAll reports them, also right after a match.
        {"x*", 0, "axxb", "-", "-a--b-", "-axxb"},
        {"", 0, "ab", ".", ".a.b.", ".ab"},
        {"q", 0, "abc", "-", "abc", "abc"},
        {"", 0, "", "-", "-", "-"},
        // Right to left the matches come from the end; the text keeps its order.
        {"\\d+", RightToLeft, "a1b22c333", "<$0>", "a<1>b<22>c<333>", "a1b22c<333>"},
        {"x*", RightToLeft, "axxb", "-", "-a--b-", "axxb-"},
        {"a\\G", RightToLeft | Global, "baa", "-", "b--", "ba-"},  // \G where each search began
        // Names compare without case.
        {"(?<Word>\\w+)", 0, "hi yo", "[${word}]", "[hi] [yo]", "[hi] yo"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(Trace(c.pattern, c.flags, c.subject) + " with \"" + c.replacement + "\"");
        const Regex regex(c.pattern, c.flags);
        EXPECT_EQ(regex.Replace(c.subject, c.replacement), c.all);
        EXPECT_EQ(regex.ReplaceFirst(c.subject, c.replacement), c.first);
        MatchContext context;
        EXPECT_EQ(regex.Replace(c.subject, c.replacement, context), c.all);
        EXPECT_EQ(regex.ReplaceFirst(c.subject, c.replacement, context), c.first);
        EXPECT_FALSE(context.budgetExhausted);
    }
    EXPECT_EQ(Regex().Replace("abc", "-"), "abc");  // no tree: no match
}

struct SplitCase {
    const char* pattern;
    int32_t flags;
    std::string subject;
    std::vector<std::string_view> fields;
};

TEST(SplitTest, PerlsRulesForEmptyFields) {
    const std::vector<SplitCase> cases = {
        {",", 0, "a,b,c", {"a", "b", "c"}},
        // Trailing empty fields go; empty fields between separators stay.
        {",", 0, "a,b,,c,,", {"a", "b", "", "c"}},
        {",", 0, ",,,", {}},
        // A leading empty field comes from a separator that is not empty at the start.
        {",", 0, ",a", {"", "a"}},
        {"x*", 0, "xab", {"", "a", "b"}},
        // An empty match at the start, or where the last separator ended, separates nothing.
        {"", 0, "abc", {"a", "b", "c"}},
        {" *", 0, "hi there", {"h", "i", "t", "h", "e", "r", "e"}},
        {"x*", 0, "axxb", {"a", "b"}},
        {"\\b", 0, "ab cd", {"ab", " ", "cd"}},
        // No separator: the whole subject; an empty subject: no field.
        {";", 0, "abc", {"abc"}},
        {";", 0, "", {}},
        {"", 0, "", {}},
        // Groups do not become fields.
        {"(,)", 0, "a,b", {"a", "b"}},
        {"\\s*;\\s*", 0, "a ; b;c ;", {"a", "b", "c"}},
        // Right to left: the separators the walk from the end finds, in the subject's order.
        {",", RightToLeft, "a,b,,c,,", {"a", "b", "", "c"}},
        {"\\d+", RightToLeft, "a1b22c", {"a", "b", "c"}},
        // x* from the end finds (4,4) (1,3) (1,1) (0,0): the empty (1,1) ends the field "a".
        {"x*", RightToLeft, "axxb", {"a", "", "b"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(Trace(c.pattern, c.flags, c.subject));
        const Regex regex(c.pattern, c.flags);
        const std::vector<std::string_view> fields = regex.Split(c.subject);
        EXPECT_EQ(fields, c.fields);
        for (const std::string_view field : fields) {  // views into the subject
            EXPECT_GE(field.data(), c.subject.data());
            EXPECT_LE(field.data() + field.size(), c.subject.data() + c.subject.size());
        }
    }
}

struct FullCase {
    const char* pattern;
    int32_t flags;
    std::string subject;
    bool matches;
    std::vector<std::optional<Span>> groups;  // groups 1, 2 ...
};

TEST(FullMatchTest, Table) {
    const std::vector<FullCase> cases = {
        // The leftmost match is shorter than the whole: a later way covers it.
        {"a|ab", 0, "ab", true, {}},
        {"(a|ab)(c|bcd)(d*)", 0, "abcd", true, {Span{0, 1}, Span{1, 4}, Span{4, 4}}},
        {"(a+?)(a*)", 0, "aaa", true, {Span{0, 1}, Span{1, 3}}},
        {"\\d+", 0, "123", true, {}},
        {"\\d+", 0, "123x", false, {}},
        {"\\d+", 0, "x123", false, {}},
        {"", 0, "", true, {}},
        {"", 0, "a", false, {}},
        {"a*", 0, "", true, {}},
        // Atomic and possessive pieces give nothing back, here as anywhere.
        {"(?>a|ab)", 0, "ab", false, {}},
        {"a*+a", 0, "aaa", false, {}},
        // $ holds only at the very end; with MultiLine also before a line break.
        {"a$", 0, "a", true, {}},
        {"(a$)\\n?", MultiLine, "a\n", true, {Span{0, 1}}},
        // Groups and back-references as the whole-subject way sets them.
        {"(\\w+) \\1", 0, "ab ab", true, {Span{0, 2}}},
        {"(\\w+) \\1", 0, "ab abc", false, {}},
        {"(?<y>\\d{4})-(\\d\\d)", 0, "2024-05", true, {Span{5, 7}, Span{0, 4}}},
        // Right to left: from the end back to the start.
        {"a|ab", RightToLeft, "ab", true, {}},
        {"(b|ab)", RightToLeft, "ab", true, {Span{0, 2}}},
        {"\\d+", RightToLeft, "x12", false, {}},
        // A recursion runs the pattern without the end it must reach.
        {"\\((?R)?\\)", 0, "(())", true, {}},
        {"\\((?R)?\\)", 0, "(())(", false, {}},
    };
    for (const FullCase& c : cases) {
        SCOPED_TRACE(Trace(c.pattern, c.flags, c.subject));
        for (const bool shortcuts : {true, false}) {
            Regex regex;
            regex.SetShortcuts(shortcuts);
            regex.Compile(c.pattern, static_cast<int32_t>(std::string_view(c.pattern).size()),
                          c.flags);
            const std::optional<Match> m = regex.FullMatch(c.subject);
            ASSERT_EQ(m.has_value(), c.matches) << (shortcuts ? "" : "without shortcuts");
            if (!m) continue;
            EXPECT_EQ(Span(m->Start(), m->End()), Span(0, c.subject.size()));
            for (size_t g = 0; g < c.groups.size(); ++g) {
                const std::optional<std::string_view> text = m->Group(static_cast<int>(g) + 1);
                ASSERT_EQ(text.has_value(), c.groups[g].has_value()) << "group " << g + 1;
                if (!text) continue;
                const auto start = static_cast<size_t>(text->data() - c.subject.data());
                EXPECT_EQ(Span(start, start + text->size()), *c.groups[g]);
            }
        }
    }
}

// FullMatch gives what the pattern anchored at both ends gives at its start (right to left:
// at its end), groups and all, shortcuts on and off, with the memo forced on and off.
TEST(FullMatchTest, AsTheAnchoredPattern) {
    const char* patterns[] = {"a|ab|abc",   "(a|ab)(c|bcd)?(d*)", "(a*)(b|abb)*",
                              "(?:x|xy)+y", "(\\w+)\\s*(\\w*)",   "(a|b)*?b",
                              "(a+)+",      "((a)|b)+",           "(?i)(A|Ab)B*",
                              "(a|ab)\\1",  "(?=(a+))a*b?",       "(?:a|b)*+b?"};
    const char* subjects[] = {"",      "a",    "ab",   "abc", "abcd", "abb",  "aabb",
                              "xyxyy", "xy y", "baab", "aB",  "abbb", "abab", "aaab"};
    for (const int32_t flags : {0, static_cast<int32_t>(RightToLeft)}) {
        for (const char* pattern : patterns) {
            const std::string anchored = flags == 0 ? std::string("(?:") + pattern + ")\\Z"
                                                    : std::string("\\A(?:") + pattern + ")";
            const Regex reference(anchored, flags);
            for (const bool shortcuts : {true, false}) {
                Regex regex;
                regex.SetShortcuts(shortcuts);
                regex.Compile(pattern, static_cast<int32_t>(std::string_view(pattern).size()),
                              flags);
                for (const std::string subject : subjects) {
                    SCOPED_TRACE(Trace(pattern, flags, subject) +
                                 (shortcuts ? "" : " without shortcuts"));
                    const MatchResult expected = reference.MatchAt(
                        subject, flags == 0 ? 0 : static_cast<int32_t>(subject.size()));
                    for (const auto memo :
                         {MatchContext::Memoization::Always, MatchContext::Memoization::Never}) {
                        MatchContext context;
                        context.memoization = memo;
                        const std::optional<Match> m = regex.FullMatch(subject, context);
                        ASSERT_EQ(m.has_value(), expected.ValueAt(0, 0) == 1);
                        if (!m) continue;
                        const std::vector<int32_t> got(m->Result().Data(),
                                                       m->Result().Data() + m->Result().Count());
                        EXPECT_EQ(got, std::vector<int32_t>(expected.Data(),
                                                            expected.Data() + expected.Count()));
                    }
                }
            }
        }
    }
}

// The attempt is memoized as a search is: on a pattern that IsLinearTime() covers, a whole
// subject that fails late takes few steps, where without the memo the ways of the lazy
// repetitions multiply.
TEST(FullMatchTest, FailsLateInLinearTime) {
    const std::string subject = std::string(30, 'a') + "!";
    for (const char* pattern : {"(a+?)+?", "(?:a+?)+?", "(a*?)*?b?", "(?:a|aa)+?"}) {
        SCOPED_TRACE(pattern);
        const Regex regex(pattern);
        ASSERT_TRUE(regex.IsLinearTime());
        MatchContext memo;
        memo.stepBudget = 100000;
        EXPECT_EQ(regex.FullMatch(subject, memo), std::nullopt);
        EXPECT_FALSE(memo.budgetExhausted);
        MatchContext bare = memo;
        bare.memoization = MatchContext::Memoization::Never;
        EXPECT_EQ(regex.FullMatch(subject, bare), std::nullopt);
        EXPECT_TRUE(bare.budgetExhausted);
    }
}

// A pattern whose lazy repetitions backtrack some 2^40 times on 40 a's and a b that no digit
// follows when the memo is off: every operation through a context with a budget stops and
// says so; a memory limit stops a search the same way; and a budget that is enough changes no
// result.
TEST(ContextLimitsTest, EveryOperationStopsAndSaysSo) {
    const Regex slow("(a+?)+?b\\d");
    const std::string subject = std::string(40, 'a') + "bc";

    MatchContext context;
    context.stepBudget = 100000;
    context.memoization = MatchContext::Memoization::Never;
    EXPECT_EQ(slow.Find(subject, 0, context), std::nullopt);
    EXPECT_TRUE(context.budgetExhausted);

    MatchRange range = slow.FindAll(subject, context);
    EXPECT_EQ(range.begin(), std::default_sentinel);
    EXPECT_TRUE(range.Stopped());

    EXPECT_EQ(slow.Replace(subject, "-", context), std::nullopt);
    EXPECT_TRUE(context.budgetExhausted);
    EXPECT_EQ(slow.ReplaceFirst(subject, "-", context), std::nullopt);
    EXPECT_EQ(slow.FullMatch(subject, context), std::nullopt);
    EXPECT_TRUE(context.budgetExhausted);

    MatchContext memory;
    memory.memoryLimit = 4000;  // bytes: far less than one integer per iteration
    const Regex deep("(?:ab|cd)*x");
    std::string many;
    for (int k = 0; k < 10000; ++k) many += "ab";
    many += "x";
    EXPECT_EQ(deep.Find(many, 0, memory), std::nullopt);
    EXPECT_TRUE(memory.memoryExhausted);
    EXPECT_FALSE(memory.budgetExhausted);
    MatchRange stoppedWalk = deep.FindAll(many, memory);
    EXPECT_EQ(stoppedWalk.begin(), std::default_sentinel);
    EXPECT_TRUE(stoppedWalk.Stopped());
    EXPECT_EQ(deep.FullMatch(many, memory), std::nullopt);
    EXPECT_TRUE(memory.memoryExhausted);
    memory.memoryLimit = 1 << 20;  // enough
    EXPECT_EQ(deep.FullMatch(many, memory)->End(), many.size());
    EXPECT_FALSE(memory.memoryExhausted);

    // Enough budget: the results of the operations without a context.
    const Regex fine("(\\w)(\\w)?");
    MatchContext enough;
    enough.stepBudget = 1000000;
    const std::string text = "ab c de";
    EXPECT_EQ(fine.Replace(text, "[$2$1]", enough), fine.Replace(text, "[$2$1]"));
    EXPECT_FALSE(enough.budgetExhausted);
    std::vector<Span> walked;
    MatchRange all = fine.FindAll(text, enough);
    for (const Match& m : all) walked.emplace_back(m.Start(), m.End());
    EXPECT_FALSE(all.Stopped());
    EXPECT_EQ(walked, (std::vector<Span>{{0, 2}, {3, 4}, {5, 7}}));
    EXPECT_EQ(fine.Find(text, 3, enough)->Text(), "c");
    EXPECT_EQ(fine.FullMatch("ab", enough)->Group(2), std::optional<std::string_view>("b"));
}

}  // namespace
}  // namespace vexora
