// MemoPlan: which repetitions of a compiled tree memoize their failed extensions, under which
// keys, and whether the pattern's searches are then bounded linearly (Regex::IsLinearTime).
// See regex/core/memo.h for what matching does with it. Covered by tests/regex/memo_test.cpp.
#pragma once

#include <cstdint>

#include "regex/core/buffer.h"

namespace vexora {

struct MemoPlan {
    int32_t keys = 0;       // rows of the table; 0 when nothing is memoized
    int32_t modeSlots = 0;  // repetitions that tell their child's repetitions their mode
    bool wide = false;      // some key has an iteration on its first way around it
    bool linear = false;
};

// Walks the tree from root and fills every repetition's RepeatMemo. A pattern with a
// back-reference, a recursion or a condition on a group gets no memoization at all: what
// follows a state there depends on the captures or on the call, not only on the position.
MemoPlan PlanMemo(RegexNode* root, const NodeList& nodes);

}  // namespace vexora
