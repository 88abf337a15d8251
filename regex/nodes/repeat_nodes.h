// The repetitions x{n}, x*? (lazy), x* (greedy) and x*+ (possessive). All iterate in loops and
// keep their counters on backtrackStack, so the machine stack does not grow per iteration.
// The single child stands for every iteration: last-in, first-out order means that its
// MatchNext always undoes or changes the newest iteration.
#pragma once

#include <cstdint>
#include <type_traits>

#include "regex/nodes/memo.h"
#include "regex/nodes/regex_node.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/scan_types.h"

namespace vexora {

// A repetition over a set matches one byte per iteration and has one way per iteration, so
// its iterations can be counted over the subject directly: the tight loops below give exactly
// what the counted run and the greedy extension give over such a child, without a call per
// byte. The node assembly sets `byteSet` only with shortcuts on.

// A forward repetition whose child must consume its first byte from a known set checks that
// byte before it tries an iteration: an iteration that would fail on it is not tried.
struct IterationGuard {
    bool active = false;
    uint64_t bits[4] = {};
    bool Admits(const MatchContext& context) const { return AdmitsAt(context, context.position); }
    bool AdmitsAt(const MatchContext& context, int32_t at) const {
        if (!active) return true;
        if (at >= context.length) return false;
        const uint8_t c = context.subject[at];
        return (bits[c >> 6] >> (c & 63)) & 1;
    }
};

// Largest repetition count; an unbounded repetition has extra = kUnbounded - min.
inline constexpr int32_t kUnbounded = 2147483647;

// What a repetition knows of its child, for the shortcuts: the child itself when it is a set
// (the tight loop), the bytes an iteration can begin with, and, for greedy and lazy ones in a
// sequence, the bytes the next item can begin with (a way that ends where that item cannot
// begin is passed over at once; tight loop only). The node assembly fills them with shortcuts on.
//
// The tight loop also serves a child that matches one byte in one way with groups around it,
// as (.) or ((\w)), and an alternation of one-byte items, as (?:.|\n), which the assembly makes
// into one set: such a repetition keeps one record per group, for its newest iteration, instead
// of one per iteration, so (.)* over a long subject holds a few integers, not five per byte.
inline constexpr int32_t kMaxLoopGroups = 4;

struct RepeatShortcuts {
    const CharSetNode* byteSet = nullptr;
    // The groups around byteSet in the child, outermost first (see SetLoopCaptures).
    int32_t loopGroups[kMaxLoopGroups] = {};
    int32_t loopGroupCount = 0;
    // byteSet, ready for counting forward runs; owned by the pattern, which keeps one for each
    // set that a loop counts.
    const SetScan* scan = nullptr;
    IterationGuard guard;
    IterationGuard follow;
};

// What the memoization (regex/nodes/memo.h) knows of a repetition, set by the compiler's memo
// plan with shortcuts on or off: the slot in which it tells the repetitions inside its child
// the mode of its current iteration (-1: none inside need it), and, for a greedy repetition
// whose failed extensions are memoized, the scope of its keys.
struct RepeatMemo {
    int32_t modeSlot = -1;
    // How the mode of an extra iteration goes with its count (see Planner::DescendRepetition):
    // 0, the same for every count; 1 or 2 modes further for each count.
    int32_t modeStep = 0;
    MemoScope scope;
    // The scope is the key of the repetition's entry (an optional piece, x? or x??), not of
    // its extension: see BeginMemoizedEntry.
    bool atEntry = false;
    // For a greedy repetition inside a look-around or an atomic group, the first row of the
    // successes recorded under its keys (see MemoSuccessEnd: over a set, where the repetition
    // ends; over anything else, where the group ends, see LogGroupEndState); for an unbounded
    // possessive one over a set, the row of the run ends it records (RecordEnds); -1: none.
    int32_t successRow = -1;
    // The successes in successRow are where the group around ends (LogGroupEndState).
    bool groupEnds = false;
};

// The child and bounds of a lazy, greedy or possessive repetition.
struct RepeatBounds : RepeatShortcuts {
    RegexNode* child = nullptr;
    int32_t min = 0;
    int32_t extra = 0;
    RepeatMemo memo;
    // Whether the repetition's extension, or the state where a lazy one ends, is memoized.
    bool ExtensionMemoized() const { return memo.scope.keyBase >= 0 && !memo.atEntry; }
    // The scope of its entry, when it is memoized at its entry.
    const MemoScope& EntryScope() const { return memo.atEntry ? memo.scope : kNoMemoScope; }
    // The row where the states entered under `key` record the end of the group around (see
    // LogGroupEndState), or -1.
    int32_t GroupEndRow(const MemoKey& key) const {
        return !memo.groupEnds || key.key < 0 ? -1 : memo.successRow + key.key - memo.scope.keyBase;
    }
};

// x{n}: exactly `count` iterations. Pushes nothing of its own.
class ExactRepeatNode final : public NodeOf<NodeKind::ExactRepeat>, public RepeatShortcuts {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    RegexNode* child = nullptr;
    int32_t count = 1;
    RepeatMemo memo;  // modes 0 to count - 1: the iteration under way
};

// x*?: `min` iterations, then one more per MatchNext. Pushes, for each extra iteration, that
// iteration's own state and the offset where it began, and on top the count of extras.
//
// Memoized (memo.scope.keyBase >= 0), its state is where it ends: the state at p has the ways
// "end at p", then each way of an iteration from p followed by the state where it ends. It
// passes over states known to fail and records those it leaves, keeping on memoStack the key
// each state it holds was entered under. Over a set, it does so only once the table is on,
// and then pushes its count of extras as -1 - k.
class LazyRepeatNode final : public NodeOf<NodeKind::LazyRepeat>, public RepeatBounds {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

