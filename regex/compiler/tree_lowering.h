// TreeLowering: builds a NodeTree (root, groupCount, groupTable, the nodes and the shared
// nodes) from a complete SyntaxTree. It walks the syntax tree in the
// order the grammar read it and makes each node through NodeAssembly at the moment the
// grammar's reading gives it, so that the shortcuts (on only when the Regex has them) see the
// tree as it grows, and the numbers found by name are set once everything is made, as the
// grammar's reading sets them once the whole pattern is read. Covered by
// tests/regex/syntax_tree_test.cpp and the grammar's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "regex/base/code_point_ranges.h"
#include "regex/compiler/node_assembly.h"
#include "regex/nodes/node_tree.h"
#include "regex/syntax/syntax_tree.h"

namespace vexora {

class BackReferenceNode;
class CaptureMarkerNode;
class ConditionalNode;
class RecursionNode;

// The C-locale test of a [:name:], null for a name it does not know.
using PosixTest = int (*)(int);
PosixTest PosixTestOf(PosixName name);

class TreeLowering {
  public:
    TreeLowering(NodeTree& target, bool withShortcuts)
        : regex(target), assembly(target, withShortcuts) {}

    // Builds the Regex's tree from `tree`, which the parser completed (Parse returned true).
    void Lower(const SyntaxTree& tree);

  private:
    // The node that stands for syntax node `index`, with everything below it made.
    RegexNode* LowerNode(int32_t index);
    RegexNode* LowerAlternation(int32_t index);
    RegexNode* LowerSequence(int32_t index);
    RegexNode* LowerRepeat(int32_t index);
    RegexNode* LowerCapture(int32_t index);
    RegexNode* LowerLookAround(int32_t index);
    RegexNode* LowerAtomic(int32_t index);
    RegexNode* LowerConditional(int32_t index);
    // The leaves, kept out of the recursive frames.
    [[gnu::noinline]] RegexNode* LowerLiteral(const SyntaxNode& node);
    [[gnu::noinline]] RegexNode* LowerClass(const SyntaxNode& node);
    [[gnu::noinline]] RegexNode* LowerSet(int32_t index);
    [[gnu::noinline]] RegexNode* LowerPosix(const SyntaxNode& node);
    [[gnu::noinline]] RegexNode* LowerAnchor(const SyntaxNode& node);
    [[gnu::noinline]] RegexNode* LowerBackReference(int32_t index);
    [[gnu::noinline]] RegexNode* LowerRecursion(int32_t index);
    // The Utf8 mode's leaves (regex/compiler/code_point_lowering.cpp).
    [[gnu::noinline]] RegexNode* LowerFoldedLiteral(const SyntaxNode& node);
    [[gnu::noinline]] RegexNode* LowerCodePointClass(const SyntaxNode& node);
    [[gnu::noinline]] RegexNode* LowerCodePointSet(int32_t index);
    [[gnu::noinline]] RegexNode* LowerProperty(const SyntaxNode& node);
    // The code points a class, a POSIX class or a property written in a set stands for.
    void AppendMembers(const SyntaxNode& node, CodePointRanges& members) const;
    // The node of a set of code points: `members` (normalized or not), or all the others and
    // the invalid bytes when `negated`. A positive set of ASCII members is a byte set.
    RegexNode* MakeCodePointSet(CodePointRanges members, bool negated, int32_t flags);
    void CopyText(ByteBuffer& into, ByteSpan span) const;
    // Sets what the grammar's reading sets once the whole pattern is read: the group table,
    // the numbers found by name, the recursions' targets and depth limits.
    void Bind();

    struct NamedCapture {
        CaptureMarkerNode* open;
        CaptureMarkerNode* close;
        int32_t index;
    };
    struct Reference {
        RegexNode* node;
        int32_t index;
    };

    NodeTree& regex;
    NodeAssembly assembly;
    const SyntaxTree* tree = nullptr;
    std::vector<RegexNode*> made;             // the node that stands for each syntax node
    std::vector<NamedCapture> namedCaptures;  // the groups numbered by name
    std::vector<Reference> recursions;        // every recursion
    std::vector<Reference> namedReferences;   // back-references and conditions by name
};

}  // namespace vexora
