// The plain values the scans work from: byte sets as tables and as ranges ready for vectors,
// literals ready for scanning, and the pairs and anchors a prefilter checks. Filled once,
// when a pattern is compiled, and only read by searches.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"

namespace vexora {

// A set of bytes as a 256-bit table.
struct ByteTable {
    uint64_t bits[4] = {};

    void Add(uint8_t c) { bits[c >> 6] |= uint64_t{1} << (c & 63); }
    bool Has(uint8_t c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
    void Merge(const ByteTable& other) {
        for (int k = 0; k < 4; ++k) bits[k] |= other.bits[k];
    }
    int32_t Count() const;
};

// A set of bytes made ready for scanning the subject many bytes at a time: its table, and,
// when it is a union of at most kMaxRanges byte ranges, those ranges, each as its lowest byte
// and its width less one, both repeated over the kSpread bytes of a vector, so that a scan
// loads them as they are rather than spreading each byte at every call. `lanes` is how many
// ranges a scan tests per block (2, 4 or 8, the last ranges repeating the first), 0 when
// the set is scanned through its table. Filled once, when the pattern is compiled; see
// regex/scan/set_scan.h.
struct SetScan {
    static constexpr int32_t kMaxRanges = 8;
    static constexpr int32_t kSpread = 16;

    ByteTable table;
    int32_t lanes = 0;
    alignas(kSpread) uint8_t low[kMaxRanges][kSpread] = {};   // each range's lowest byte
    alignas(kSpread) uint8_t span[kMaxRanges][kSpread] = {};  // and its width less one
};

// A literal made ready for scanning the subject (regex/scan/literal_scan.h): its bytes, lowered
// when `folded`, and the offsets of the two bytes a scan tests first, each with the value it
// must have once `mask` (0x20 for a folded letter, else 0) is ORed in.
struct LiteralScan {
    ByteBuffer text;
    bool folded = false;
    int32_t rareA = 0;
    int32_t rareB = 0;
    uint8_t byteA = 0;
    uint8_t byteB = 0;
    uint8_t maskA = 0;
    uint8_t maskB = 0;
};

// Two offsets from a match's start at which every match has equal bytes (folded alike when
// `folded`): a group's first byte and its back-reference's (regex/search/pair_scan.h).
struct EqualPair {
    int32_t near = 0;
    int32_t far = 0;  // > near
    bool folded = false;
};

// A group that begins every match, a separator, then a back-reference to the group, compared
// folded when `folded` (regex/search/pair_scan.h), where the start fixes the group's text and
// where the reference begins. The group is a repetition over `run` (least to most bytes), or,
// when `width` > 0, that many bytes of which the first lies in `run`. The separator is
// `literal`, whose first byte the run lacks, or, when `gapped`, a repetition over `gap`
// (gapLeast to gapMost bytes), which holds none of the bytes the reference may begin with.
struct RunPair {
    ByteTable run;
    int32_t least = 1;
    int64_t most = 0;
    int32_t width = 0;
    LiteralScan literal;
    bool gapped = false;
    ByteTable gap;
    int32_t gapLeast = 0;
    int64_t gapMost = 0;
    bool folded = false;
    // Whether each candidate the scan gives and the start filter passes is a match, the only
    // one from its start: the pattern is the group, the separator and the reference, after
    // anchors the filter checks, and has no other group.
    bool decides = false;
    // A \b in front of a run of word bytes: only a start that begins a word can match.
    bool wordStart = false;
    int32_t group = 0;  // the group's number
    SetScan gapScan;    // gapped: the gap's bytes, for its run and, after a run, for its end
    SetScan runScan;    // the run's bytes, for the starts and ends of runs and groups
};

// An anchor that every attempt meets `offset` bytes after its start.
struct AnchorCheck {
    int32_t kind = 0;  // an AnchorKind
    bool positive = true;
    int32_t offset = 0;
};

}  // namespace vexora
