// MatchContext: every piece of state of one match. Nodes are immutable after Compile, so the
// position and the three integer stacks live here; a caller that keeps a context across calls
// keeps the stacks' storage and a search allocates nothing once they are large enough.
#pragma once

#include <cstdint>

#include "regex/core/buffer.h"

namespace vexora {

struct MatchContext {
    // Integers that nodes push when they succeed and pop again in their MatchNext.
    IntBuffer backtrackStack;
    // CaptureRecords of four integers: group, entry offset, exit offset (-1 while open),
    // nesting (0, or -k while k recursive entries into the group are open inside it).
    IntBuffer captureStack;
    // For each group number, the index in captureStack of its latest record, or negative.
    IntBuffer groupIndex;
    // One element per CaptureRecord above group 0's: the groupIndex of its group from before the
    // record was pushed, which is the group's nearest record below it. Removing a record
    // restores it, so undoing a capture takes constant time however many records lie below.
    IntBuffer recordLinks;
    int32_t position = 0;
    // Where the last match through this context ended; the search start while matching (\G).
    int32_t lastMatchEnd = 0;
    const uint8_t* subject = nullptr;  // borrowed, never copied
    int32_t length = 0;

    // Optional limit on the work of one search (one Match or Search call), for patterns from
    // untrusted sources: the number of node steps it may take, where a step is one try of an
    // alternative, of a repetition's iteration, of giving an iteration back, or of a
    // recursion. 0, the default, means no limit. When the steps run out the search ends with
    // an empty result and budgetExhausted is set; a budget that does not run out changes no
    // result. budgetExhausted is cleared when a search starts (a Regex without a tree does not
    // search and leaves the context alone).
    int64_t stepBudget = 0;
    bool budgetExhausted = false;

    // Bookkeeping of the search under way; set up by Search.
    // Steps left before the budget runs out. It goes negative when the budget runs out or when
    // the attempt at the current start position is abandoned, and then every node fails at its
    // next step, so the attempt unwinds quickly and keeps the stacks' last-in, first-out order.
    int64_t stepsLeft = INT64_MAX;
    // Set while the current attempt unwinds because a recursion reached its depth limit;
    // heldSteps keeps the budget's count meanwhile.
    bool attemptAbandoned = false;
    int64_t heldSteps = 0;
    // Recursions currently entered (RecursionNode calls on the machine stack).
    int32_t recursionDepth = 0;
};

}  // namespace vexora
