// The grammar: patterns and the trees they compile to, in the notation of support/regex_dump.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"
#include "regex/nodes/structure_nodes.h"
#include "support/regex_dump.h"

namespace vexora {
namespace {

using testing::Dump;

// Compiles short patterns and compares the node tree each yields, printed as text by Dump, with
// the expected notation. Most checks are table rows run through RunTable; the rest look into the
// compiled regex through Inside to check what the text hides: the group table, the node list, the
// shared nodes and the state left after a recompile. In the notation, %n stands for the shared
// node at index n, so \d prints as %7, and an r prefix marks nodes built for RightToLeft.
// Comparison is by exact string, so a change to the dump format breaks these rows even when the
// grammar is unchanged.
struct TreeCase {
    std::string pattern;
    int32_t flags;
    std::string tree;
};

void RunTable(const std::vector<TreeCase>& cases) {
    for (const TreeCase& c : cases) {
        SCOPED_TRACE("/" + c.pattern + "/ flags " + std::to_string(c.flags));
        // A new Regex per row keeps one pattern's nodes and groups from reaching the next; reuse
        // is tested in RecompilingStartsAfresh.
        Regex regex;
        regex.Compile(c.pattern.data(), static_cast<int32_t>(c.pattern.size()), c.flags);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the trace
        // above names the pattern.
        EXPECT_EQ(Dump(regex), c.tree);
    }
}

TEST(GrammarTest, NumberPattern) {
    Regex regex("[+-]?\\d+(\\.\\d+)?");
    EXPECT_EQ(Dump(regex),
              "seq{greedy(0,1){set{+ -}} greedy(1,max){%7} "
              "greedy(0,1){cap1{seq{lit{.} greedy(1,max){%7}}}}}");
    EXPECT_EQ(regex.GroupCount(), 1);
    // Entry 0 of the table is the root, so one capture group gives a count of 2.
    ASSERT_EQ(Inside(regex).GroupTable().Count(), 2);
    EXPECT_EQ(Inside(regex).GroupTable()[0], Inside(regex).Root());
    // Entry 1's own dump must be found where cap1 begins in the whole dump, which ties the table
    // entry to the group as it appears in the tree.
    EXPECT_EQ(Dump(regex).find("cap1"),
              Dump(regex).find(testing::DumpNode(regex, Inside(regex).GroupTable()[1])));
}

// A quantifier takes only the last byte of a literal run: abc* splits into ab and a repeated c.
// One with nothing to repeat, as in *a or the second star of a**, becomes literal text. An
// unmatched ) ends the pattern, so a)b keeps only a.
TEST(GrammarTest, LiteralRunsAndPieces) {
    RunTable({
        {"", 0, "emp"},
        {"abc", 0, "lit{abc}"},
        {"abc*", 0, "seq{lit{ab} greedy(0,max){lit{c}}}"},
        {"a*bc", 0, "seq{greedy(0,max){lit{a}} lit{bc}}"},
        {"ab+?c", 0, "seq{lit{a} lazy(1,max){lit{b}} lit{c}}"},
        {"a?+", 0, "poss(0,1){lit{a}}"},
        {"a|", 0, "alt{lit{a}|emp}"},
        {"|a", 0, "alt{emp|lit{a}}"},
        {"a|b|", 0, "alt{lit{a}|lit{b}|emp}"},
        {"*a", 0, "lit{*a}"},
        {"a**", 0, "seq{greedy(0,max){lit{a}} lit{*}}"},
        {"a{", 0, "emp"},  // a '{' without '}' takes the rest as its text: {0}
        {"}", 0, "lit{}}"},
        {"a)b", 0, "lit{a}"},
        {"abc", IgnoreCase, "ilit{abc}"},
        {"abc", RightToLeft, "rlit{abc}"},
        {"ab\\d", RightToLeft, "rseq{rlit{ab} %15}"},
        {"\\Qa*\\E", 0, "lit{a*}"},
    });
}

// Counts are read up to three digits, so 1234 gives 123 and 2345 gives 234. A maximum below the
// minimum is raised to it: {2,1} becomes exact(2). An exact count drops a lazy or possessive
// suffix, and a maximum of zero leaves the empty node.
TEST(GrammarTest, CountedQuantifiers) {
    RunTable({
        {"a{3}", 0, "exact(3){lit{a}}"},
        {"a{3,3}", 0, "exact(3){lit{a}}"},
        {"a{2,1}", 0, "exact(2){lit{a}}"},
        {"a{2}?", 0, "exact(2){lit{a}}"},
        {"a{2}+", 0, "exact(2){lit{a}}"},
        {"a{,3}", 0, "emp"},
        {"a{0}", 0, "emp"},
        {"a{0,0}", 0, "emp"},
        {"a{}", 0, "emp"},
        {"a{x}", 0, "emp"},
        {"a{0,}", 0, "greedy(0,max){lit{a}}"},
        {"a{2,5}", 0, "greedy(2,5){lit{a}}"},
        {"a{2,5}?", 0, "lazy(2,5){lit{a}}"},
        {"a{2,5}+", 0, "poss(2,5){lit{a}}"},
        {"a{ 2 , 5 }", 0, "greedy(2,5){lit{a}}"},
        {"a{1234}", 0, "exact(123){lit{a}}"},
        {"a{1,2345}", 0, "greedy(1,234){lit{a}}"},
        {"a{2x}", 0, "exact(2){lit{a}}"},
        {"^*", 0, "greedy(0,max){^}"},
        {"(?:)+", 0, "greedy(1,max){emp}"},
    });
}

// Right-to-left forms sit 8 above their forward ones: \d is %7 and %15, the dot %2 and %10. A ]
// directly after [ or [^ closes the set, so []a] is an empty set followed by the literal a].
TEST(GrammarTest, Classes) {
    RunTable({
        {".", 0, "%2"},
        {".", SingleLine, "%1"},
        {".", RightToLeft, "%10"},
        {".", RightToLeft | SingleLine, "%9"},
        {"\\w\\W\\s\\S\\d\\D", 0, "seq{%3 %4 %5 %6 %7 %8}"},
        {"\\w\\W\\s\\S\\d\\D", RightToLeft, "rseq{%11 %12 %13 %14 %15 %16}"},
        {"[a-c-e]", 0, "set{a-c - e}"},
        {"[z-a]", 0, "set{z-a}"},
        {"[a\\-z]", 0, "set{a - z}"},
        {"[\\d_]", 0, "set{_ %7}"},
        {"[^\\s]", RightToLeft, "rnset{%13}"},
        {"[[:digit:]x]", 0, "set{x posix{digit}}"},
        {"[:^alpha:]", 0, "nposix{alpha}"},
        {"[:foo:]", 0, "posix{}"},
        {"[:xdigit:]", 0, "posix{xdigit}"},
        {"[:alphabet:]", 0, "posix{}"},
        {"[:alpha:x]", 0, "posix{alpha}"},  // bytes after the name are ignored
        {"[]", 0, "set{}"},
        {"[^]", 0, "nset{}"},
        {"[]a]", 0, "seq{set{} lit{a]}}"},
        {"[a", 0, "set{a}"},
        {"[\\A\\Z\\B\\k\\g\\1]", 0, "set{A Z B k g \\ 1}"},
        {"[[a]", 0, "set{[ a}"},
        {"[a-]", 0, "set{a -}"},
        {"[-a]", 0, "set{- a}"},
        {"[\\b]", 0, "set{\\x08}"},
        {"(?i)[a-z]", 0, "seq{emp set{a-z}}"},
    });
}

// An inline modifier leaves an empty node in its place and lasts to the end of the enclosing
// group, crossing a | on the way: in a(?i)b|c the c ignores case, while in (a(?i)b)c it does not.
TEST(GrammarTest, AnchorsAndModifiers) {
    RunTable({
        {"^$", 0, "seq{^ $}"},
        {"^$", MultiLine, "seq{^m $m}"},
        {"\\A\\Z", MultiLine, "seq{^ $}"},
        {"\\b\\B", 0, "seq{\\b \\B}"},
        {"x\\G", 0, "seq{lit{x} emp}"},
        {"x\\G", Global, "seq{lit{x} \\G}"},
        {"(?m)^", 0, "seq{emp ^m}"},
        {"a(?i)b|c", 0, "alt{seq{lit{a} emp ilit{b}}|ilit{c}}"},
        {"(a(?i)b)c", 0, "seq{cap1{seq{lit{a} emp ilit{b}}} lit{c}}"},
        {"(?i:a)b", 0, "seq{ilit{a} lit{b}}"},
        {"a(?-i)b", IgnoreCase, "seq{ilit{a} emp lit{b}}"},
        {"(?i(a)b)", 0, "seq{cap1{ilit{a}} ilit{b}}"},
        {"(?sm-s:.^)", 0, "seq{%2 ^m}"},
        {"(?:a|b)", 0, "alt{lit{a}|lit{b}}"},
        {"(?:)", 0, "emp"},
        {"(?&name)^", 0, "seq{emp ^m}"},
        {"(?S)", 0, "emp"},
    });
}

// Groups are numbered by their opening parenthesis, so in (a)(b(c)) the outer group is 2 and the
// inner one 3. A group left open is closed at the pattern's end.
TEST(GrammarTest, CaptureGroups) {
    RunTable({
        {"(a)(b(c))", 0, "seq{cap1{lit{a}} cap2{seq{lit{b} cap3{lit{c}}}}}"},
        {"(a", 0, "cap1{lit{a}}"},
        {"()", 0, "cap1{emp}"},
        {"(a)", RightToLeft, "rcap1{rlit{a}}"},
    });
    Regex regex("(a)(b(c))");
    EXPECT_EQ(regex.GroupCount(), 3);
    ASSERT_EQ(Inside(regex).GroupTable().Count(), 4);
    EXPECT_EQ(testing::DumpNode(regex, Inside(regex).GroupTable()[2]), "cap2{seq{lit{b} cap3{lit{c}}}}");
    EXPECT_EQ(testing::DumpNode(regex, Inside(regex).GroupTable()[3]), "cap3{lit{c}}");
}

TEST(GrammarTest, RightToLeftContainersCompleteAtTheirFirstMarker) {
    Regex regex("(a)", RightToLeft);
    // The items are read directly because Dump folds the two markers into rcap1{...} and would not
    // show their order.
    const auto* container = dynamic_cast<const SequenceNode*>(Inside(regex).Root());
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->items.Count(), 3);
    // Going right to left, the closing marker is met first, so it precedes the content and the
    // opening marker comes last.
    EXPECT_EQ(testing::DumpNode(regex, container->items[0]), "close1");
    EXPECT_EQ(testing::DumpNode(regex, container->items[2]), "open1");
}

TEST(GrammarTest, SharedNodesExistOncePerPattern) {
    // \d is used three times here, once inside a set, yet the node list may hold its shared node
    // only once.
    Regex regex("\\d\\d+[\\d]\\s.");
    int32_t sets = 0;
    for (int32_t k = 0; k < Inside(regex).Nodes().Count(); ++k) {
        if (Inside(regex).Nodes()[k] == Inside(regex).SharedNodeAt(7)) ++sets;
    }
    EXPECT_EQ(sets, 1);
    EXPECT_NE(Inside(regex).SharedNodeAt(5), nullptr);
    EXPECT_NE(Inside(regex).SharedNodeAt(2), nullptr);
    EXPECT_EQ(Inside(regex).SharedNodeAt(3), nullptr);  // made only when needed
    EXPECT_EQ(Inside(regex).SharedNodeAt(15), nullptr);
    // A dropped atom stays in the node list: a{0} makes the literal and the empty node.
    Regex dropped("a{0}");
    EXPECT_EQ(Inside(dropped).Nodes().Count(), 2);
    // The root is the shared empty node at index 0, not the literal that was dropped.
    EXPECT_EQ(Inside(dropped).Root(), Inside(dropped).SharedNodeAt(0));
}

TEST(GrammarTest, RecompilingStartsAfresh) {
    Regex regex("(a)(b)");
    // The second pattern has no groups and other flags, so anything kept from the first would show
    // in the counts or the dump.
    regex.Compile("x", 1, IgnoreCase);
    EXPECT_EQ(Dump(regex), "ilit{x}");
    EXPECT_EQ(regex.GroupCount(), 0);
    EXPECT_EQ(Inside(regex).GroupTable().Count(), 1);
    EXPECT_EQ(regex.Flags(), IgnoreCase);
    regex.Clear();
    // Clear leaves no root at all, unlike compiling an empty pattern, whose root is the empty
    // node.
    EXPECT_EQ(Inside(regex).Root(), nullptr);
    EXPECT_EQ(Inside(regex).Nodes().Count(), 0);
}

}  // namespace
}  // namespace vexora
