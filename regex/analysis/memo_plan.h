// MemoPlan: which repetitions of a compiled tree memoize their failed extensions, under which
// keys, and whether the pattern's searches are then bounded linearly (Regex::IsLinearTime).
// See regex/nodes/memo.h for what matching does with it. Covered by tests/regex/memo_test.cpp.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"

namespace vexora {

// The most memo states (rows of the table, and the unrolled iterations of bounded repetitions
// over one byte, which need no row) a pattern may have and still count as linear: beyond, the
// factor of "(states) x (subject length + 1)" means little, as for (?:a{999}){999}, whose
// million states make every search of a long subject quadratic in practice.
inline constexpr int64_t kMaxLinearStates = int64_t{1} << 16;

struct MemoPlan {
    int32_t keys = 0;       // rows of the table; 0 when nothing is memoized
    int32_t modeSlots = 0;  // repetitions that tell their child's repetitions their mode
    // Each state of the table holds 1 << memoShift bits: 1 when no key has a greedy iteration
    // around it, whose failures hold how many of those they moved on (regex/nodes/memo.h); 2 for
    // up to two such iterations around, 4 for more.
    int32_t memoShift = 0;
    int64_t states = 0;   // the memo states a search may visit at each position
    int32_t endRows = 0;  // rows of recorded successes (see MemoSuccessEnd)
    bool linear = false;
};

// Whether a capture group (or a recursion, which may enter one) stands in the tree under
// `root`.
bool HoldsGroups(const RegexNode* root);

// Walks the tree from root and fills every repetition's RepeatMemo. A pattern with a
// back-reference, a recursion or a condition on a group gets no memoization at all: what
// follows a state there depends on the captures or on the call, not only on the position.
MemoPlan PlanMemo(RegexNode* root, const NodeList& nodes);

}  // namespace vexora
