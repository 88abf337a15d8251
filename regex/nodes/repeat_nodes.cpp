#include "regex/nodes/repeat_nodes.h"

#include <climits>

#include "regex/scan/set_scan.h"

namespace vexora {

namespace {

// The counted run over n iterations of `child`. From Start (retry false) it matches all n
// iterations; from Retry (retry true) it asks the newest one for its next way. When an
// iteration fails, the ones before it are asked for their next ways, newest first. Each
// iteration tried is a step; once the steps are gone, the iterations are undone. Iteration i
// runs in mode i of `slot`.
bool CountedRun(MatchContext& context, const RegexNode* child, const IterationGuard& guard,
                int32_t n, bool retry, int32_t slot) {
    if (n == 0) return !retry;
    int32_t i = retry ? n - 1 : 0;
    for (;;) {
        if (!retry) {
            EnterIteration(context, slot, i, -1);
            if (TakeStep(context) && StacksWithinLimit(context) && guard.Admits(context) &&
                child->Match(context)) {
                if (++i == n) return true;
                continue;
            }
            --i;
        }
        retry = false;
        for (;;) {
            if (i < 0) return false;
            EnterIteration(context, slot, i, -1);
            if (child->MatchNext(context)) break;
            --i;
        }
        if (++i == n) return true;
    }
}

// After the counted run: takes up to `extra` more iterations, dropping any iteration that can
// only match the empty string. Returns the number kept. Each iteration tried is a step; the
// k-th runs in mode `firstMode` + `step` k of `slot`, with where it began.
int32_t GreedyExtension(MatchContext& context, const RegexNode* child, const IterationGuard& guard,
                        int32_t extra, int32_t slot, int32_t firstMode, int32_t step) {
    int32_t kept = 0;
    int32_t p = context.position;
    while (kept < extra) {
        const int32_t mode = firstMode + step * kept;
        EnterIteration(context, slot, mode, p);
        if (!TakeStep(context) || !StacksWithinLimit(context) || !guard.Admits(context) ||
            !child->Match(context))
            break;
        // An iteration that a failure passed over inside has moved on to a later way is kept
        // as it ends, and the repetition grows no further (see LeaveFirstWays).
        if (LeftFirstWay(context, slot, mode)) return kept + 1;
        while (context.position == p) {
            if (!child->MatchNext(context)) break;
            if (LeftFirstWay(context, slot, mode)) return kept + 1;
        }
        if (context.position == p) break;
        p = context.position;
        ++kept;
    }
    return kept;
}

// A tight loop counts a run of any length in one step, so that the steps a search takes say
// little of the bytes it reads; the bytes it counts bring the table's start nearer instead, a
// step for every byte, so that a search which counts the same runs over and over (a look-behind
// over .* at every position) starts the table as one that takes many steps does.
inline void CountedBytes(MatchContext& context, int32_t bytes) {
    // Saturating: a count that passes the trigger starts the table at the next ask.
    if (context.memoState == MatchContext::kMemoPending)
        context.memoTrigger =
            context.memoTrigger > INT64_MAX - bytes ? INT64_MAX : context.memoTrigger + bytes;
}

// How many bytes from position, in the set's direction, belong to the repetition's set; at
// most `limit`.
int32_t CountMembers(MatchContext& context, const RepeatShortcuts& repeat, int32_t limit) {
    const CharSetNode* set = repeat.byteSet;
    const uint8_t* subject = context.subject;
    int32_t n = 0;
    if (!set->rightToLeft) {
        n = CountRun(*repeat.scan, subject, context.length, context.position, limit);
    } else {
        if (limit > context.position) limit = context.position;
        const uint8_t* at = subject + context.position - 1;
        while (n < limit && set->Contains(*(at - n))) ++n;
    }
    CountedBytes(context, n);
    return n;
}

void MoveBy(MatchContext& context, const CharSetNode* set, int32_t bytes) {
    context.position += set->rightToLeft ? -bytes : bytes;
}

// The counted run and greedy extension over a set: min members, then as many more as there
// are (at most extra). Returns the extra count, or -1 (position unchanged) when min fails.
int32_t TakeMembers(MatchContext& context, const RepeatShortcuts& repeat, int32_t min,
                    int32_t extra) {
    const int64_t most = static_cast<int64_t>(min) + extra;
    const int32_t limit = most > INT32_MAX ? INT32_MAX : static_cast<int32_t>(most);
    const int32_t n = CountMembers(context, repeat, limit);
    if (n < min) return -1;
    MoveBy(context, repeat.byteSet, n);
    return n - min;
}

// TakeMembers for an unbounded possessive repetition over a set, which records in `row` of the
// table where each run it counts ends (see RecordEnds), so that entering at each byte of a run,
// as a search that fails there does, costs the run once rather than once per byte. Until the
// table starts, the bytes it counts bring its start nearer.
int32_t TakeAllMembers(MatchContext& context, const RepeatShortcuts& repeat, int32_t min,
                       int32_t row) {
    const int32_t at = context.position;
    const bool backwards = repeat.byteSet->rightToLeft != 0;
    const MemoKey any;
    int32_t known = MemoSuccessEnd(context, row, any, at);
    if (known < 0 && (backwards ? at > 0 : at < context.length) &&
        repeat.byteSet->Contains(context.subject[backwards ? at - 1 : at])) {
        // A run that goes on into one known ends where that one does: entries one byte before
        // the last, as a greedy run before this one gives back byte by byte, count nothing.
        known = MemoSuccessEnd(context, row, any, backwards ? at - 1 : at + 1);
        if (known >= 0) RecordEnds(context, row, at, known, -1);
    }
    int32_t n = known < 0 ? -1 : backwards ? at - known : known - at;
    if (n < 0) {
        n = CountMembers(context, repeat, INT32_MAX);
        if (MemoOn(context)) RecordEnds(context, row, at, backwards ? at - n : at + n, -1);
    }
    if (n < min) return -1;
    MoveBy(context, repeat.byteSet, n);
    return n - min;
}

// The records of the groups around a tight loop's set (RepeatShortcuts::loopGroups) follow
// its iterations: with `before` iterations taken and now `after`, the groups get a record each
// when the first one is taken, have it moved to the newest iteration as iterations come and go,
// and lose it with the last. The records are the top ones on captureStack whenever the
// repetition changes, by last-in, first-out order; each is exactly what the group's markers
// would have left for the newest iteration.
void SetLoopCaptures(MatchContext& context, const RepeatShortcuts& repeat, int32_t before,
                     int32_t after) {
    const int32_t groups = repeat.loopGroupCount;
    if (groups == 0 || before == after) return;
    if (after == 0) {
        for (int32_t k = 0; k < groups; ++k) PopCaptureRecord(context);
        return;
    }
    // Forward, the newest iteration covers the byte before position; right-to-left, the one
    // at position, and its group is entered at its right end.
    const int32_t end = context.position;
    const int32_t entry = repeat.byteSet->rightToLeft ? end + 1 : end - 1;
    if (before == 0) {
        for (int32_t k = 0; k < groups; ++k) {
            PushCaptureRecord(context, repeat.loopGroups[k], entry);
            context.captureStack[context.captureStack.Count() - 2] = end;
        }
        return;
    }
    IntBuffer& records = context.captureStack;
    for (int32_t k = 0; k < groups; ++k) {
        const int32_t at = records.Count() - 4 * (groups - k);
        records[at + 1] = entry;
        records[at + 2] = end;
    }
}

// Whether the next byte belongs to the set (there is none at the end, going either way).
bool NextIsMember(const MatchContext& context, const CharSetNode* set) {
    const int32_t at = context.position;
    if (set->rightToLeft)
        return at > 0 && at <= context.length && set->Contains(context.subject[at - 1]);
    return at >= 0 && at < context.length && set->Contains(context.subject[at]);
}

// A memoized greedy repetition's state when the extension from where its counted run ended is
// known to fail: the run must give its next way.
constexpr int32_t kNoWay = INT32_MIN;

}  // namespace

int32_t ExactRepeatNode::Match(MatchContext& context) const {
    if (byteSet != nullptr) {
        if (!TakeStep(context) || TakeMembers(context, *this, count, 0) < 0) return 0;
        SetLoopCaptures(context, *this, 0, count);
        return 1;
    }
    return CountedRun(context, child, guard, count, false, memo.modeSlot);
}

int32_t ExactRepeatNode::MatchNext(MatchContext& context) const {
    if (byteSet != nullptr) {
        SetLoopCaptures(context, *this, count, 0);
        MoveBy(context, byteSet, -count);
        return 0;
    }
    return CountedRun(context, child, guard, count, true, memo.modeSlot);
}

int32_t LazyRepeatNode::MatchWays(MatchContext& context) const {
    if (byteSet != nullptr) {
        if (!TakeStep(context) || TakeMembers(context, *this, min, 0) < 0) return 0;
        // Memoized whenever the search may start the table: a state entered before it starts
        // may live on long after, as the lazy repetition of each iteration of a(?:.+?z)+$
        // does, and its growth is cut by the table only if it knows its key.
        if (ExtensionMemoized() && context.memoState != MatchContext::kMemoOff) {
            const MemoKey key = CurrentMemoKey(context, memo.scope);
            const int32_t movedOn = MemoLookup(context, key, context.position);
            if (movedOn >= 0) {
                LeaveFirstWays(context, memo.scope, key, movedOn);
                MoveBy(context, byteSet, -min);
                return 0;
            }
            SetLoopCaptures(context, *this, 0, min);
            context.backtrackStack.Push(-1);
            PushMemoKey(context, key, memo.scope);
            EnterGroupEndState(context, GroupEndRow(key), key);
            return 1;
        }
        SetLoopCaptures(context, *this, 0, min);
    } else if (ExtensionMemoized()) {
        return MatchMemoized(context);
    } else if (!CountedRun(context, child, guard, min, false, memo.modeSlot)) {
        return 0;
    }
    context.backtrackStack.Push(0);
    return 1;
}

int32_t LazyRepeatNode::MatchNextWays(MatchContext& context) const {
    IntBuffer& stack = context.backtrackStack;
    if (byteSet != nullptr && stack.Top(0) < 0) return GrowMembersMemoized(context);
    if (byteSet == nullptr && ExtensionMemoized()) return MatchNextMemoized(context);
    int32_t k = stack.Pop(0);
    if (byteSet != nullptr) {
        // One more member (several, while what follows cannot begin after them), or give every
        // extra one back and fail.
        const int32_t before = k + min;
        while (k < extra && TakeStep(context) && CountMembers(context, *this, 1) == 1) {
            stack.Push(context.position);
            MoveBy(context, byteSet, 1);
            ++k;
            if (follow.Admits(context)) {
                SetLoopCaptures(context, *this, before, k + min);
                stack.Push(k);
                return 1;
            }
        }
        stack.Truncate(stack.Count() - k);
        MoveBy(context, byteSet, -(k + min));
        SetLoopCaptures(context, *this, before, 0);
        return 0;
    }
    const int32_t end = context.position;
    // One more iteration, unless it can only match the empty string.
    if (k < extra) EnterIteration(context, memo.modeSlot, min + memo.modeStep * k, end);
    if (k < extra && TakeStep(context) && StacksWithinLimit(context) && guard.Admits(context) &&
        child->Match(context)) {
        bool alive = true;
        while (alive && context.position == end) alive = child->MatchNext(context) != 0;
        if (alive) {
            stack.Push(end);
            stack.Push(k + 1);
            return 1;
        }
    }
    // Otherwise the newest extra iteration tries its next way, or is given back.
    while (k > 0) {
        const int32_t begin = stack.Pop(0);
        EnterIteration(context, memo.modeSlot, min + memo.modeStep * (k - 1), begin);
        bool alive;
        do {
            alive = child->MatchNext(context) != 0;
        } while (alive && context.position == begin);
        if (alive) {
            stack.Push(begin);
            stack.Push(k);
            return 1;
        }
        --k;
    }
    if (!CountedRun(context, child, guard, min, true, memo.modeSlot)) return 0;
    stack.Push(0);
    return 1;
}

// The tight loop over a set takes the table into account only once it is on (pushing its count
// as -1 - k then), so that ordinary searches run it as they would without memoization.
int32_t GreedyRepeatNode::MatchWays(MatchContext& context) const {
    if (byteSet != nullptr) {
        if (ExtensionMemoized() && MemoOn(context)) return MatchMembersMemoized(context);
        if (!TakeStep(context)) return 0;
        const int32_t kept = TakeMembers(context, *this, min, extra);
        if (kept < 0) return 0;
        SetLoopCaptures(context, *this, 0, min + kept);
        context.backtrackStack.Push(kept);
        return 1;
    }
    if (ExtensionMemoized()) return MatchMemoized(context);
    if (!CountedRun(context, child, guard, min, false, memo.modeSlot)) return 0;
    context.backtrackStack.Push(
        GreedyExtension(context, child, guard, extra, memo.modeSlot, min, memo.modeStep));
    return 1;
}

int32_t GreedyRepeatNode::MatchNextWays(MatchContext& context) const {
    if (byteSet != nullptr && context.backtrackStack.Top(0) < 0) return GiveBackMemoized(context);
    if (ExtensionMemoized() && byteSet == nullptr) return MatchNextMemoized(context);
    int32_t kept = context.backtrackStack.Pop(0);
    if (!TakeStep(context)) {
        // Out of steps: undo every iteration, newest first (each one's MatchNext now fails).
        if (byteSet != nullptr) {
            SetLoopCaptures(context, *this, kept + min, 0);
            MoveBy(context, byteSet, -(kept + min));
            return 0;
        }
        for (; kept > 0; --kept) child->MatchNext(context);
        CountedRun(context, child, guard, min, true, memo.modeSlot);
        return 0;
    }
    if (byteSet != nullptr) {
        // Give one member back (several, while what follows cannot begin where they end, each
        // beyond the first a step, counted at the end); with none left to give, undo the
        // counted run and fail.
        const int32_t before = kept + min;
        const int32_t most = kept;
        const int32_t back = byteSet->rightToLeft ? 1 : -1;
        int32_t at = context.position;
        while (kept > 0) {
            at += back;
            --kept;
            if (follow.AdmitsAt(context, at)) {
                context.position = at;
                context.stepsLeft -= most - kept - 1;
                if (Halted(context)) break;  // out of steps on the way: undo it all
                SetLoopCaptures(context, *this, before, kept + min);
                context.backtrackStack.Push(kept);
                return 1;
            }
        }
        context.position = at;
        if (kept == 0 && most > 1) context.stepsLeft -= most - 1;
        SetLoopCaptures(context, *this, before, 0);
        MoveBy(context, byteSet, -(kept + min));
        return 0;
    }
    if (kept > 0) {
        EnterIteration(context, memo.modeSlot, min + memo.modeStep * (kept - 1) + 1, -1);
        if (!child->MatchNext(context)) --kept;
        context.backtrackStack.Push(kept);
        return 1;
    }
    if (!CountedRun(context, child, guard, min, true, memo.modeSlot)) return 0;
    context.backtrackStack.Push(
        GreedyExtension(context, child, guard, extra, memo.modeSlot, min, memo.modeStep));
    return 1;
}

// The memoized greedy repetition over a set: as the tight loop, but it takes no member past a
// position whose extension is known to fail, and gives no member back to one.
int32_t GreedyRepeatNode::MatchMembersMemoized(MatchContext& context) const {
    if (!TakeStep(context)) return 0;
    if (CountMembers(context, *this, min) < min) return 0;
    MoveBy(context, byteSet, min);
    const MemoKey key = CurrentMemoKey(context, memo.scope);
    const int32_t from = context.position;
    const int32_t row =
        memo.successRow < 0 || key.key < 0 ? -1 : memo.successRow + key.key - memo.scope.keyBase;
    int32_t kept = 0;
    if (key.key < 0 || !MemoOn(context)) {
        kept = CountMembers(context, *this, extra);
        MoveBy(context, byteSet, kept);
    } else {
        for (;;) {
            const int32_t known = MemoSuccessEnd(context, row, key, context.position);
            if (known >= 0) {
                // From here the group around succeeds with the repetition ending there.
                kept +=
                    known > context.position ? known - context.position : context.position - known;
                context.position = known;
                break;
            }
            const int32_t movedOn = MemoLookup(context, key, context.position);
            if (movedOn >= 0) {
                // The extension from here fails, ending here too: end one member back.
                LeaveFirstWays(context, memo.scope, key, movedOn);
                if (kept == 0) {
                    MoveBy(context, byteSet, -min);
                    return 0;
                }
                MoveBy(context, byteSet, -1);
                --kept;
                break;
            }
            if (kept >= extra || !NextIsMember(context, byteSet)) break;
            MoveBy(context, byteSet, 1);
            ++kept;
        }
    }
    SetLoopCaptures(context, *this, 0, min + kept);
    context.backtrackStack.Push(-1 - kept);
    PushMemoKey(context, key, memo.scope);
    if (memo.successRow >= 0) {
        IntBuffer& log = context.successLog;
        log.Push(row);
        log.Push(from);
        log.Push(context.position);
        log.Push(key.blocked);
    }
    return 1;
}

int32_t GreedyRepeatNode::GiveBackMemoized(MatchContext& context) const {
    const MemoKey entry = PopMemoKey(context, memo.scope);
    int32_t kept = -1 - context.backtrackStack.Pop(-1);
    const int32_t before = kept + min;
    // The entry of successLog for this state, on top by last-in, first-out order.
    IntBuffer& log = context.successLog;
    const bool logged = memo.successRow >= 0 && log.Count() >= 4;
    if (!TakeStep(context)) {
        if (logged) log.Truncate(log.Count() - 4);
        SetLoopCaptures(context, *this, before, 0);
        MoveBy(context, byteSet, -(kept + min));
        return 0;
    }
    const MemoKey now = CurrentMemoKey(context, memo.scope);
    // Until the table starts (which the steps below may make it do), the plain give-back.
    const bool on = MemoOn(context);
    for (bool first = true;; first = false) {
        if (!first && !TakeStep(context)) break;
        if (on) RecordFailure(context, entry, now);
        if (kept == 0) break;
        MoveBy(context, byteSet, -1);
        --kept;
        if (follow.Admits(context) && !(on && MemoFailed(context, now, context.position))) {
            SetLoopCaptures(context, *this, before, kept + min);
            context.backtrackStack.Push(-1 - kept);
            PushMemoKey(context, entry, memo.scope);
            if (logged) log[log.Count() - 2] = context.position;
            return 1;
        }
    }
    if (logged) log.Truncate(log.Count() - 4);
    SetLoopCaptures(context, *this, before, 0);
    MoveBy(context, byteSet, -(kept + min));
    return 0;
}

int32_t GreedyRepeatNode::MatchMemoized(MatchContext& context) const {
    if (!CountedRun(context, child, guard, min, false, memo.modeSlot)) return 0;
    return SettleMemoized(context);
}

// After the counted run: the extension, or, while the extension from where the run ends is
// known to fail, the run's next way. Each extension is entered under the modes in force then.
int32_t GreedyRepeatNode::SettleMemoized(MatchContext& context) const {
    for (;;) {
        const MemoKey key = CurrentMemoKey(context, memo.scope);
        const int32_t state = ExtendMemoized(context, key);
        if (state != kNoWay) {
            context.backtrackStack.Push(state);
            PushMemoKey(context, key, memo.scope);
            return 1;
        }
        if (!CountedRun(context, child, guard, min, true, memo.modeSlot)) return 0;
    }
}

// The greedy extension, passing over the extensions known to fail. Returns the state to push
// (see the class comment), or kNoWay when the extension from where it began is known to fail.
int32_t GreedyRepeatNode::ExtendMemoized(MatchContext& context, const MemoKey& key) const {
    int32_t kept = 0;
    int32_t p = context.position;
    const int32_t row = GroupEndRow(key);
    for (;;) {
        const int32_t movedOn = MemoLookup(context, key, p);
        if (movedOn < 0 && row >= 0) {
            // The extension from p is a state of its own until it fails.
            LogGroupEndState(context, row, p, key.blocked);
            const int32_t end = MemoSuccessEnd(context, row, key, p);
            if (end >= 0) {
                EscapeToGroupEnd(context, end);
                return kept;
            }
        }
        if (movedOn >= 0) {
            LeaveFirstWays(context, memo.scope, key, movedOn);
            if (kept == 0) return kNoWay;
            // Every way from p fails, ending at p as well: next come the later ways of the
            // iteration that ended at p (passing over those that end where the extension is
            // known to fail), then ending where that iteration began.
            EnterIteration(context, memo.modeSlot, min + 1, -1);
            while (child->MatchNext(context)) {
                if (!MemoFailed(context, CurrentMemoKey(context, memo.scope), context.position))
                    return -kept;
            }
            return kept - 1;
        }
        if (kept >= extra) return kept;
        EnterIteration(context, memo.modeSlot, min, p);
        if (!TakeStep(context) || !StacksWithinLimit(context) || !guard.Admits(context) ||
            !child->Match(context))
            return kept;
        // An iteration that a failure passed over inside has moved on to a later way is kept
        // as it ends, and the repetition grows no further.
        if (LeftFirstWay(context, memo.modeSlot, min)) return -(kept + 1);
        while (context.position == p) {
            if (!child->MatchNext(context)) break;
            if (LeftFirstWay(context, memo.modeSlot, min)) return -(kept + 1);
        }
        if (context.position == p) return kept;
        p = context.position;
        ++kept;
    }
}

int32_t GreedyRepeatNode::MatchNextMemoized(MatchContext& context) const {
    const MemoKey entry = PopMemoKey(context, memo.scope);
    const int32_t state = context.backtrackStack.Pop(0);
    // The states of the extension that log the group's end: one where each iteration ended
    // but the newest, and where that one ended while the extension may still end there.
    const bool logged = GroupEndRow(entry) >= 0;
    if (!TakeStep(context)) {
        // Out of steps: undo every iteration, newest first (each one's MatchNext now fails).
        for (int32_t kept = state < 0 ? -state : state; kept > 0; --kept) child->MatchNext(context);
        if (logged) DropGroupEndStates(context, (state < 0 ? -state : state) + (state >= 0));
        CountedRun(context, child, guard, min, true, memo.modeSlot);
        return 0;
    }
    const MemoKey now = CurrentMemoKey(context, memo.scope);
    // Ending where iteration `state` ended was the last way of the extension from there.
    if (state >= 0) {
        RecordFailure(context, entry, now);
        if (logged) DropGroupEndStates(context, 1);
    }
    if (state != 0) {
        const int32_t kept = state < 0 ? -state : state;
        EnterIteration(context, memo.modeSlot, min + 1, -1);
        int32_t next = kept - 1;
        while (child->MatchNext(context)) {
            if (!MemoFailed(context, CurrentMemoKey(context, memo.scope), context.position)) {
                next = -kept;
                break;
            }
        }
        context.backtrackStack.Push(next);
        PushMemoKey(context, entry, memo.scope);
        return 1;
    }
    if (!CountedRun(context, child, guard, min, true, memo.modeSlot)) return 0;
    return SettleMemoized(context);
}

// The counted run, then the state where it ends, taking the run's next ways while that state
// is known to fail.
int32_t LazyRepeatNode::MatchMemoized(MatchContext& context) const {
    for (bool retry = false;; retry = true) {
        if (!CountedRun(context, child, guard, min, retry, memo.modeSlot)) return 0;
        const MemoKey key = CurrentMemoKey(context, memo.scope);
        const int32_t movedOn = MemoLookup(context, key, context.position);
        if (movedOn < 0) {
            context.backtrackStack.Push(0);
            PushMemoKey(context, key, memo.scope);
            EnterGroupEndState(context, GroupEndRow(key), key);
            return 1;
        }
        LeaveFirstWays(context, memo.scope, key, movedOn);
    }
}

// Ending at position has failed: the next way of the state there is an iteration from it, each
// of whose ways leads to the state where it ends (passed over when known to fail). When the
// iteration has no way left, the state has failed and is recorded, and the iteration before
// it goes on with its next way; below the first, the counted run's next way. memoStack holds,
// above each extra iteration's own entries, the key of the state where it ends, and below the
// first the key of the state where the counted run ended.
int32_t LazyRepeatNode::MatchNextMemoized(MatchContext& context) const {
    IntBuffer& stack = context.backtrackStack;
    int32_t k = stack.Pop(0);
    int32_t begin = context.position;
    bool fresh = true;  // the iteration from begin is yet to be tried
    for (;;) {
        bool alive = false;
        if (fresh) {
            EnterIteration(context, memo.modeSlot, min, begin);
            alive = k < extra && TakeStep(context) && StacksWithinLimit(context) &&
                    guard.Admits(context) && child->Match(context);
        } else {
            EnterIteration(context, memo.modeSlot, min, begin);
            alive = child->MatchNext(context) != 0;
        }
        for (;;) {
            while (alive && context.position == begin) alive = child->MatchNext(context) != 0;
            if (!alive) break;
            const MemoKey key = CurrentMemoKey(context, memo.scope);
            const int32_t movedOn = MemoLookup(context, key, context.position);
            if (movedOn < 0) {
                stack.Push(begin);
                stack.Push(fresh ? k + 1 : k);
                PushMemoKey(context, key, memo.scope);
                EnterGroupEndState(context, GroupEndRow(key), key);
                return 1;
            }
            LeaveFirstWays(context, memo.scope, key, movedOn);
            alive = child->MatchNext(context) != 0;
        }
        // Every way from begin has failed.
        const MemoKey entry = PopMemoKey(context, memo.scope);
        RecordFailure(context, entry, CurrentMemoKey(context, memo.scope));
        if (GroupEndRow(entry) >= 0) DropGroupEndStates(context, 1);
        if (fresh) {
            if (k == 0) break;
        } else if (--k == 0) {
            break;
        }
        // Iteration k, which began where the state just recorded was entered, goes on.
        begin = stack.Pop(0);
        fresh = false;
    }
    if (!CountedRun(context, child, guard, min, true, memo.modeSlot)) return 0;
    for (;;) {
        const MemoKey key = CurrentMemoKey(context, memo.scope);
        const int32_t movedOn = MemoLookup(context, key, context.position);
        if (movedOn < 0) {
            stack.Push(0);
            PushMemoKey(context, key, memo.scope);
            EnterGroupEndState(context, GroupEndRow(key), key);
            return 1;
        }
        LeaveFirstWays(context, memo.scope, key, movedOn);
        if (!CountedRun(context, child, guard, min, true, memo.modeSlot)) return 0;
    }
}

// The memoized lazy repetition over a set: one more member (several, while what follows
// cannot begin after them), passing over none known to fail. When none is left to take, the
// state at every end from the counted run's on has failed, and each is recorded under the key
// it was entered under: the key of the call that returned there, which also entered the ends
// it passed over on the way (the ends what follows cannot begin at).
int32_t LazyRepeatNode::GrowMembersMemoized(MatchContext& context) const {
    IntBuffer& stack = context.backtrackStack;
    const int32_t entered = -1 - stack.Pop(-1);
    int32_t k = entered;
    const int32_t before = k + min;
    const MemoKey key = CurrentMemoKey(context, memo.scope);
    while (k < extra && TakeStep(context) && CountMembers(context, *this, 1) == 1) {
        stack.Push(context.position);
        MoveBy(context, byteSet, 1);
        ++k;
        const int32_t movedOn = MemoLookup(context, key, context.position);
        if (movedOn >= 0) {
            LeaveFirstWays(context, memo.scope, key, movedOn);
            break;
        }
        if (follow.Admits(context)) {
            SetLoopCaptures(context, *this, before, k + min);
            stack.Push(-1 - k);
            PushMemoKey(context, key, memo.scope);
            EnterGroupEndState(context, GroupEndRow(key), key);
            return 1;
        }
    }
    const MemoKey now = CurrentMemoKey(context, memo.scope);
    MemoKey under = key;
    for (int32_t i = k;; --i) {
        if (i == entered || (i < entered && (i == 0 || follow.Admits(context)))) {
            under = PopMemoKey(context, memo.scope);
            if (GroupEndRow(under) >= 0) DropGroupEndStates(context, 1);
        }
        RecordFailure(context, under, now);
        if (i == 0) break;
        context.position = stack.Pop(0);
    }
    MoveBy(context, byteSet, -min);
    SetLoopCaptures(context, *this, before, 0);
    return 0;
}

int32_t GreedyRepeatNode::Match(MatchContext& context) const {
    MemoKey key;
    const int32_t entry = BeginMemoizedEntry(context, EntryScope(), key);
    if (entry == kEntryFails) return 0;
    const int32_t matched = MatchWays(context);
    return entry == kEntryPlain ? matched
                                : FinishMemoizedEntry(context, EntryScope(), key, matched);
}

int32_t GreedyRepeatNode::MatchNext(MatchContext& context) const {
    MemoKey key;
    const bool memoized = BeginMemoizedNext(context, EntryScope(), key);
    const int32_t matched = MatchNextWays(context);
    return memoized ? FinishMemoizedNext(context, EntryScope(), key, matched) : matched;
}

int32_t LazyRepeatNode::Match(MatchContext& context) const {
    MemoKey key;
    const int32_t entry = BeginMemoizedEntry(context, EntryScope(), key);
    if (entry == kEntryFails) return 0;
    const int32_t matched = MatchWays(context);
    return entry == kEntryPlain ? matched
                                : FinishMemoizedEntry(context, EntryScope(), key, matched);
}

int32_t LazyRepeatNode::MatchNext(MatchContext& context) const {
    MemoKey key;
    const bool memoized = BeginMemoizedNext(context, EntryScope(), key);
    const int32_t matched = MatchNextWays(context);
    return memoized ? FinishMemoizedNext(context, EntryScope(), key, matched) : matched;
}

// The greedy extension, recording at each position an iteration may begin from where the
// extension ends (one row: the extension's mode is always the same), and going there at once
// from a position recorded before.
void PossessiveRepeatNode::ExtendRecorded(MatchContext& context) const {
    const MemoKey any;
    int32_t p = context.position;
    for (int32_t kept = 0; kept < extra; ++kept) {
        const int32_t known = MemoSuccessEnd(context, memo.successRow, any, p);
        if (known >= 0) {
            context.position = known;
            return;
        }
        LogGroupEndState(context, memo.successRow, p, -1);
        EnterIteration(context, memo.modeSlot, min, p);
        if (!TakeStep(context) || !StacksWithinLimit(context) || !guard.Admits(context) ||
            !child->Match(context))
            return;
        if (LeftFirstWay(context, memo.modeSlot, min)) return;
        while (context.position == p) {
            if (!child->MatchNext(context)) return;
            if (LeftFirstWay(context, memo.modeSlot, min)) return;
        }
        p = context.position;
    }
}

// The counted run and the recorded extension, between the bookkeeping of a group that keeps
// one way (see MatchFirstWayOnly): false when the counted run fails.
bool PossessiveRepeatNode::MatchRecorded(MatchContext& context) const {
    const OneWayEntry entry = BeginOneWay(context);
    const bool matched = CountedRun(context, child, guard, min, false, memo.modeSlot);
    if (matched && context.escapeEnd < 0) ExtendRecorded(context);
    return FinishOneWay(context, entry, matched);
}

int32_t PossessiveRepeatNode::Match(MatchContext& context) const {
    const int32_t start = context.position;
    const int32_t height = context.backtrackStack.Count();
    const int32_t captures = context.captureStack.Count();
    const int32_t memoHeight = context.memoStack.Count();
    if (memo.groupEnds) {
        if (context.escapeEnd >= 0 || !MatchRecorded(context)) {
            context.backtrackStack.Truncate(height);
            context.memoStack.Truncate(memoHeight);
            context.position = start;
            return 0;
        }
    } else if (byteSet != nullptr) {
        const int32_t taken = !TakeStep(context) ? -1
                              : memo.successRow >= 0
                                  ? TakeAllMembers(context, *this, min, memo.successRow)
                                  : TakeMembers(context, *this, min, extra);
        if (taken < 0) return 0;
        SetLoopCaptures(context, *this, 0, min + taken);
    } else {
        if (!CountedRun(context, child, guard, min, false, memo.modeSlot)) return 0;
        GreedyExtension(context, child, guard, extra, memo.modeSlot, min, memo.modeStep);
    }
    context.backtrackStack.Truncate(height);
    context.memoStack.Truncate(memoHeight);
    KeepOneWay(context, start, captures);
    return 1;
}

int32_t PossessiveRepeatNode::MatchNext(MatchContext& context) const {
    return UndoOneWay(context);
}

}  // namespace vexora
