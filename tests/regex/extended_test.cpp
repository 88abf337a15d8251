// Look-around, atomic and named groups, back-references, recursion and conditionals: the trees
// they compile to, the numbering of named groups, and how they match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "support/regex_dump.h"
#include "support/search_paths.h"

namespace vexora {
namespace {

using testing::Dump;
using testing::DumpNode;

// One row of the tree table: a pattern, its flags, and what compiling it must give.
struct TreeCase {
    std::string pattern;
    int32_t flags;
    // Exact text expected from Dump. An r before a node's name marks one that runs right-to-left
    // and an i one that ignores case, so (?<=ab)c has rlit inside the look-behind but a plain lit
    // for the c after it.
    std::string tree;
    // The highest group number, which need not be how many groups there are: (?<3>x) has one group
    // and gives 3. References do not raise it, so \1234 gives 0.
    int32_t groupCount;
};

TEST(ExtendedGrammarTest, Trees) {
    // A back-reference takes at most three digits, so \1234 is group 123 and then a literal 4. A
    // name that no group bears becomes -3, but \k<x>(?<x>a) gets 1, so a name may be used before
    // its group. In a conditional the first bar parts the branches and later ones belong to the
    // second: (?(1)a|b|c) sets a against b|c. A dash there stands for a second branch that was not
    // written.
    const TreeCase cases[] = {
        {"(?=a)", 0, "look{lit{a}}", 0},
        {"(?!a)", 0, "nlook{lit{a}}", 0},
        {"(?<=ab)c", 0, "seq{look{rlit{ab}} lit{c}}", 0},
        {"(?<!a)", 0, "nlook{rlit{a}}", 0},
        {"(?=a)", RightToLeft, "look{lit{a}}", 0},  // a look-ahead always runs forwards
        {"(?<=(a)\\d)", 0, "look{rseq{rcap1{rlit{a}} %15}}", 1},
        {"(?>a+)", 0, "atomic{greedy(1,max){lit{a}}}", 0},
        {"(?<n>a)", 0, "cap1{lit{a}}", 1},
        {"(?'n'a)", 0, "cap1{lit{a}}", 1},
        {"(?P<n>a)", 0, "cap1{lit{a}}", 1},
        {"(?P=n>a)", 0, "cap1{lit{a}}", 1},  // any byte after (?P opens the name
        {"(?<3>x)", 0, "cap3{lit{x}}", 3},
        {"(?< 7 >x)", 0, "cap7{lit{x}}", 7},
        {"(?<abc", 0, "cap1{emp}", 1},
        {"\\1", 0, "ref{1}", 0},
        {"\\1234", 0, "seq{ref{123} lit{4}}", 0},
        {"\\0", 0, "ref{0}", 0},
        {"\\k<2>\\g'3'\\k2\\g12", 0, "seq{ref{2} ref{3} ref{2} ref{12}}", 0},
        {"\\k< 12 >", 0, "ref{12}", 0},
        {"\\k<1234>", 0, "ref{-3}", 0},
        {"\\kx", 0, "seq{ref{0} lit{x}}", 0},
        {"\\k<x>(?<x>a)", 0, "seq{ref{1} cap1{lit{a}}}", 1},
        {"\\k<abc", 0, "ref{-3}", 0},
        {"(a)\\1", IgnoreCase | RightToLeft, "rseq{rcap1{rilit{a}} riref{1}}", 1},
        {"\\1+", 0, "greedy(1,max){ref{1}}", 0},
        {"(?R)", 0, "recurse(0)", 0},
        {"(?R x)", 0, "recurse(0)", 0},
        {"(?R2)(a)(b)", 0, "seq{recurse(2) cap1{lit{a}} cap2{lit{b}}}", 2},
        {"(?1)(a)", 0, "seq{recurse(1) cap1{lit{a}}}", 1},
        {"( ?1)", 0, "cap1{seq{greedy(0,1){lit{\\x20}} lit{1}}}", 1},  // "?" quantifies the blank
        {"(? 1)(a)", 0, "seq{recurse(1) cap1{lit{a}}}", 1},
        {"(?5)", 0, "recurse(5,-)", 0},
        {"(?<5>a)(?5)", 0, "seq{cap5{lit{a}} recurse(5,-)}", 5},
        {"(?R<x>)(?<x>a)", 0, "seq{recurse(1) cap1{lit{a}}}", 1},
        {"(?R'y')", 0, "recurse(-3,-)", 0},
        {"(?(1)a|b|c)", 0, "cond(1){lit{a}|alt{lit{b}|lit{c}}}", 0},
        {"(?(1)a)", 0, "cond(1){lit{a}|-}", 0},
        {"(?( 2 )a)", 0, "cond(2){lit{a}|-}", 0},
        {"(?(abc)x|y)", 0, "cond{look{lit{abc}}}{lit{x}|lit{y}}", 0},
        {"(?(x)a|b)(?<x>c)", 0, "seq{cond(1){lit{a}|lit{b}} cap1{lit{c}}}", 1},
        {"(?(?!a)b|c)", 0, "cond{nlook{lit{a}}}{lit{b}|lit{c}}", 0},
        {"(?(?<=a)b)", 0, "cond{look{rlit{a}}}{lit{b}|-}", 0},
        {"(?&name)", 0, "emp", 0},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE("/" + c.pattern + "/");
        Regex regex;
        regex.Compile(c.pattern.data(), static_cast<int32_t>(c.pattern.size()), c.flags);
        // Compared as whole text, so a change to the dump's notation alone also fails these rows.
        EXPECT_EQ(Dump(regex), c.tree);
        EXPECT_EQ(regex.GroupCount(), c.groupCount);
    }
}

// Unnamed groups take their numbers first, from left to right, and named ones go on from there: in
// (a)(?<x>b)(c) the a is 1, the c is 2 and x is 3.
TEST(ExtendedGrammarTest, NamedGroupsAreNumberedAfterUnnamedOnes) {
    Regex regex("(a)(?<x>b)(c)");
    EXPECT_EQ(Dump(regex), "seq{cap1{lit{a}} cap3{lit{b}} cap2{lit{c}}}");
    EXPECT_EQ(regex.GroupCount(), 3);
    // Entry 0 comes on top of the three groups, hence 4. This is an ASSERT because the lines below
    // index up to entry 3.
    ASSERT_EQ(Inside(regex).GroupTable().Count(), 4);
    EXPECT_EQ(DumpNode(regex, Inside(regex).GroupTable()[1]), "cap1{lit{a}}");
    // The table goes by number and not by place in the pattern: entry 2 is the group written
    // third.
    EXPECT_EQ(DumpNode(regex, Inside(regex).GroupTable()[2]), "cap2{lit{c}}");
    EXPECT_EQ(DumpNode(regex, Inside(regex).GroupTable()[3]), "cap3{lit{b}}");

    Regex shared("(?<n>a)(?<N>b)\\k<n>");  // names compare without case: one number
    // Two capture nodes carry number 1, so GroupCount stays at 1.
    EXPECT_EQ(Dump(shared), "seq{cap1{lit{a}} cap1{lit{b}} ref{1}}");
    EXPECT_EQ(shared.GroupCount(), 1);

    // Standing first does not help a named group: b still gets 1 and x gets 2.
    Regex first("(?<x>a)(b)");
    EXPECT_EQ(Dump(first), "seq{cap2{lit{a}} cap1{lit{b}}}");

    // The explicit 9 does not push the name y upwards; it takes 1, as there are no unnamed groups
    // before it.
    Regex numeric("(?<9>x)(?<y>z)");  // groupCount rises to the highest number
    EXPECT_EQ(Dump(numeric), "seq{cap9{lit{x}} cap1{lit{z}}}");
    EXPECT_EQ(numeric.GroupCount(), 9);
}

// A recursion is dumped as the number of its target, with 0 for the whole pattern. Writing out the
// target instead would never end, since a(?R)?b contains itself.
TEST(ExtendedGrammarTest, RecursionTargetsTheGroupTableEntry) {
    Regex whole("a(?R)?b");
    const std::string tree = Dump(whole);
    EXPECT_EQ(tree, "seq{lit{a} greedy(0,1){recurse(0)} lit{b}}");
    Regex numbered("(a)(?1)");
    EXPECT_EQ(Dump(numbered), "seq{cap1{lit{a}} recurse(1)}");
}

struct SearchCase {
    const char* pattern;
    int32_t flags;
    std::string subject;
    // The whole result, element by element: 1 for a match, how many groups follow, then start and
    // end of the match and of each group, the end exclusive. For (a*)\1 on "aaaa" that is 1, 1, 0,
    // 4, 0, 2: a* gives back bytes until the reference fits. A group that took no part has -1, -1,
    // and a failed search gives an empty list.
    std::vector<int32_t> expected;
};

TEST(ExtendedSearchTest, Table) {
    // Captures made on a way later given up must be undone: (?:(a(?1)?b)c|aabbd) records 0 to 4
    // for group 1, fails at the c, and matches by the second alternative with -1, -1. A reference
    // to an unset group fails instead of matching the empty string, so (a)?b\1 finds nothing in
    // "b".
    const SearchCase cases[] = {
        // Look-around keeps the captures of a positive child only.
        {"(?=(a))a", 0, "a", {1, 1, 0, 1, 0, 1}},
        {"(?!(a))b", 0, "b", {1, 1, 0, 1, -1, -1}},
        {"(?=(a)x)|a", 0, "a", {1, 1, 0, 1, -1, -1}},
        {"(?<=(a))b", 0, "ab", {1, 1, 1, 2, 0, 1}},
        {"(?<=\\b\\w+ )x", 0, "ab x", {1, 0, 3, 4}},
        {"(?<=^|,)\\d", 0, "a,1", {1, 0, 2, 3}},
        // Atomic groups keep their first way.
        {"(?>a|ab)b", 0, "abb", {1, 0, 0, 2}},
        {"(?>(a)|ab)c", 0, "abc", {}},
        {"(?>(a)x|a)", 0, "a", {1, 1, 0, 1, -1, -1}},
        // Back-references.
        {"(a)|\\1b", 0, "b", {}},
        {"(a*)\\1", 0, "aaaa", {1, 1, 0, 4, 0, 2}},
        {"(?<q>['\"]).*?\\k<q>", 0, "x'a\"b'", {1, 1, 1, 6, 1, 2}},
        {"(a)?b\\1", 0, "b", {}},
        {"(?:(a)|b)\\1", 0, "aa", {1, 1, 0, 2, 0, 1}},
        {"(a)\\g1", 0, "aa", {1, 1, 0, 2, 0, 1}},
        {"\\k<none>", 0, "a", {}},
        {"(?<=(a)\\1)x", 0, "aax", {}},  // right-to-left, the reference comes before its group
        {"(?<=\\1(a))x", 0, "aax", {1, 1, 2, 3, 1, 2}},
        // Conditionals decide once and never switch branch.
        {"(?(?=a)a|b)+", 0, "aab", {1, 0, 0, 3}},
        {"(?(?=a)a*|b)ab", 0, "aab", {1, 0, 0, 3}},  // backtracks inside the chosen branch
        {"(?(?=a)ab|a)c", 0, "ac", {}},
        {"(a)?(?(1)b|c)", 0, "c", {1, 1, 0, 1, -1, -1}},
        {"(?(x)y|z)", 0, "xy", {}},  // a name that is no group: a look-ahead on x
        {"(?(x)x|z)", 0, "x", {1, 0, 0, 1}},
        {"(?(x)y|z)", 0, "z", {1, 0, 0, 1}},
        {"(?(2)a|b)", 0, "a", {}},
        // Recursion keeps one record per group, the outermost span.
        {"(a(?1)?b)", 0, "aabb", {1, 1, 0, 4, 0, 4}},
        {"(?:(a(?1)?b)c|aabbd)", 0, "aabbd", {1, 1, 0, 5, -1, -1}},
        {"^(\\((?1)*\\))$", 0, "(()())", {1, 1, 0, 6, 0, 6}},
        {"^(\\((?1)*\\))$", 0, "(()", {}},
        {"(?<p>\\[(?:[^\\[\\]]|(?R<p>))*\\])", 0, "x[a[b]]", {1, 1, 1, 7, 1, 7}},
        {"(?2)", 0, "a", {1, 0, 0, 0}},  // no target: the empty string
    };
    // One context serves all rows, so a search that is disturbed by what an earlier one left there
    // would show up here.
    MatchContext context;
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string("/") + c.pattern + "/ on \"" + c.subject + "\"");
        Regex regex(c.pattern, c.flags);
        const MatchResult result =
            regex.Match(c.subject.data(), static_cast<int32_t>(c.subject.size()), 0, &context);
        std::vector<int32_t> elements;
        for (int32_t k = 0; k < result.Count(); ++k) elements.push_back(result[k]);
        // Comparing the full list also checks its length, so a row without a match needs a result
        // of no elements.
        EXPECT_EQ(elements, c.expected);
        // The same search again by each path the helper returns; all must agree with the row,
        // captures included, and the trace names the one that differs.
        for (const testing::PathResult& path :
             testing::SearchOnEveryPath(c.pattern, c.flags, c.subject, 0)) {
            SCOPED_TRACE(path.path);
            EXPECT_EQ(path.elements, c.expected);
        }
    }
}

}  // namespace
}  // namespace vexora
