// Pathological inputs: nesting at and past the limit, loops over empty matches, megabyte
// subjects, very long alternations, back-references everywhere, unclosed brackets with many
// members and oversized escapes. Each row states the outcome; none may crash, hang or read
// outside the pattern or the subject (the asan preset runs the same table).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/regex.h"
#include "support/repeat_text.h"

namespace vexora {
namespace {

using testing::Repeat;

// Joins count items, each the prefix plus its index, with the separator between items and none at
// the ends; Numbered("w", 3, "|") gives w0000|w0001|w0002. A count of zero or less gives an empty
// string.
std::string Numbered(const char* prefix, int32_t count, const char* separator) {
    std::string out;
    char digits[16];
    for (int32_t k = 0; k < count; ++k) {
        // Padding to four digits keeps items 0 to 9999 the same length, so none is a prefix of
        // another. That ends at a count above 10000: w1000 would be a prefix of w10000 and, in an
        // alternation, could match in its place.
        std::snprintf(digits, sizeof digits, "%04d", k);
        if (k > 0) out += separator;
        out += prefix;
        out += digits;
    }
    return out;
}

// 1,048,576. It is even, which the rows that halve it rely on: a subject built from kMegabyte / 2
// copies of "ab" is exactly kMegabyte long, and (a*)\1 splits the subject into two equal halves.
constexpr int32_t kMegabyte = 1 << 20;

// One row of a table. The helpers below fill it by position, so a field added, removed or moved
// here has to change in the same place in each of their brace lists.
struct PathologicalCase {
    std::string label;
    std::string pattern;
    int32_t flags;
    std::string subject;
    int64_t budget;  // steps; 0 for none
    // The outcome: the whole match (found 0: none), and the elements' count; or a budget that
    // runs out, which gives an empty result.
    int32_t found;
    // Offsets into the subject of the whole match, end exclusive; both are -1 when no match is
    // expected. A right-to-left row still gives the lower offset as start.
    int32_t start;
    int32_t end;
    // The length of the flat result: 0 without a match, otherwise 4 plus 2 for each group.
    int32_t count;
    bool exhausted;
    // Laid out as 1, the number of groups, start and end of the whole match, then a start and end
    // for each group, with -1, -1 for a group that took no part. (a*)* on "aaaa" gives 1, 1, 0, 4,
    // 0, 4. Left empty, the contents go unchecked beyond the four columns above.
    std::vector<int32_t> elements;  // all of them, when given
};

// A row that expects a match, with no step budget. groups is the number of groups the result
// reports, so look-arounds, atomic groups and (?:...) add nothing to it. As flags comes last, a
// row that sets it must also pass elements, if only as {}.
PathologicalCase Found(std::string label, std::string pattern, std::string subject, int32_t start,
                       int32_t end, int32_t groups, std::vector<int32_t> elements = {},
                       int32_t flags = 0) {
    return {std::move(label),
            std::move(pattern),
            flags,
            std::move(subject),
            0,
            1,
            start,
            end,
            2 * groups + 4,
            false,
            std::move(elements)};
}

// A row that expects an empty result with no budget involved. It doesn't tell a pattern that was
// refused from one that compiled and found nothing; both satisfy it.
PathologicalCase None(std::string label, std::string pattern, std::string subject,
                      int32_t flags = 0) {
    return {std::move(label),
            std::move(pattern),
            flags,
            std::move(subject),
            0,
            0,
            -1,
            -1,
            0,
            false,
            {}};
}

// No match, found without a single step: the budget of one step does not run out.
PathologicalCase NoStep(std::string label, std::string pattern, std::string subject,
                        int32_t flags = 0) {
    PathologicalCase c = None(std::move(label), std::move(pattern), std::move(subject), flags);
    // A budget of 0 would mean no limit, so 1 is the smallest that restricts anything. exhausted
    // keeps the false set by None, so the row fails if the budget runs out.
    c.budget = 1;
    return c;
}

// A row that must stop because its budget ran out. The budget has to be nonzero, since 0 lifts the
// limit and the match would then run for as long as the pattern takes.
PathologicalCase RunsOut(std::string label, std::string pattern, std::string subject,
                         int64_t budget) {
    return {std::move(label),
            std::move(pattern),
            0,
            std::move(subject),
            budget,
            0,
            -1,
            -1,
            0,
            true,
            {}};
}

// Compiles and matches each row, then compares the result with the row's columns. The checks are
// EXPECT, not ASSERT, so one failing row hides neither its own other columns nor the rows after
// it.
void RunTable(const std::vector<PathologicalCase>& cases) {
    for (const PathologicalCase& c : cases) {
        // Adds the label to any failure below; without it a failure would show only the shared
        // line in this loop, not the row.
        SCOPED_TRACE(c.label);
        // The regex and the context are new for each row, so a spent budget or a leftover depth
        // can't carry over into the next one.
        Regex regex;
        // Lengths are passed explicitly, so zero bytes inside a pattern or subject count as
        // ordinary bytes. Nothing is asserted about compiling itself; a refused pattern shows up
        // only as an empty result.
        regex.Compile(c.pattern.data(), static_cast<int32_t>(c.pattern.size()), c.flags);
        MatchContext context;
        context.stepBudget = c.budget;
        const MatchResult result =
            regex.Match(c.subject.data(), static_cast<int32_t>(c.subject.size()), -1, &context);
        EXPECT_EQ(context.budgetExhausted, c.exhausted);
        // The depth must be back at 0 however the match ended, including when the budget ran out
        // in the middle.
        EXPECT_EQ(context.recursionDepth, 0);
        // The second argument is the value expected when there is no match, so an empty result
        // compares equal to the 0, -1, -1 of None and RunsOut.
        EXPECT_EQ(result.ValueAt(0, 0), c.found);
        EXPECT_EQ(result.ValueAt(2, -1), c.start);
        EXPECT_EQ(result.ValueAt(3, -1), c.end);
        EXPECT_EQ(result.Count(), c.count);
        // An empty list means the row did not ask for this check; for a row without a match, the
        // count of 0 already covers everything.
        if (!c.elements.empty()) {
            std::vector<int32_t> elements;
            for (int32_t k = 0; k < result.Count(); ++k) elements.push_back(result[k]);
            EXPECT_EQ(elements, c.elements);
        }
    }
}

// Pairs of rows sit on either side of the limit: n levels match, n + 1 give no match. Look-aheads
// consume nothing, so theirs ends at 0, while atomic groups consume the a and end at 1. In the row
// of [ alone, the first opens a class and the rest are its members, so it matches the [ at 1.
TEST(PathologicalTest, DeepNesting) {
    // Taken from the engine's own constant, so the boundary rows move with the limit when it
    // changes.
    const int32_t n = kMaxNestingDepth;
    RunTable({
        Found("groups at the limit", Repeat("(", n) + "a" + Repeat(")", n), "a", 0, 1, n),
        None("groups past the limit", Repeat("(", n + 1) + "a" + Repeat(")", n + 1), "a"),
        Found("look-aheads at the limit", Repeat("(?=", n) + "a" + Repeat(")", n), "a", 0, 0, 0),
        None("look-aheads past the limit", Repeat("(?=", n + 1) + "a" + Repeat(")", n + 1), "a"),
        Found("atomic groups at the limit", Repeat("(?>", n) + "a" + Repeat(")", n), "a", 0, 1, 0),
        None("atomic groups past the limit", Repeat("(?>", n + 1) + "a" + Repeat(")", n + 1), "a"),
        None("a million (", Repeat("(", 1000000), ""),
        None("a million (?:", Repeat("(?:", 1000000), ""),
        None("a million (?=", Repeat("(?=", 1000000), ""),
        None("a million (?(", Repeat("(?(", 1000000), ""),
        None("a million (?>", Repeat("(?>", 1000000), ""),
        Found("a million [", Repeat("[", 1000000), "x[", 1, 2, 0),
        // The second [ opens a class name that runs to the end: a name of no class.
        None("a million [[:", Repeat("[[:", 1000000), "x:[]"),
        // Closing parentheses alone: the first unmatched one ends the pattern.
        Found("a million )", Repeat(")", 1000000), "x", 0, 0, 0),
    });
}

// Loops whose body can match nothing must still end and still consume what they can. ()* leaves
// its group unset (-1, -1), but the required iterations of ((?:a?){999}){999} record 0, 0. Two
// nested {999} make 998,001 iterations and run without a budget; three make about 997 million, so
// that row must run out of its million steps. The last row stops at 999 * 999 = 998,001, short of
// the megabyte.
TEST(PathologicalTest, LoopsOverEmptyMatches) {
    const std::string a1m(kMegabyte, 'a');
    RunTable({
        Found("(a*)*", "(a*)*", "aaaa", 0, 4, 1, {1, 1, 0, 4, 0, 4}),
        Found("(a*)* on a megabyte", "(a*)*", a1m, 0, kMegabyte, 1,
              {1, 1, 0, kMegabyte, 0, kMegabyte}),
        Found("(a*)+b on a megabyte", "(a*)+b", a1m + "b", 0, kMegabyte + 1, 1),
        Found("(?:)*?", "(?:)*?", "abc", 0, 0, 0, {1, 0, 0, 0}),
        Found("(?:)*", "(?:)*", "abc", 0, 0, 0, {1, 0, 0, 0}),
        Found("(?:)+", "(?:)+", "abc", 0, 0, 0, {1, 0, 0, 0}),
        Found("(?:(?:)*)*", "(?:(?:)*)*", "abc", 0, 0, 0, {1, 0, 0, 0}),
        Found("()*", "()*", "abc", 0, 0, 1, {1, 1, 0, 0, -1, -1}),
        // An iteration that matched nothing is asked for its next way, which is the a.
        Found("(|a)* on a megabyte", "(|a)*", a1m, 0, kMegabyte, 1,
              {1, 1, 0, kMegabyte, kMegabyte - 1, kMegabyte}),
        Found("(a|)* on a megabyte", "(a|)*", a1m, 0, kMegabyte, 1,
              {1, 1, 0, kMegabyte, kMegabyte - 1, kMegabyte}),
        Found("(?:a?)* on a megabyte", "(?:a?)*", a1m, 0, kMegabyte, 0),
        Found("(?:a*?)*?b on a megabyte", "(?:a*?)*?b", a1m + "b", 0, kMegabyte + 1, 0),
        Found("(?:a?){999}", "(?:a?){999}", "", 0, 0, 0),
        Found("((?:a?){999}){999}", "((?:a?){999}){999}", "", 0, 0, 1, {1, 1, 0, 0, 0, 0}),
        RunsOut("(?:(?:(?:a?){999}){999}){999}", "(?:(?:(?:a?){999}){999}){999}", "", 1000000),
        Found("(?:a{0,999}){0,999} on a megabyte", "(?:a{0,999}){0,999}", a1m, 0, 998001, 0),
    });
}

// Long subjects test that loops don't depend on the length of the input. A repeated group reports
// its last iteration, so (a|b)* ends with kMegabyte - 1 to kMegabyte. The rows without a budget
// must be cheap by themselves; the last two are not and rely on theirs to stop.
TEST(PathologicalTest, MegabyteSubjects) {
    std::string ab;
    for (int32_t k = 0; k < kMegabyte / 2; ++k) ab += "ab";
    const std::string a1m(kMegabyte, 'a');
    RunTable({
        Found("(?:a|b)*", "(?:a|b)*", ab, 0, kMegabyte, 0, {1, 0, 0, kMegabyte}),
        Found("(a|b)*", "(a|b)*", ab, 0, kMegabyte, 1,
              {1, 1, 0, kMegabyte, kMegabyte - 1, kMegabyte}),
        Found("(?:a|b)*? up to the end", "(?:a|b)*?$", ab, 0, kMegabyte, 0),
        Found("[ab]*", "[ab]*", ab, 0, kMegabyte, 0),
        Found(".* stops at the line feed", ".*", ab + "\nx", 0, kMegabyte, 0),
        Found("(?:a|b)* right-to-left", "(?:a|b)*", ab, 0, kMegabyte, 0, {}, RightToLeft),
        Found("$ is found after a megabyte of attempts", "$", ab, kMegabyte, kMegabyte, 0),
        Found("(a*)\\1", "(a*)\\1", a1m, 0, kMegabyte, 1, {1, 1, 0, kMegabyte, 0, kMegabyte / 2}),
        Found("a megabyte literal", a1m, a1m, 0, kMegabyte, 0),
        // A look-behind's loop over one byte records where the look-behind succeeded.
        Found("(?<=^a*)b", "(?<=^a*)b", a1m + "b", kMegabyte, kMegabyte + 1, 0),
        None("a megabyte literal, one byte short", a1m, a1m.substr(1)),
        // Every match needs a byte that does not occur: the search fails before any step.
        NoStep("(?:a|b)*c without a c", "(?:a|b)*c", ab),
        NoStep("(.)*x without an x", "(.)*x", std::string(kMegabyte, 'y')),
        NoStep("(?:(a))*(x) without an x", "(?:(a))*(x)", a1m),
        NoStep("(?:a|b)*c right-to-left without a c", "(?:a|b)*c", ab, RightToLeft),
        // The byte before the c (the x) is none the repetition can consume: only the c's own
        // start is tried.
        Found("(?:a|b)*c with a c after an x", "(?:a|b)*c", ab + "xc", kMegabyte + 1, kMegabyte + 2,
              0),
        Found("(?:(a))*(x) with an x after a b", "(?:(a))*(x)", a1m + "bx", kMegabyte + 1,
              kMegabyte + 2, 2,
              {1, 2, kMegabyte + 1, kMegabyte + 2, -1, -1, kMegabyte + 1, kMegabyte + 2}),
        // Quadratic or worse without a budget: every start reaches the literal, and fails
        // after it.
        RunsOut("(?:a|b)*c\\d with a c that no digit follows", "(?:a|b)*c\\d", ab + "cx", 1000000),
        RunsOut("(?:(a))*(x)y with an x that no y follows", "(?:(a))*(x)y", a1m + "xz", 1000000),
    });
}

// The subject w9999 reaches the last alternative, and w99 is too short for any. In the repeated
// row two words of five bytes match and w5 is left over, so it ends at 10. Groups sharing one name
// count as a single group holding the last capture, 9999 to 10000, whereas 10,000 plain groups
// give 20,004 elements.
TEST(PathologicalTest, LongAlternations) {
    const std::string words = Numbered("w", 10000, "|");
    RunTable({
        Found("10,000 alternatives, the last", words, "xxw9999", 2, 7, 0),
        Found("10,000 alternatives, the first", words, "w0000", 0, 5, 0),
        None("10,000 alternatives, none", words, "w99"),
        Found("10,000 alternatives repeated", "(?:" + words + ")+", "w9999w0001w5", 0, 10, 0),
        Found("10,000 alternatives in a group", "(" + words + ")x", "w1234x", 0, 6, 1,
              {1, 1, 0, 6, 0, 5}),
        Found("10,000 empty alternatives", Repeat("|", 9999), "abc", 0, 0, 0),
        Found("10,000 groups", Repeat("(a)", 10000), Repeat("a", 10000), 0, 10000, 10000),
        Found("10,000 named groups with one name", Repeat("(?<n>a)", 10000), Repeat("a", 10000), 0,
              10000, 1, {1, 1, 0, 10000, 9999, 10000}),
        None("(?R) on 10,000 bytes", "(?R)", Repeat("a", 10000)),
    });
}

// A reference to a group that is unset or doesn't exist fails, so (?:\999)* runs zero times and
// the x still matches. \0 repeats the match so far: a grows to 2, 4, then 8 bytes, leaving the
// ninth. Right-to-left, (ab) is matched first at 2 to 4, and only then can \1 match at 0 to 2.
TEST(PathologicalTest, BackReferencesEverywhere) {
    RunTable({
        Found("(a)\\1\\1\\1\\1", "(a)\\1\\1\\1\\1", "aaaaa", 0, 5, 1, {1, 1, 0, 5, 0, 1}),
        None("references before their group", Repeat("\\1", 1000) + "(a)", "aaaa"),
        Found("references after their group", "(a)" + Repeat("\\1", 1000), Repeat("a", 1001), 0,
              1001, 1),
        None("a reference to no group", "\\999", "aaa"),
        Found("a repeated reference to no group", "(?:\\999)*x", "x", 0, 1, 0),
        Found("\\0 on nothing", "\\0\\0\\0", "", 0, 0, 0, {1, 0, 0, 0}),
        Found("\\0 doubles the match", "a\\0\\0\\0", "aaaaaaaaa", 0, 8, 0),
        Found("a reference inside its own group", "(a\\1)+", "aaaa", 0, 4, 1, {1, 1, 0, 4, 2, 4}),
        Found("references to every group", "(a)(b)(c)\\3\\2\\1\\3\\2\\1", "abccbacba", 0, 9, 3),
        Found("case-folded references", "(ab)\\1\\1", "abABaB", 0, 6, 1, {1, 1, 0, 6, 0, 2},
              IgnoreCase),
        Found("references right-to-left", "\\1(ab)", "ababx", 0, 4, 1, {1, 1, 0, 4, 2, 4},
              RightToLeft),
        Found("a reference in a look-behind", "(a)(?<=\\1)b", "ab", 0, 2, 1),
        None("a named reference to no group", "\\k<nothing>", "abc"),
        Found("\\k without a name is group 0", "a\\k", "aa", 0, 2, 0),
    });
}

// A class that is never closed takes the rest of the pattern as its members. [[:alpha: still
// matches the x, so the class name counts without its closing bracket, while [:alpha matches none
// of the letters in its own name. A trailing backslash or hyphen stands for itself.
TEST(PathologicalTest, UnclosedBrackets) {
    RunTable({
        Found("[ with 100,000 members", "[" + Repeat("b", 100000), "ab", 1, 2, 0),
        Found("[^ with 100,000 members", "[^" + Repeat("b", 100000), "bc", 1, 2, 0),
        Found("[ with 100,000 ranges", "[" + Repeat("c-e", 100000), "abd", 2, 3, 0),
        Found("[ with 20,000 classes", "[" + Repeat("[:digit:]", 20000), "ab7", 2, 3, 0),
        Found("[ with 100,000 class escapes", "[" + Repeat("\\d", 100000), "ab7", 2, 3, 0),
        Found("[ with escapes that mean nothing inside", "[" + Repeat("\\A\\Z\\B", 10000), "xZ", 1,
              2, 0),
        Found("[[: unclosed", "[[:alpha:", "x:", 0, 1, 0),
        None("[: unclosed", "[:alpha", "alpha"),
        Found("[ ending in a backslash", "[a\\", "\\", 0, 1, 0),
        Found("[ ending in a range", "[a-", "-", 0, 1, 0),
    });
}

// Hex escapes keep only the low byte: 7FFFFFFF gives FF and 80000000 gives 00. At most eight
// digits count, so 123456789 is read as 12345678, whose low byte 78 is x. Repeat counts read three
// digits: 1000000000 becomes 100, and the long count with a comma stops at 999 although 1000 bytes
// are there.
TEST(PathologicalTest, OversizedEscapes) {
    // Built from a count and a character because a "\0" literal would convert to an empty string,
    // its length being taken up to the first zero byte.
    const std::string nul(1, '\0');
    RunTable({
        Found("\\x{FFFFFFFF}", "\\x{FFFFFFFF}", "a\xFF", 1, 2, 0),
        Found("\\x{7FFFFFFF}", "\\x{7FFFFFFF}", "a\xFF", 1, 2, 0),
        Found("\\x{80000000}", "\\x{80000000}", "a" + nul, 1, 2, 0),
        Found("\\x{ffffffff}, lower case", "\\x{ffffffff}", "\xFF", 0, 1, 0),
        Found("\\x{ with 9 digits reads 8", "\\x{123456789}", "ax", 1, 2, 0),
        Found("\\x{ with 100 digits", "\\x{" + Repeat("F", 100) + "}", "\xFF", 0, 1, 0),
        Found("\\x{ unclosed", "\\x{41", "BA", 1, 2, 0),
        Found("\\x{ unclosed takes the rest", "\\x{41}" + std::string("\\x{42"), "AB", 0, 2, 0),
        Found("\\x{} is a zero byte", "\\x{}", "a" + nul, 1, 2, 0),
        Found("\\u{FFFFFFFF}", "\\u{FFFFFFFF}", "\xFF", 0, 1, 0),
        Found("\\uFFFF", "\\uFFFF", "\xFF", 0, 1, 0),
        Found("\\x with no digits", "\\xg", "xg", 0, 2, 0),
        Found("counts with many digits read three", "a{1000000000}", Repeat("a", 100), 0, 100, 0),
        Found("counts past the largest", "a{99999999999,}", Repeat("a", 1000), 0, 999, 0),
        Found("recursion to a huge number", "(?99999999999)a", "a", 0, 1, 0),
        // Three digits at most: \100 (no such group), then the literal 0000.
        None("a reference with many digits", "(a)\\1000000", "aa0000"),
        Found("a reference followed by digits", "(a)\\1(?:0000)", "aa0000", 0, 6, 1),
        Found("a zero byte in the pattern", "a" + nul + "b", "a" + nul + "b", 0, 3, 0),
    });
}

// Inputs the fuzz target found (each is also kept in fuzz/corpus).
TEST(PathologicalTest, FuzzFindings) {
    // The one-byte zero string is both the start of the first pattern and its whole subject. In
    // the other rows the group named 0 covers a different range than the match, such as 1 to 2
    // inside 0 to 3, so reporting the group by mistake would fail the start and end checks.
    const std::string nul(1, '\0');
    RunTable({
        // A group numbered 0 by its name keeps records of group 0 of its own; the match
        // reported is still the whole match.
        Found("(?<0 numbers group 0, right-to-left", nul + "(?<0", nul, 0, 1, 0, {1, 0, 0, 1},
              Extended | RightToLeft),
        Found("(?<0>b) inside a match", "a(?<0>b)c", "abc", 0, 3, 0, {1, 0, 0, 3}),
        Found("(?<0>a) in a look-behind", "(?<=(?<0>a))b", "ab", 1, 2, 0, {1, 0, 1, 2}),
    });
}

}  // namespace
}  // namespace vexora
