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
    int32_t position = 0;
    // Where the last match through this context ended; the search start while matching (\G).
    int32_t lastMatchEnd = 0;
    const uint8_t* subject = nullptr;  // borrowed, never copied
    int32_t length = 0;
};

}  // namespace vexora
