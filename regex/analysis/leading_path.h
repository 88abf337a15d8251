// The leading path of a compiled tree: the items an attempt walks first, in the order it walks
// them, with nested forward sequences (groups among them) opened up. Every match consumes what
// these items consume, one after the other, so what they require holds for every match. The
// start filter and the run matcher read patterns through it. Only for the engine's own files.
#pragma once

#include <cstdint>

#include "regex/nodes/anchor_nodes.h"
#include "regex/scan/scan_types.h"

namespace vexora {

struct LeadingPath {
    // Items kept at most; what lies beyond is simply not looked at.
    static constexpr int kMaxItems = 64;

    const RegexNode* items[kMaxItems] = {};
    int count = 0;
    bool complete = true;  // false when the pattern goes on past the kept items
};

// Whether the anchor holds for an attempt that began at `start`.
inline bool Holds(const AnchorCheck& anchor, const uint8_t* subject, int32_t length,
                  int32_t start) {
    return AnchorHolds(static_cast<AnchorKind>(anchor.kind), anchor.positive, subject, length,
                       start + anchor.offset);
}

// The path of `root`, which must be a forward tree.
void FlattenLeadingPath(const RegexNode* root, LeadingPath& path);

// Capture markers, anchors, look-arounds, \G and the empty node: items that consume nothing.
bool IsZeroWidth(const RegexNode* node);

// Adds c to the table, with its other case when `ignoreCase` (ASCII letters only).
void AddByte(ByteTable& table, uint8_t c, bool ignoreCase);

// The set of a node that always consumes exactly one byte: a set, a POSIX class or a
// one-byte literal.
bool OneByteSet(const RegexNode* node, ByteTable& table);

// The byte sets of consecutive offsets, as far as they are known, up to kMaxOffsets.
struct FixedPrefix {
    static constexpr int32_t kMaxOffsets = 32;
    ByteTable sets[kMaxOffsets];
    int32_t count = 0;
    bool full = false;  // more offsets were known than fit

    void Push(const ByteTable& table);
};

// Appends the sets of a node that always consumes the same number of bytes (a literal, a set
// or an exact repetition of one); false, appending nothing, for any other node.
bool AppendFixed(const RegexNode* node, FixedPrefix& prefix);

// A lazy, greedy or possessive repetition over a one-byte set: its set, the fewest and the
// most iterations.
bool RepeatOverSet(const RegexNode* node, ByteTable& table, int64_t* min, int64_t* most);

// What any match of the forward subtree `node` consumes, through groups, alternations and
// nested repetitions: each byte it consumes is in `table`, and it consumes at least *least and
// at most *most bytes (*most is -1 when there is no bound). Zero-width items consume nothing.
// False when that is not known (a back-reference, a recursion or a conditional may consume
// anything) or the subtree nests deeper than kMaxAnalysisDepth, or is larger than
// kMaxAnalysisNodes.
bool ConsumedBytes(const RegexNode* node, ByteTable& table, int64_t* least, int64_t* most);

}  // namespace vexora
