#include "regex/nodes/repeat_nodes.h"

namespace vexora {

namespace {

// The counted run over n iterations of `child`. From Start (retry false) it matches all n
// iterations; from Retry (retry true) it asks the newest one for its next way. When an
// iteration fails, the ones before it are asked for their next ways, newest first. Each
// iteration tried is a step; once the steps are gone, the iterations are undone.
bool CountedRun(MatchContext& context, const RegexNode* child, int32_t n, bool retry) {
    if (n == 0) return !retry;
    int32_t i = retry ? n - 1 : 0;
    for (;;) {
        if (!retry) {
            if (TakeStep(context) && child->Match(context)) {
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
int32_t GreedyExtension(MatchContext& context, const RegexNode* child, int32_t extra) {
    int32_t kept = 0;
    int32_t p = context.position;
    while (kept < extra) {
        if (!TakeStep(context) || !child->Match(context)) break;
        while (context.position == p) {
            if (!child->MatchNext(context)) break;
        }
        if (context.position == p) break;
        p = context.position;
        ++kept;
    }
    return kept;
}

}  // namespace

int32_t ExactRepeatNode::Match(MatchContext& context) const {
    return CountedRun(context, child, count, false);
}

int32_t ExactRepeatNode::MatchNext(MatchContext& context) const {
    return CountedRun(context, child, count, true);
}

int32_t LazyRepeatNode::Match(MatchContext& context) const {
    if (!CountedRun(context, child, min, false)) return 0;
    context.backtrackStack.Push(0);
    return 1;
}

int32_t LazyRepeatNode::MatchNext(MatchContext& context) const {
    IntBuffer& stack = context.backtrackStack;
    const int32_t end = context.position;
    int32_t k = stack.Pop(0);
    // One more iteration, unless it can only match the empty string.
    if (k < extra && TakeStep(context) && child->Match(context)) {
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
    if (!CountedRun(context, child, min, true)) return 0;
    stack.Push(0);
    return 1;
}

int32_t GreedyRepeatNode::Match(MatchContext& context) const {
    if (!CountedRun(context, child, min, false)) return 0;
    context.backtrackStack.Push(GreedyExtension(context, child, extra));
    return 1;
}

int32_t GreedyRepeatNode::MatchNext(MatchContext& context) const {
    int32_t kept = context.backtrackStack.Pop(0);
    if (!TakeStep(context)) {
        // Out of steps: undo every iteration, newest first (each one's MatchNext now fails).
        for (; kept > 0; --kept) child->MatchNext(context);
        CountedRun(context, child, min, true);
        return 0;
    }
    if (kept > 0) {
        if (!child->MatchNext(context)) --kept;
        context.backtrackStack.Push(kept);
        return 1;
    }
    if (!CountedRun(context, child, min, true)) return 0;
    context.backtrackStack.Push(GreedyExtension(context, child, extra));
    return 1;
}

int32_t PossessiveRepeatNode::Match(MatchContext& context) const {
    const int32_t start = context.position;
    const int32_t height = context.backtrackStack.Count();
    const int32_t captures = context.captureStack.Count();
    if (!CountedRun(context, child, min, false)) return 0;
    GreedyExtension(context, child, extra);
    context.backtrackStack.Truncate(height);
    context.backtrackStack.Push(start);
    context.backtrackStack.Push(captures);
    return 1;
}

int32_t PossessiveRepeatNode::MatchNext(MatchContext& context) const {
    const int32_t captures = context.backtrackStack.Pop(0);
    const int32_t start = context.backtrackStack.Pop(0);
    RestoreCaptures(context, captures);
    context.position = start;
    return 0;
}

}  // namespace vexora
