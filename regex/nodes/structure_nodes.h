// The nodes that give a tree its shape: alternation, sequence and the empty node.
#pragma once

#include <memory>

#include "regex/nodes/alternative_dispatch.h"
#include "regex/nodes/memo.h"
#include "regex/nodes/regex_node.h"

namespace vexora {

// a|b|c. Match tries the alternatives in order and pushes the index of the one that matched;
// MatchNext pops it, asks that alternative for its next way, then tries the later ones. With a
// dispatch (a shortcut the node assembly adds to forward alternations) it tries, in the same order,
// only the alternatives that can begin at the next byte.
class AlternationNode final : public NodeOf<NodeKind::Alternation> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    NodeList alternatives;
    std::unique_ptr<AlternativeDispatch> dispatch;
    MemoScope memo;  // the key of its entry, set by the memo plan (see BeginMemoizedEntry)

  private:
    // The node's own ways, inlined into Match and MatchNext so that a memoized entry adds no
    // frame of the machine stack per level of the tree.
    [[gnu::always_inline]] inline int32_t MatchWays(MatchContext& context) const;
    [[gnu::always_inline]] inline int32_t MatchNextWays(MatchContext& context) const;
    int32_t TryListed(MatchContext& context, const int32_t* way, const int32_t* end) const;
};

// Pieces in a row, walked in a loop (last to first when built right-to-left). It pushes
// nothing: on a failure it asks the items before for their next ways, newest first.
class SequenceNode final : public NodeOf<NodeKind::Sequence> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    NodeList items;
    int32_t rightToLeft = 0;

  private:
    int32_t Walk(MatchContext& context, int32_t i, bool retry) const;
};

// Matches the empty string once; the shared slot 0 of every Regex.
class EmptyNode final : public NodeOf<NodeKind::Empty> {
  public:
    int32_t Match(MatchContext&) const override { return 1; }
    int32_t MatchNext(MatchContext&) const override { return 0; }
};

}  // namespace vexora
