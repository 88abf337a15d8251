// The syntax tree: the kinds, fields and source offsets the parser gives a few patterns, in a
// one-line notation of this file, and the numbering of named groups it resolves.
#include "regex/syntax/syntax_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/core/regex.h"
#include "regex/syntax/syntax_parser.h"

namespace vexora {
namespace {

// kind, the fields that kind uses, "@begin-end", then the children in braces. Flags show only
// where they differ from the pattern's own, as "/" and their value.
std::string DumpSyntax(const SyntaxTree& tree, int32_t index, int32_t patternFlags) {
    const SyntaxNode& node = tree[index];
    auto text = [&](ByteSpan span) {
        const std::span<const uint8_t> bytes = tree.Bytes(span);
        return std::string(bytes.begin(), bytes.end());
    };
    std::string out;
    switch (node.kind) {
        case SyntaxKind::Empty:
            out = "emp";
            break;
        case SyntaxKind::Literal:
            out = "lit'" + text(node.text) + "'";
            break;
        case SyntaxKind::Class:
            out = "class" + std::to_string(static_cast<int>(node.classEscape));
            break;
        case SyntaxKind::Set:
            out = std::string(node.positive ? "" : "n") + "set'" + text(node.ranges) + "|" +
                  text(node.text) + "'";
            break;
        case SyntaxKind::Posix:
            out = std::string(node.positive ? "" : "n") + "posix" +
                  std::to_string(static_cast<int>(node.posixName));
            break;
        case SyntaxKind::Anchor:
            out = std::string(node.positive ? "" : "n") + "anchor" +
                  std::to_string(static_cast<int>(node.anchor));
            break;
        case SyntaxKind::LastMatchEnd:
            out = "\\G";
            break;
        case SyntaxKind::FlagSwitch:
            out = "flags=" + std::to_string(node.group);
            break;
        case SyntaxKind::Alternation:
            out = "alt";
            break;
        case SyntaxKind::Sequence:
            out = "seq";
            break;
        case SyntaxKind::Repeat:
            out = "rep" + std::string("glp").substr(static_cast<size_t>(node.repeatMode), 1) + "(" +
                  std::to_string(node.min) + "," +
                  (node.max == kNoUpperBound ? "max" : std::to_string(node.max)) + ")";
            break;
        case SyntaxKind::Capture:
            out = "cap" + std::to_string(node.group) +
                  (node.byName ? "'" + text(node.text) + "'" : "");
            break;
        case SyntaxKind::NonCapture:
            out = "group";
            break;
        case SyntaxKind::LookAround:
            out = std::string(node.positive ? "" : "n") + (node.behind ? "behind" : "ahead");
            break;
        case SyntaxKind::Atomic:
            out = "atomic";
            break;
        case SyntaxKind::BackReference:
            out = "ref" + std::to_string(node.group) +
                  (node.byName ? "'" + text(node.text) + "'" : "");
            break;
        case SyntaxKind::Recursion:
            out = "recurse" + std::to_string(node.group) +
                  (node.byName ? "'" + text(node.text) + "'" : "");
            break;
        case SyntaxKind::Conditional:
            out = "cond" + std::to_string(node.group) + "'" + text(node.text) + "'";
            break;
    }
    if (node.flags != patternFlags) out += "/" + std::to_string(node.flags);
    out += "@" + std::to_string(node.begin) + "-" + std::to_string(node.end);
    if (node.childCount > 0) {
        out += "{";
        for (int32_t k = 0; k < node.childCount; ++k) {
            if (k > 0) out += " ";
            out += DumpSyntax(tree, tree.Child(index, k), patternFlags);
        }
        out += "}";
    }
    return out;
}

struct SyntaxCase {
    std::string pattern;
    int32_t flags;
    std::string tree;
};

TEST(SyntaxTreeTest, KindsFieldsAndOffsets) {
    const std::vector<SyntaxCase> cases = {
        {"", 0, "emp@0-0"},
        {"abc*", 0, "seq@0-4{lit'ab'@0-2 repg(0,max)@2-4{lit'c'@2-3}}"},
        {"a|", 0, "alt@0-2{lit'a'@0-1 emp@2-2}"},
        // Escapes are read to their bytes; the offsets stay those of the pattern text.
        {"\\x41\\Qb*\\E+", 0, "seq@0-11{lit'Ab'@0-7 repg(1,max)@7-11{lit'*'@7-8}}"},
        {"[^a-c\\dx]", 0, "nset'ac|x'@0-9{class5@5-7}"},
        {"[:^alpha:]\\B$", MultiLine, "seq@0-13{nposix2@0-10 nanchor4@10-12 anchor3@12-13}"},
        // A {0} keeps the atom it drops; the '?' after it is a piece of its own.
        {"a{0}?", 0, "seq@0-5{repg(0,0)@0-4{lit'a'@0-1} lit'?'@4-5}"},
        {"a{2}?b{2,1}", 0, "seq@0-11{repl(2,2)@0-5{lit'a'@0-1} repg(2,2)@5-11{lit'b'@5-6}}"},
        {"x+?y{3,}+", 0, "seq@0-9{repl(1,max)@0-3{lit'x'@0-1} repp(3,max)@3-9{lit'y'@3-4}}"},
        // Inline modifiers: the switch carries the flags after it, the rest of the level has
        // them; a group with a body reads it with its own.
        {"a(?i)b", 0, "seq@0-6{lit'a'@0-1 flags=8@1-5 lit'b'/8@5-6}"},
        {"(?i:a)b", 0, "seq@0-7{group/8@0-6{lit'a'/8@4-5} lit'b'@6-7}"},
        {"(a)(?<n>b)", 0, "seq@0-10{cap1@0-3{lit'a'@1-2} cap2'n'@3-10{lit'b'@8-9}}"},
        {"(?<3>x)", 0, "cap3@0-7{lit'x'@5-6}"},
        {"(?<=a)(?!b)", RightToLeft, "seq@0-11{behind@0-6{lit'a'@4-5} nahead@6-11{lit'b'/0@9-10}}"},
        {"(?>a)\\k<x>(?<x>c)", 0,
         "seq@0-17{atomic@0-5{lit'a'@3-4} ref1'x'@5-10 cap1'x'@10-17{lit'c'@15-16}}"},
        {"(?R)(?2)(?R<y>)", 0, "seq@0-15{recurse0@0-4 recurse2@4-8 recurse-3'y'@8-15}"},
        {"(?(1)a|b|c)", 0,
         "cond1'1'@0-11{ahead@3-4{lit'1'@3-4} lit'a'@5-6 alt@7-10{lit'b'@7-8 lit'c'@9-10}}"},
        {"(?(?=a)b)", 0, "cond-1''@0-9{ahead@2-7{lit'a'@5-6} lit'b'@7-8}"},
        // Free spacing: the blanks and the comment are in no node, but within their parents.
        {"a b # c\n|d", Extended, "alt@0-10{lit'ab'@0-3 lit'd'@9-10}"},
    };
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE("/" + c.pattern + "/ flags " + std::to_string(c.flags));
        SyntaxTree tree;
        SyntaxParser parser;
        ASSERT_TRUE(parser.Parse(reinterpret_cast<const uint8_t*>(c.pattern.data()),
                                 static_cast<int32_t>(c.pattern.size()), c.flags, tree));
        EXPECT_EQ(DumpSyntax(tree, tree.root, c.flags), c.tree);
    }
}

}  // namespace
}  // namespace vexora
