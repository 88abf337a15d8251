// Memoization of failed states: what keeps a backtracking search linear in the subject.
//
// A repetition's extension from position p (the iterations it takes after its counted run, or
// after iteration k) offers a fixed list of ways: more iterations first, then the later ways of
// the iteration before, then ending at p. Under the last-in, first-out protocol, once the
// repetition leaves that list for good, every way of it, each followed by everything the
// pattern tries after the repetition, has failed. When what follows depends only on where the
// repetition ends, that is a fact about (repetition, p), and a later visit can skip the whole
// list at once. A visit can reach (repetition, p) in several ways of the repetitions around it
// (which counted iteration, the first way of an iteration or one of its later ways, which the
// greedy rule ends the repetition after), so the fact is also keyed by their modes: a key
// stands for (repetition, modes around it), a row of bits holds one bit per position.
//
// MemoPlan (regex/analysis/memo_plan.h) decides at compile time which repetitions are memoized
// and gives each key range; this header holds what matching does with it. Only failures are
// recorded and a recorded state is only ever skipped, so the first success, and every result,
// is the one the search without the table finds. The table is kept in the MatchContext,
// allocated only when a search has taken many more steps than the subject is long, and left
// off when it would pass kMemoMinBound or twice the subject length, whichever is larger.
#pragma once

#include <bit>
#include <cstdint>

#include "regex/base/buffer.h"
#include "regex/base/match_context.h"

