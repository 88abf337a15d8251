/*
 * Backtracks through choices and runs of items. A Match that succeeds leaves on the context's
 * stack what its MatchNext will need, and a return of 0 means the node has no further way. An
 * alternation pushes its chosen index above the records of the alternative itself, so MatchNext
 * pops that index before it asks the alternative again. A sequence relies on its items keeping
 * this contract, which lets it step back and forth without a record of its own.
 */
#include "regex/nodes/structure_nodes.h"

#include <algorithm>

namespace vexora {

int32_t AlternationNode::Match(MatchContext& context) const {
    MemoKey key;
    const int32_t entry = BeginMemoizedEntry(context, memo, key);
    if (entry == kEntryFails) return 0;
    const int32_t matched = MatchWays(context);
    return entry == kEntryPlain ? matched : FinishMemoizedEntry(context, memo, key, matched);
}

int32_t AlternationNode::MatchNext(MatchContext& context) const {
    MemoKey key;
    const bool memoized = BeginMemoizedNext(context, memo, key);
    const int32_t matched = MatchNextWays(context);
    return memoized ? FinishMemoizedNext(context, memo, key, matched) : matched;
}

int32_t AlternationNode::MatchWays(MatchContext& context) const {
    const int32_t n = alternatives.Count();
    // An empty alternation matches without pushing, so MatchNextWays returns before its Pop;
    // otherwise it would take another node's record.
    if (n == 0) return 1;
    if (dispatch != nullptr) {
        const int32_t* way = nullptr;
        const int32_t* end = nullptr;
        dispatch->WaysAt(context, &way, &end);
        return TryListed(context, way, end);
    }
    for (int32_t k = 0; k < n && TakeStep(context); ++k) {
        if (alternatives[k]->Match(context)) {
            context.backtrackStack.Push(k);
            return 1;
        }
    }
    return 0;
}

int32_t AlternationNode::MatchNextWays(MatchContext& context) const {
    const int32_t n = alternatives.Count();
    if (n == 0) return 0;
    int32_t k = context.backtrackStack.Pop(0);
    if (k < 0 || k >= n) return 0;
    if (alternatives[k]->MatchNext(context)) {
        context.backtrackStack.Push(k);
        return 1;
    }
    if (dispatch != nullptr) {
        // The listed alternatives after k; position is back where the alternation began.
        const int32_t* way = nullptr;
        const int32_t* end = nullptr;
        dispatch->WaysAt(context, &way, &end);
        // The list must ascend for this search: with 0, 2, 5 listed and k = 2, the walk resumes at
        // 5.
        way = std::upper_bound(way, end, k);
        return TryListed(context, way, end);
    }
    for (++k; k < n && TakeStep(context); ++k) {
        if (alternatives[k]->Match(context)) {
            context.backtrackStack.Push(k);
            return 1;
        }
    }
    return 0;
}

// Tries the listed alternatives [way, end) in order, each only where the bytes agree with the
// literal it begins with.
int32_t AlternationNode::TryListed(MatchContext& context, const int32_t* way,
                                   const int32_t* end) const {
    for (; way != end; ++way) {
        const int32_t k = *way;
        // An alternative ruled out here costs no step.
        if (!dispatch->Admits(k, context)) continue;
        if (!TakeStep(context)) return 0;
        if (alternatives[k]->Match(context)) {
            context.backtrackStack.Push(k);
            return 1;
        }
    }
    return 0;
}

// Runs the items from i on (retry: starting with item i's MatchNext), backing up through the
// earlier items' MatchNext whenever one fails.
int32_t SequenceNode::Walk(MatchContext& context, int32_t i, bool retry) const {
    const int32_t n = items.Count();
    const int32_t step = rightToLeft ? -1 : 1;
    const int32_t end = rightToLeft ? -1 : n;
    // With three items, forward gives end 3 and before -1; right to left swaps them.
    const int32_t before = rightToLeft ? n : -1;
    for (;;) {
        if (!retry) {
            if (items[i]->Match(context)) {
                i += step;
                if (i == end) return 1;
                continue;
            }
            // A failed Match leaves no way to retry, so backing up starts one item earlier.
            i -= step;
        }
        retry = false;
        for (;;) {
            if (i == before) return 0;
            if (items[i]->MatchNext(context)) break;
            i -= step;
        }
        // If item 2 fails and item 1 has no other way but item 0 has, item 1 is matched afresh
        // from here.
        i += step;
        if (i == end) return 1;
    }
}

int32_t SequenceNode::Match(MatchContext& context) const {
    const int32_t n = items.Count();
    if (n == 0) return 1;
    return Walk(context, rightToLeft ? n - 1 : 0, false);
}

int32_t SequenceNode::MatchNext(MatchContext& context) const {
    const int32_t n = items.Count();
    if (n == 0) return 0;
    return Walk(context, rightToLeft ? 0 : n - 1, true);
}

}  // namespace vexora
