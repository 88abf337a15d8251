// StartFilter: where a forward search may skip start positions. Worked out from the compiled
// tree once, after Compile, it names the positions at which an attempt cannot succeed, so the
// search never tries them: a pattern whose first consumed byte lies in a known set only starts
// at such bytes (found with memchr for a single byte); one that begins with an exact literal
// only starts where that literal occurs (memmem); one anchored at the text start only at 0.
// It never changes a result: an attempt at a skipped position would have failed. Covered by
// tests/regex/start_filter_test.cpp, which compares searches with and without it.
#pragma once

#include <cstdint>

#include "regex/core/buffer.h"

namespace vexora {

// The bytes that the first consumed byte of any match of the forward subtree `node` must be
// one of. False when that is not known, or when the subtree can match without consuming.
bool FirstByteSet(const RegexNode* node, uint64_t (&bits)[4]);

class StartFilter {
  public:
    enum class Kind : int32_t { None, TextStart, ByteSet, Literal };

    // Analyses a forward tree; a right-to-left one (and a null root) gets no filter.
    void Build(const RegexNode* root, int32_t flags);
    void Reset();

    // The first start position at or after `from` (up to `length`) that may match, or
    // length + 1 when none can.
    int32_t NextCandidate(const uint8_t* subject, int32_t length, int32_t from) const;

    Kind GetKind() const { return kind; }
    bool Admits(uint8_t c) const { return (bytes[c >> 6] >> (c & 63)) & 1; }

  private:
    Kind kind = Kind::None;
    uint64_t bytes[4] = {};
    int32_t byteCount = 0;
    uint8_t onlyByte = 0;
    ByteBuffer literal;
};

}  // namespace vexora
