// NodeAssembly: makes the nodes of a NodeTree and, with shortcuts on, gives them their
// shortcuts as the tree grows: the tight loops and guards of repetitions, the sets folded from
// alternations of one-byte items, the dispatch of alternations, chains of repetitions folded
// into one and optional pieces around optional pieces folded (repeat_chains.cpp). Every node
// goes into the Regex's node list the moment it is made, also one that ends up outside the
// tree. The lowering of a syntax tree (tree_lowering.h) builds through it in the order the
// grammar reads the pattern.
#pragma once

#include <cstdint>

#include "regex/nodes/node_tree.h"
#include "regex/syntax/syntax_tree.h"

namespace vexora {

class AlternationNode;
class CharSetNode;
class RegexNode;
class SequenceNode;
struct RepeatShortcuts;

class NodeAssembly {
  public:
    NodeAssembly(NodeTree& target, bool withShortcuts) : regex(target), shortcuts(withShortcuts) {}

    template <typename Node>
    Node* Make() {
        Node* node = new Node();
        regex.nodes.Push(node);
        return node;
    }
    // The prebuilt node of a slot, made on first use: 0 the empty node, 1-8 the forward
    // classes (. with and without SingleLine, \w \W \s \S \d \D), 9-16 the same right-to-left.
    RegexNode* SharedNode(int32_t slot);

    // The repetition of `atom` written with bounds (min, max), max > min, and `mode`, with
    // its shortcuts; with shortcuts on an optional piece around an optional piece may fold
    // into one.
    RegexNode* MakeRepeat(RegexNode* atom, int32_t min, int32_t max, RepeatMode mode,
                          int32_t flags);
    // x{count}, count > 0.
    RegexNode* MakeExactRepeat(RegexNode* atom, int32_t count, int32_t flags);
    // An alternation whose alternatives are all in: its dispatch.
    void FinishAlternation(AlternationNode& alternation, int32_t flags);
    // A sequence whose items are all in: chains of repetitions folded, the guards of the
    // repetitions by their followers. Gives what stands for the sequence (its one item when
    // the chain was the whole branch).
    RegexNode* FinishSequence(SequenceNode& sequence);
    // Once the tree is complete, with its recursions bound.
    void DropGuardsBesideRecursion() const;

  private:
    template <typename Repeat>
    RegexNode* MakeRepeatOf(RegexNode* atom, int32_t min, int32_t max, int32_t flags,
                            bool literal = true);
    // `literal`: a one-byte literal child gets a set of its own too.
    void AddShortcuts(RepeatShortcuts& repeat, const RegexNode* atom, int32_t flags,
                      bool literal = false);
    const CharSetNode* OneByteChild(const RegexNode* atom, RepeatShortcuts& repeat, int32_t flags,
                                    bool lonelyLiteral);
    void GuardFollowers(SequenceNode& sequence) const;
    // Chains of repetitions folded into one (regex/compiler/repeat_chains.cpp).
    void JoinRepeatChains(SequenceNode& sequence) const;
    RegexNode* FoldOptional(RegexNode* atom, bool lazy, int32_t min, int32_t max, int32_t flags);

    NodeTree& regex;
    bool shortcuts;
};

}  // namespace vexora
