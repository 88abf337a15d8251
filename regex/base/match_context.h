// MatchContext: every piece of state of one match. Nodes are immutable after Compile, so the
// position and the three integer stacks live here; a caller that keeps a context across calls
// keeps the stacks' storage and a search allocates nothing once they are large enough.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"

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

    // Memoization of failed states (regex/nodes/memo.h), which bounds the time of a search over
    // most patterns by the subject length times the pattern size (regex.h tells which). Auto,
    // the default, turns the table on once a search has taken many more steps than the
    // subject is long; Always turns it on from the first step and Never leaves it off. No
    // result depends on it.
    enum class Memoization : int32_t { Auto, Always, Never };
    Memoization memoization = Memoization::Auto;

    // Optional limit, in bytes, on the backtracking state one search may hold (the stacks
    // above). 0, the default, means no limit. A search that would pass it ends with an empty
    // result and sets memoryExhausted, which is cleared when a search starts; a limit that is
    // not reached changes no result.
    int64_t memoryLimit = 0;
    bool memoryExhausted = false;

    // Bookkeeping of the memoization, set up by Search.
    static constexpr int32_t kMemoOff = 0;      // no table for this search
    static constexpr int32_t kMemoPending = 1;  // no table yet; one starts at memoTrigger
    static constexpr int32_t kMemoActive = 2;
    int32_t memoState = kMemoOff;
    // Set by a walk over one subject (FindAll) for each search after its first: the table, or
    // the steps still to take before it starts, carries over from the search before when that
    // search was of the same pattern over the same subject (memoOwner, memoSubject,
    // memoLength): no state depends on where a search starts, unless the pattern reads it (\G).
    bool memoCarried = false;
    const void* memoOwner = nullptr;
    const uint8_t* memoSubject = nullptr;
    int32_t memoLength = -1;
    int32_t memoKeys = 0;
    int32_t memoShift = 0;    // each state holds 1 << memoShift bits (regex/nodes/memo.h)
    int64_t memoTrigger = 0;  // the table starts when stepsLeft falls below this
    // One value per (key, position): whether the state failed. Rows of length + 1 values, key
    // after key.
    Buffer<uint64_t> memoBits;
    // Two integers per repetition slot: the mode of the iteration it works on and, for the
    // first way of an iteration, where that iteration began (-1 otherwise).
    IntBuffer repeatModes;
    // Recorded successes (regex/nodes/memo.h, MemoSuccessEnd): rows of length + 1 ends, and
    // the repetitions on the path whose successes are recorded when the group around them
    // succeeds, four integers each.
    IntBuffer memoEnds;
    int32_t memoEndRows = 0;
    IntBuffer successLog;
    // A state inside a look-around or an atomic group that knows where the group's first
    // success ends (regex/nodes/memo.h, EscapeToGroupEnd) sets escapeEnd to that end (-1
    // otherwise) and puts the steps left aside in escapeSteps while the nodes on the path
    // unwind; oneWayLogBase is the height of successLog at the innermost such group's entry.
    int32_t escapeEnd = -1;
    int64_t escapeSteps = 0;
    int32_t oneWayLogBase = 0;
    // The key each memoized repetition on the path entered its extension under, three integers
    // per repetition, pushed and popped with its backtracking state.
    IntBuffer memoStack;
    // The whole result of an attempt that Regex::MatchAtSpans leaves to a matcher that writes
    // one, read into the caller's spans.
    IntBuffer spanResult;
};

}  // namespace vexora
