/*
 * Sets up, starts and fills the memo table kept in the MatchContext. PrepareMemo readies a search
 * and leaves the state off, pending or, for a carried table, active; its trigger is a value of
 * stepsLeft. Once stepsLeft is down to the trigger, MemoOn calls StartMemo, which sizes and clears
 * the failure bits and the recorded ends. RecordEnds and RecordSuccesses write those ends, and do
 * nothing unless the table is active.
 */
#include "regex/nodes/memo.h"

#include <cstring>

namespace vexora {

namespace {

// Steps a search takes before the table starts: many more than the subject is long, and more
// for a pattern with many keys, whose table costs more to clear. An ordinary search, which
// tries each start position a few times, never gets there and pays nothing.
int64_t MemoThreshold(int32_t length, int32_t keys) {
    // For 1000 bytes and 64 keys: 1001 * (8 + 2) + 4096 = 14106 steps.
    return (static_cast<int64_t>(length) + 1) * (8 + keys / 32) + 4096;
}

}  // namespace

void PrepareMemo(MatchContext& context, int32_t keys, int32_t slots, int32_t shift,
                 int32_t endRows) {
    context.memoKeys = keys;
    context.memoEndRows = endRows;
    context.memoShift = shift;
    context.repeatModes.Resize(2 * slots, -1);
    if ((keys <= 0 && endRows <= 0) || context.memoization == MatchContext::Memoization::Never) {
        context.memoState = MatchContext::kMemoOff;
        return;
    }
    context.memoState = MatchContext::kMemoPending;
    if (context.memoization == MatchContext::Memoization::Always) {
        // stepsLeft can never exceed this, so the first MemoOn starts the table.
        context.memoTrigger = INT64_MAX;
    } else {
        const int64_t threshold = MemoThreshold(context.length, keys);
        context.memoTrigger =
            context.stepsLeft > INT64_MIN + threshold ? context.stepsLeft - threshold : INT64_MIN;
    }
}

void PrepareMemo(MatchContext& context, const void* owner, bool carried, int64_t stepsToTrigger,
                 int32_t keys, int32_t slots, int32_t shift, int32_t endRows) {
    const bool same = carried && context.memoOwner == owner &&
                      context.memoSubject == context.subject &&
                      context.memoLength == context.length && context.memoKeys == keys &&
                      context.memoShift == shift && context.memoEndRows == endRows;
    // Read now, because the other PrepareMemo overwrites memoState.
    const int32_t state = context.memoState;
    context.memoOwner = owner;
    context.memoSubject = context.subject;
    context.memoLength = context.length;
    if (same && state == MatchContext::kMemoActive &&
        context.memoization != MatchContext::Memoization::Never) {
        context.repeatModes.Resize(2 * slots, -1);
        return;  // the table holds what the searches before found
    }
    PrepareMemo(context, keys, slots, shift, endRows);
    // A trigger of INT64_MAX is the Always mode and has to stay. Otherwise the fresh threshold
    // gives way to the steps still missing: with 300 to go and stepsLeft at 10000, the trigger
    // becomes 9700.
    if (same && state == MatchContext::kMemoPending &&
        context.memoState == MatchContext::kMemoPending && context.memoTrigger < INT64_MAX) {
        // The steps toward the table add up over the walk.
        const int64_t left = stepsToTrigger > 0 ? stepsToTrigger : 0;
        context.memoTrigger =
            context.stepsLeft > INT64_MIN + left ? context.stepsLeft - left : INT64_MIN;
    }
}

bool StartMemo(MatchContext& context) {
    // Off before the size is checked, so that a table over its bound is not tried again at every
    // MemoOn.
    context.memoState = MatchContext::kMemoOff;
    const int64_t row = static_cast<int64_t>(context.length) + 1;
    // Bits rounded up to whole words: 99 bytes, 3 keys and shift 1 need 100 * 3 * 2 = 600 bits, so
    // 10 words.
    const int64_t words = ((row * context.memoKeys << context.memoShift) + 63) / 64;
    const int64_t ends = row * context.memoEndRows;
    int64_t bound = 2 * static_cast<int64_t>(context.length);
    if (bound < kMemoMinBound) bound = kMemoMinBound;
    if (context.memoryLimit > 0 && bound > context.memoryLimit) bound = context.memoryLimit;
    // The INT32_MAX tests keep the casts to int32_t below in range.
    if (words * 8 + ends * 4 > bound || words > INT32_MAX || ends > INT32_MAX) return false;
    if (words > 0) {
        uint64_t* bits = context.memoBits.GrowTo(static_cast<int32_t>(words));
        std::memset(bits, 0, static_cast<size_t>(words) * sizeof(uint64_t));
    }
    if (ends > 0) {
        int32_t* slots = context.memoEnds.GrowTo(static_cast<int32_t>(ends));
        std::memset(slots, 0, static_cast<size_t>(ends) * sizeof(int32_t));
    }
    context.memoState = MatchContext::kMemoActive;
    return true;
}

void RecordEnds(MatchContext& context, int32_t row, int32_t from, int32_t to, int32_t blocked) {
    if (context.memoState != MatchContext::kMemoActive || row < 0 || row >= context.memoEndRows ||
        from < 0 || to < 0 || from > context.length || to > context.length)
        return;
    int32_t* ends = context.memoEnds.Data() + row * (static_cast<int64_t>(context.length) + 1);
    // A right-to-left run ends before it began, so the walk may go down.
    const int32_t step = to >= from ? 1 : -1;
    for (int32_t b = from;; b += step) {
        // The blocked position is skipped but not a stop: from 2 to 5 with 3 blocked, positions 2,
        // 4 and 5 all receive 6.
        if (b != blocked) {
            // A position already known leads to the same end, and so do those between it and
            // `to`.
            if (ends[b] != 0) break;
            ends[b] = to + 1;
        }
        if (b == to) break;
    }
}

void RecordSuccesses(MatchContext& context, int32_t height, int32_t groupEnd) {
    if (context.memoState != MatchContext::kMemoActive) return;  // no table yet
    const IntBuffer& log = context.successLog;
    for (int32_t at = height; at + 4 <= log.Count(); at += 4) {
        const int32_t row = log[at];
        // Entries are four values. A row of 0 or more is a run with its own end; a negative one
        // encodes a group-end state, so -5 stands for row 3.
        if (row >= 0) {
            RecordEnds(context, row, log[at + 1], log[at + 2], log[at + 3]);
            continue;
        }
        const int32_t position = log[at + 1];
        if (-2 - row >= context.memoEndRows || position < 0 || position > context.length ||
            position == log[at + 3])
            continue;
        int32_t& known = context.memoEnds[static_cast<int32_t>(
            (-2 - row) * (static_cast<int64_t>(context.length) + 1) + position)];
        if (known == 0) known = groupEnd + 1;
    }
}

}  // namespace vexora