  private:
    // The node's own ways, inlined into Match and MatchNext so that a memoized entry adds no
    // frame of the machine stack per level of the tree.
    [[gnu::always_inline]] inline int32_t MatchWays(MatchContext& context) const;
    [[gnu::always_inline]] inline int32_t MatchNextWays(MatchContext& context) const;
    int32_t MatchMemoized(MatchContext& context) const;
    int32_t MatchNextMemoized(MatchContext& context) const;
    int32_t GrowMembersMemoized(MatchContext& context) const;
};

// x*: `min` iterations, then as many more as match (never one that matches nothing). Pushes
// the count of extra iterations; MatchNext gives back or changes the newest one and does not
// grow again afterwards. Its iterations see the modes 0 to min - 1 (the counted run), min (the
// first way of an extra iteration) and min + 1 (a later way, after which it does not grow).
//
// Memoized (memo.scope.keyBase >= 0), it passes over extensions known to fail and records
// those it leaves. It then pushes k when it ends where its k-th extra iteration ended (the
// last way of the extension from there) and -k when it ends at a later way of iteration k,
// and it keeps the key it entered the extension under on memoStack.
class GreedyRepeatNode final : public NodeOf<NodeKind::GreedyRepeat>, public RepeatBounds {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

  private:
    // The node's own ways, inlined into Match and MatchNext so that a memoized entry adds no
    // frame of the machine stack per level of the tree.
    [[gnu::always_inline]] inline int32_t MatchWays(MatchContext& context) const;
    [[gnu::always_inline]] inline int32_t MatchNextWays(MatchContext& context) const;
    int32_t MatchMemoized(MatchContext& context) const;
    int32_t MatchNextMemoized(MatchContext& context) const;
    int32_t ExtendMemoized(MatchContext& context, const MemoKey& key) const;
    int32_t SettleMemoized(MatchContext& context) const;
    int32_t MatchMembersMemoized(MatchContext& context) const;
    int32_t GiveBackMemoized(MatchContext& context) const;
};

// x*+: as greedy, but keeps nothing of its iterations' backtracking state: it leaves its start
// offset and the capture height, and MatchNext only undoes it.
class PossessiveRepeatNode final : public NodeOf<NodeKind::PossessiveRepeat>, public RepeatBounds {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

  private:
    // An unbounded one over a child that holds no capture group keeps one way as an atomic
    // group does: from where an iteration may begin, the extension ends in one place, which
    // it records (memo.groupEnds), as the states inside do where the whole repetition ends.
    bool MatchRecorded(MatchContext& context) const;
    void ExtendRecorded(MatchContext& context) const;
};

// The bounds of a lazy, greedy or possessive repetition; null for any other node.
template <typename Node>
auto* BoundsOf(Node* node) {
    using Bounds = std::conditional_t<std::is_const_v<Node>, const RepeatBounds, RepeatBounds>;
    if (auto* lazy = As<LazyRepeatNode>(node)) return static_cast<Bounds*>(lazy);
    if (auto* greedy = As<GreedyRepeatNode>(node)) return static_cast<Bounds*>(greedy);
    if (auto* possessive = As<PossessiveRepeatNode>(node)) return static_cast<Bounds*>(possessive);
    return static_cast<Bounds*>(nullptr);
}

// The shortcuts of any repetition, exact ones included; null for any other node.
template <typename Node>
auto* ShortcutsOf(Node* node) {
    using Shortcuts =
        std::conditional_t<std::is_const_v<Node>, const RepeatShortcuts, RepeatShortcuts>;
    if (auto* exact = As<ExactRepeatNode>(node)) return static_cast<Shortcuts*>(exact);
    return static_cast<Shortcuts*>(BoundsOf(node));
}

}  // namespace vexora