namespace vexora {

// The most repetitions around a memoized one whose modes its key takes in, and the most keys
// one repetition may have; a repetition nested deeper, or under more modes, is not memoized.
inline constexpr int32_t kMaxMemoScopeDepth = 6;
inline constexpr int32_t kMaxMemoContexts = 4096;
// The table may hold the larger of this many bytes and twice the subject length.
inline constexpr int64_t kMemoMinBound = int64_t{64} << 20;

// What a memoized state needs to find its key: the slots where the repetitions around it
// (innermost first) keep the mode of their current iteration, and each one's stride in the
// key. An iteration drops itself when it matches nothing in the modes from firstModes[k] on
// (-1: none) that are firstModes[k] + j * firstSteps[k] (a step of 0: that mode alone): the
// first way of a greedy repetition's iteration (each count its own mode in a bounded one), any
// way of a lazy one's. Bit k of `regrowing` is set when the k-th is a greedy repetition, whose
// iteration goes on to the next mode, a later way, when the search goes back into it (see
// LeaveFirstWays).
struct MemoScope {
    int32_t keyBase = -1;  // -1: not memoized
    int32_t depth = 0;
    int32_t slots[kMaxMemoScopeDepth] = {};
    int32_t firstModes[kMaxMemoScopeDepth] = {};
    int32_t firstSteps[kMaxMemoScopeDepth] = {};
    int32_t strides[kMaxMemoScopeDepth] = {};
    int32_t regrowing = 0;
};

// The scope of nothing memoized.
inline constexpr MemoScope kNoMemoScope{};

// Whether `mode` at level k of `scope` is one in which an iteration drops itself when empty.
inline bool DropsEmpty(const MemoScope& scope, int32_t k, int32_t mode) {
    const int32_t first = scope.firstModes[k];
    const int32_t step = scope.firstSteps[k];
    if (step == 0) return mode == first && first >= 0;
    return first >= 0 && mode >= first && (step == 1 || ((mode - first) & 1) == 0);
}

// The key a run of an extension was entered under, and the one position it must not record
// or skip under that key: the start of the innermost iteration around it that is looking for
// its first way. There, whether an iteration matched nothing depends on where it began, which
// the key does not hold. `firstWays` has bit k set when the k-th repetition around (innermost
// first) is on the first way of its iteration.
struct MemoKey {
    int32_t key = -1;
    int32_t blocked = -1;
    int32_t firstWays = 0;
};

// A repetition whose child holds memoized repetitions tells them, before each call into its
// child, the mode of the iteration it works on and, for a first way, where the iteration began.
inline void EnterIteration(MatchContext& context, int32_t slot, int32_t mode, int32_t start) {
    if (slot < 0 || 2 * slot + 1 >= context.repeatModes.Count()) return;
    context.repeatModes[2 * slot] = mode;
    context.repeatModes[2 * slot + 1] = start;
}

// The key for the modes in force now.
inline MemoKey CurrentMemoKey(const MatchContext& context, const MemoScope& scope) {
    MemoKey result;
    if (context.memoState == MatchContext::kMemoOff || scope.keyBase < 0) return result;
    int32_t key = scope.keyBase;
    for (int32_t k = 0; k < scope.depth; ++k) {
        const int32_t slot = scope.slots[k];
        if (2 * slot + 1 >= context.repeatModes.Count()) return MemoKey();
        const int32_t mode = context.repeatModes[2 * slot];
        key += mode * scope.strides[k];
        const int32_t regrows = (scope.regrowing >> k) & 1;
        if ((result.blocked < 0 || regrows != 0) && DropsEmpty(scope, k, mode)) {
            result.firstWays |= regrows << k;
            if (result.blocked < 0) result.blocked = context.repeatModes[2 * slot + 1];
        }
    }
    result.key = key;
    return result;
}

// A greedy repetition that has gone back into an iteration does not grow again after it: the
// iteration is on a later way. So whether the states inside an iteration on its first way are
// tried again depends on whether the search has gone back into the iteration, and a failed
// state whose tries made the search go back into the iterations around it must leave them on
// their later ways when it is passed over, as trying it would have. A failure is recorded
// with the number of such iterations (always the innermost of those on a first way at its
// entry); passing over it moves them on.
inline int32_t WaysLeft(const MemoKey& entry, const MemoKey& now) {
    const auto left = static_cast<uint32_t>(entry.firstWays & ~now.firstWays);
    return left == 0 ? 0 : std::popcount(left);
}

inline void LeaveFirstWays(MatchContext& context, const MemoScope& scope, const MemoKey& key,
                           int32_t count) {
    for (int32_t k = 0; k < scope.depth && count > 0; ++k) {
        if (!((key.firstWays >> k) & 1)) continue;
        const int32_t slot = scope.slots[k];
        EnterIteration(context, slot, context.repeatModes[2 * slot] + 1, -1);
        --count;
    }
}

// Whether the repetition working in `slot` has gone back into the iteration it started in
// `mode`, its first way (a failed state passed over inside it has moved it on).
inline bool LeftFirstWay(const MatchContext& context, int32_t slot, int32_t mode) {
    return slot >= 0 && 2 * slot + 1 < context.repeatModes.Count() &&
           context.repeatModes[2 * slot] != mode;
}

// Allocates and clears the table for the search under way; false (and the table stays off for
// this search) when it would pass its bound.
bool StartMemo(MatchContext& context);

// Whether the table is in use; starts it once the search has taken enough steps.
inline bool MemoOn(MatchContext& context) {
    if (context.memoState == MatchContext::kMemoActive) return true;
    if (context.memoState != MatchContext::kMemoPending || context.stepsLeft > context.memoTrigger)
        return false;
    return StartMemo(context);
}

// Each state holds a value of 1 << memoShift bits (1, or 2 or 4 where failures carry the
// count of iterations they move on): 0 while unknown, 1 + that count once failed.
inline int64_t MemoSlot(const MatchContext& context, int32_t key, int32_t at) {
    return (static_cast<int64_t>(key) * (static_cast<int64_t>(context.length) + 1) + at)
           << context.memoShift;
}

// For a state known to fail, the number of iterations around it that trying it moves on to
// their later ways; -1 when it is not known to fail.
inline int32_t MemoLookup(MatchContext& context, const MemoKey& key, int32_t at) {
    if (key.key < 0 || key.key >= context.memoKeys || at == key.blocked || !MemoOn(context))
        return -1;
    if (at < 0 || at > context.length) return -1;
    const int64_t bit = MemoSlot(context, key.key, at);
    const uint64_t mask = (uint64_t{1} << (1 << context.memoShift)) - 1;
    const auto value = static_cast<int32_t>(
        (context.memoBits[static_cast<int32_t>(bit >> 6)] >> (bit & 63)) & mask);
    return value - 1;
}

// Whether the state (key, at) is known to fail without moving any iteration around it on: then
// every way from it fails under the modes of `key` as they stand, the last of them (ending
// there) too.
inline bool MemoFailed(MatchContext& context, const MemoKey& key, int32_t at) {
    return MemoLookup(context, key, at) == 0;
}

// Records that the state (key, at) failed, having moved `movedOn` iterations around it on. A
// search that ran out of steps or is abandoning its attempt fails without having tried
// everything, so nothing is recorded then.
inline void MemoRecord(MatchContext& context, const MemoKey& key, int32_t at, int32_t movedOn = 0) {
    if (key.key < 0 || key.key >= context.memoKeys || at == key.blocked || context.stepsLeft < 0 ||
        !MemoOn(context))
        return;
    if (at < 0 || at > context.length) return;
    const int64_t bit = MemoSlot(context, key.key, at);
    const uint64_t value = static_cast<uint64_t>(movedOn + 1);
    uint64_t& word = context.memoBits[static_cast<int32_t>(bit >> 6)];
    const uint64_t mask = ((uint64_t{1} << (1 << context.memoShift)) - 1) << (bit & 63);
    word = (word & ~mask) | (value << (bit & 63));
}

// The key a memoized node entered its state under is kept on memoStack while the state lives
// (its first ways only where some greedy iteration stands around it).
inline void PushMemoKey(MatchContext& context, const MemoKey& key, const MemoScope& scope) {
    context.memoStack.Push(key.key);
    context.memoStack.Push(key.blocked);
    if (scope.regrowing != 0) context.memoStack.Push(key.firstWays);  // else always 0
}

inline MemoKey PopMemoKey(MatchContext& context, const MemoScope& scope) {
    MemoKey key;
    if (scope.regrowing != 0) key.firstWays = context.memoStack.Pop(0);
    key.blocked = context.memoStack.Pop(-1);
    key.key = context.memoStack.Pop(-1);
    return key;
}

// The search leaves the state at position for good: record it under the key it was entered
// under and under the modes in force now. They differ when the repetitions around it have gone
// on from the first way of their iteration to later ones, which the record under the entry key
// holds, so that passing over it moves them on as well. A failure under the first way's
// continuation is one under theirs as well (their ways are a part of its ways), and moves
// nothing on there, except where the first way passed over an iteration that matched nothing
// (the entry key's blocked position).
[[gnu::always_inline]] inline void RecordFailure(MatchContext& context, const MemoKey& entry,
                                                 const MemoKey& now) {
    if (context.position == entry.blocked) return;
    MemoRecord(context, entry, context.position, WaysLeft(entry, now));
    if (now.key != entry.key) MemoRecord(context, now, context.position);
}

// A node memoized at its entry: an alternation or a bounded repetition, whose state is the
// position where it is entered. Once the table is on, Match passes over a state known to fail
// and records one that has no way; on success it keeps the entry key on memoStack and marks
// its own top value on backtrackStack (never negative in the plain protocol) as -1 - value,
// so that MatchNext knows the state is memoized and records it when its last way fails. The
// node's Match runs its plain ways between BeginMemoizedEntry (kEntryFails: return 0 at once)
// and FinishMemoizedEntry, its MatchNext between BeginMemoizedNext and FinishMemoizedNext. The
// few lines that do so are written out in each such node: a template that takes the ways as
// a lambda makes the frames of an unoptimized build outgrow the stated stack limits.
inline constexpr int32_t kEntryPlain = -1;
inline constexpr int32_t kEntryFails = 0;
inline constexpr int32_t kEntryMemoized = 1;

inline int32_t BeginMemoizedEntry(MatchContext& context, const MemoScope& scope, MemoKey& key) {
    if (scope.keyBase < 0 || !MemoOn(context)) return kEntryPlain;
    key = CurrentMemoKey(context, scope);
    const int32_t movedOn = MemoLookup(context, key, context.position);
    if (movedOn < 0) return kEntryMemoized;
    LeaveFirstWays(context, scope, key, movedOn);
    return kEntryFails;
}

inline void FlipTop(MatchContext& context) {
    IntBuffer& stack = context.backtrackStack;
    stack[stack.Count() - 1] = -1 - stack[stack.Count() - 1];
}

inline int32_t FinishMemoizedEntry(MatchContext& context, const MemoScope& scope,
                                   const MemoKey& key, int32_t matched) {
    if (!matched) {
        RecordFailure(context, key, CurrentMemoKey(context, scope));
        return 0;
    }
    FlipTop(context);
    PushMemoKey(context, key, scope);
    return 1;
}

inline bool BeginMemoizedNext(MatchContext& context, const MemoScope& scope, MemoKey& key) {
    const IntBuffer& stack = context.backtrackStack;
    if (scope.keyBase < 0 || stack.Count() == 0 || stack[stack.Count() - 1] >= 0) return false;
    key = PopMemoKey(context, scope);
    FlipTop(context);
    return true;
}

inline int32_t FinishMemoizedNext(MatchContext& context, const MemoScope& scope, const MemoKey& key,
                                  int32_t matched) {
    if (matched) {
        FlipTop(context);
        PushMemoKey(context, key, scope);
        return 1;
    }
    RecordFailure(context, key, CurrentMemoKey(context, scope));
    return 0;
}

// Successes inside a group that keeps one way (a look-around, an atomic group): there, what
// follows a state is the rest of the group, and the group ends at its first success, so once
// the extension of a greedy repetition over a set from `at` has led to the group's end with
// the repetition ending at e, it does so from every position between them, under the same
// modes and whatever the group's entry. The table holds e + 1 (0: unknown) for each such
// (key, position); a repetition that reaches a known position goes to e at once. While such a
// repetition's state lives, successLog holds its row, the position its extension began at,
// where it ends now and its key's blocked position; the group records them when it succeeds
// (RecordSuccesses, from the log's height at its entry) and drops them.
inline int32_t MemoSuccessEnd(MatchContext& context, int32_t row, const MemoKey& key, int32_t at) {
    if (row < 0 || row >= context.memoEndRows || at == key.blocked || at < 0 ||
        at > context.length || !MemoOn(context))
        return -1;
    return context.memoEnds[static_cast<int32_t>(row * (static_cast<int64_t>(context.length) + 1) +
                                                 at)] -
           1;
}

// Records the entries of successLog from `height` up: those of a repetition over a set as
// above, and those of a state whose successes lead to the end of the group around
// (LogGroupEndState) as `groupEnd`.
void RecordSuccesses(MatchContext& context, int32_t height, int32_t groupEnd);

// The states of other repetitions inside a look-around, an atomic group or an unbounded
// possessive repetition that holds no capture group (or a negative look-around, whose success
// drops what it captured) record the group's end itself: there, whatever follows a state is
// the rest of the group, whose first success from the state is the group's first success from
// every entry that reaches the state on its way (the ways before it having failed), so (key,
// position) gives where the group ends. While such a state lives, successLog holds its row (as -2 -
// row), its position and its key's blocked position; on reaching a state whose end is known, the
// group succeeds at once (EscapeToGroupEnd).
inline void LogGroupEndState(MatchContext& context, int32_t row, int32_t at, int32_t blocked) {
    IntBuffer& log = context.successLog;
    log.Push(-2 - row);
    log.Push(at);
    log.Push(at);
    log.Push(blocked);
}

// Drops the `count` newest such entries, of states that failed.
inline void DropGroupEndStates(MatchContext& context, int32_t count) {
    IntBuffer& log = context.successLog;
    const int32_t keep = log.Count() - 4 * count;
    log.Truncate(keep < context.oneWayLogBase ? context.oneWayLogBase : keep);
}

// A state knows that the group around ends at `end`: the states on the path to it are
// recorded as leading there too, and the nodes on the path unwind as if their steps had run
// out (they record nothing meanwhile), up to the group, which then succeeds at `end`
// (MatchFirstWayOnly).
inline void EscapeToGroupEnd(MatchContext& context, int32_t end) {
    if (context.escapeEnd >= 0) return;  // unwinding already
    RecordSuccesses(context, context.oneWayLogBase, end);
    context.escapeEnd = end;
    context.escapeSteps = context.stepsLeft;
    context.stepsLeft = -1;
}

// What a group that keeps one way saves at its entry, for FinishOneWay.
struct OneWayEntry {
    int32_t logHeight;
    int32_t logBase;
};

inline OneWayEntry BeginOneWay(MatchContext& context) {
    const OneWayEntry entry{context.successLog.Count(), context.oneWayLogBase};
    context.oneWayLogBase = entry.logHeight;
    return entry;
}

// Ends the group's one way, which `matched` or not: a state inside that knew the group's end
// makes it a success there (recorded when it began: what the unwinding left proves nothing);
// otherwise a success records the states on its way. Returns whether the group matched.
inline bool FinishOneWay(MatchContext& context, const OneWayEntry& entry, bool matched) {
    context.oneWayLogBase = entry.logBase;
    if (context.escapeEnd >= 0) {
        matched = true;
        context.position = context.escapeEnd;
        context.escapeEnd = -1;
        context.stepsLeft = context.escapeSteps;
    } else if (matched && context.stepsLeft >= 0) {
        RecordSuccesses(context, entry.logHeight, context.position);
    }
    context.successLog.Truncate(entry.logHeight);
    return matched;
}

// Logs the state entered under `key` at position in `row` (-1: none), and succeeds the group
// at once when its end is known from there.
inline void EnterGroupEndState(MatchContext& context, int32_t row, const MemoKey& key) {
    if (row < 0) return;
    LogGroupEndState(context, row, context.position, key.blocked);
    const int32_t end = MemoSuccessEnd(context, row, key, context.position);
    if (end >= 0) EscapeToGroupEnd(context, end);
}

// Records in `row` that `to` is the end reached from every position from `from` to `to` but
// `blocked` (stopping at one already known, from which the rest is known too): the group's end
// for RecordSuccesses, a run's end for an unbounded possessive repetition over a set.
void RecordEnds(MatchContext& context, int32_t row, int32_t from, int32_t to, int32_t blocked);

// Sets up the table's bookkeeping for a search over context's subject with `keys` keys and
// `slots` mode slots (the table itself comes later, when needed): each state holds
// 1 << `shift` bits, and `endRows` rows of recorded ends follow.
void PrepareMemo(MatchContext& context, int32_t keys, int32_t slots, int32_t shift,
                 int32_t endRows);
// PrepareMemo for a search of `owner`'s pattern that may carry over the table of the search
// before (MatchContext::memoCarried): `stepsToTrigger` are the steps that search still had to
// take before its table would start.
void PrepareMemo(MatchContext& context, const void* owner, bool carried, int64_t stepsToTrigger,
                 int32_t keys, int32_t slots, int32_t shift, int32_t endRows);

}  // namespace vexora
