#include "regex/core/memo.h"

#include <cstring>

namespace vexora {

namespace {

// Steps a search takes before the table starts: many more than the subject is long, and more
// for a pattern with many keys, whose table costs more to clear. An ordinary search, which
// tries each start position a few times, never gets there and pays nothing.
int64_t MemoThreshold(int32_t length, int32_t keys) {
    return (static_cast<int64_t>(length) + 1) * (8 + keys / 32) + 4096;
}

}  // namespace

void PrepareMemo(MatchContext& context, int32_t keys, int32_t slots, bool wide) {
    context.memoKeys = keys;
    context.memoShift = wide ? 2 : 0;
    context.repeatModes.Resize(2 * slots, -1);
    if (keys <= 0 || context.memoization == MatchContext::Memoization::Never) {
        context.memoState = MatchContext::kMemoOff;
        return;
    }
    context.memoState = MatchContext::kMemoPending;
    if (context.memoization == MatchContext::Memoization::Always) {
        context.memoTrigger = INT64_MAX;
    } else {
        const int64_t threshold = MemoThreshold(context.length, keys);
        context.memoTrigger =
            context.stepsLeft > INT64_MIN + threshold ? context.stepsLeft - threshold : INT64_MIN;
    }
}

bool StartMemo(MatchContext& context) {
    context.memoState = MatchContext::kMemoOff;
    const int64_t row = static_cast<int64_t>(context.length) + 1;
    const int64_t words = ((row * context.memoKeys << context.memoShift) + 63) / 64;
    int64_t bound = 2 * static_cast<int64_t>(context.length);
    if (bound < kMemoMinBound) bound = kMemoMinBound;
    if (context.memoryLimit > 0 && bound > context.memoryLimit) bound = context.memoryLimit;
    if (words * 8 > bound || words > INT32_MAX) return false;
    uint64_t* bits = context.memoBits.GrowTo(static_cast<int32_t>(words));
    std::memset(bits, 0, static_cast<size_t>(words) * sizeof(uint64_t));
    context.memoState = MatchContext::kMemoActive;
    return true;
}

}  // namespace vexora
