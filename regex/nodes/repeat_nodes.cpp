#include "regex/nodes/repeat_nodes.h"

#include <climits>

#include "regex/core/set_scan.h"

namespace vexora {

namespace {

// The counted run over n iterations of `child`. From Start (retry false) it matches all n
// iterations; from Retry (retry true) it asks the newest one for its next way. When an
// iteration fails, the ones before it are asked for their next ways, newest first. Each
// iteration tried is a step; once the steps are gone, the iterations are undone.
bool CountedRun(MatchContext& context, const RegexNode* child, const IterationGuard& guard,
                int32_t n, bool retry) {
    if (n == 0) return !retry;
    int32_t i = retry ? n - 1 : 0;
    for (;;) {
        if (!retry) {
            if (TakeStep(context) && guard.Admits(context) && child->Match(context)) {
                if (++i == n) return true;
                continue;
            }
            --i;
        }
        retry = false;
        for (;;) {
            if (i < 0) return false;
            if (child->MatchNext(context)) break;
            --i;
        }
        if (++i == n) return true;
    }
}

// After the counted run: takes up to `extra` more iterations, dropping any iteration that can
// only match the empty string. Returns the number kept. Each iteration tried is a step.
int32_t GreedyExtension(MatchContext& context, const RegexNode* child, const IterationGuard& guard,
                        int32_t extra) {
    int32_t kept = 0;
    int32_t p = context.position;
    while (kept < extra) {
        if (!TakeStep(context) || !guard.Admits(context) || !child->Match(context)) break;
        while (context.position == p) {
            if (!child->MatchNext(context)) break;
        }
        if (context.position == p) break;
        p = context.position;
        ++kept;
    }
    return kept;
}

// How many bytes from position, in the set's direction, belong to the repetition's set; at
// most `limit`.
int32_t CountMembers(const MatchContext& context, const RepeatShortcuts& repeat, int32_t limit) {
    const CharSetNode* set = repeat.byteSet;
    const uint8_t* subject = context.subject;
    if (!set->rightToLeft)
        return CountRun(repeat.scan, subject, context.length, context.position, limit);
    int32_t n = 0;
    if (limit > context.position) limit = context.position;
    const uint8_t* at = subject + context.position - 1;
    while (n < limit && set->Contains(*(at - n))) ++n;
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

}  // namespace

int32_t ExactRepeatNode::Match(MatchContext& context) const {
    if (byteSet != nullptr) return TakeStep(context) && TakeMembers(context, *this, count, 0) >= 0;
    return CountedRun(context, child, guard, count, false);
}

int32_t ExactRepeatNode::MatchNext(MatchContext& context) const {
    if (byteSet != nullptr) {
        MoveBy(context, byteSet, -count);
        return 0;
    }
    return CountedRun(context, child, guard, count, true);
}

int32_t LazyRepeatNode::Match(MatchContext& context) const {
    if (byteSet != nullptr) {
        if (!TakeStep(context) || TakeMembers(context, *this, min, 0) < 0) return 0;
    } else if (!CountedRun(context, child, guard, min, false)) {
        return 0;
    }
    context.backtrackStack.Push(0);
    return 1;
}

int32_t LazyRepeatNode::MatchNext(MatchContext& context) const {
    IntBuffer& stack = context.backtrackStack;
    int32_t k = stack.Pop(0);
    if (byteSet != nullptr) {
        // One more member (several, while what follows cannot begin after them), or give every
        // extra one back and fail.
        while (k < extra && TakeStep(context) && CountMembers(context, *this, 1) == 1) {
            stack.Push(context.position);
            MoveBy(context, byteSet, 1);
            ++k;
            if (follow.Admits(context)) {
                stack.Push(k);
                return 1;
            }
        }
        stack.Truncate(stack.Count() - k);
        MoveBy(context, byteSet, -(k + min));
        return 0;
    }
    const int32_t end = context.position;
    // One more iteration, unless it can only match the empty string.
    if (k < extra && TakeStep(context) && guard.Admits(context) && child->Match(context)) {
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
    if (!CountedRun(context, child, guard, min, true)) return 0;
    stack.Push(0);
    return 1;
}

int32_t GreedyRepeatNode::Match(MatchContext& context) const {
    if (byteSet != nullptr) {
        if (!TakeStep(context)) return 0;
        const int32_t kept = TakeMembers(context, *this, min, extra);
        if (kept < 0) return 0;
        context.backtrackStack.Push(kept);
        return 1;
    }
    if (!CountedRun(context, child, guard, min, false)) return 0;
    context.backtrackStack.Push(GreedyExtension(context, child, guard, extra));
    return 1;
}

int32_t GreedyRepeatNode::MatchNext(MatchContext& context) const {
    int32_t kept = context.backtrackStack.Pop(0);
    if (!TakeStep(context)) {
        // Out of steps: undo every iteration, newest first (each one's MatchNext now fails).
        if (byteSet != nullptr) {
            MoveBy(context, byteSet, -(kept + min));
            return 0;
        }
        for (; kept > 0; --kept) child->MatchNext(context);
        CountedRun(context, child, guard, min, true);
        return 0;
    }
    if (byteSet != nullptr) {
        // Give one member back (several, while what follows cannot begin where they end); with
        // none left to give, undo the counted run and fail.
        while (kept > 0) {
            MoveBy(context, byteSet, -1);
            --kept;
            if (follow.Admits(context)) {
                context.backtrackStack.Push(kept);
                return 1;
            }
        }
        MoveBy(context, byteSet, -min);
        return 0;
    }
    if (kept > 0) {
        if (!child->MatchNext(context)) --kept;
        context.backtrackStack.Push(kept);
        return 1;
    }
    if (!CountedRun(context, child, guard, min, true)) return 0;
    context.backtrackStack.Push(GreedyExtension(context, child, guard, extra));
    return 1;
}

int32_t PossessiveRepeatNode::Match(MatchContext& context) const {
    const int32_t start = context.position;
    const int32_t height = context.backtrackStack.Count();
    const int32_t captures = context.captureStack.Count();
    if (byteSet != nullptr) {
        if (!TakeStep(context) || TakeMembers(context, *this, min, extra) < 0) return 0;
    } else {
        if (!CountedRun(context, child, guard, min, false)) return 0;
        GreedyExtension(context, child, guard, extra);
    }
    context.backtrackStack.Truncate(height);
    KeepOneWay(context, start, captures);
    return 1;
}

int32_t PossessiveRepeatNode::MatchNext(MatchContext& context) const {
    return UndoOneWay(context);
}

}  // namespace vexora
