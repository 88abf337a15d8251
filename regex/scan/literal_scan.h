// Scanning the subject for a literal, exactly or with ASCII letters folded as IgnoreCase folds
// them. A scan tests two of the literal's bytes, its rarest two in ordinary text, at every
// offset of a block at once (16 offsets with SSE2, 32 with AVX2 where the processor has it,
// chosen once at run time) and compares the whole literal only where both agree; without SSE2
// it goes offset by offset. Every way gives the same answers, and reads the bytes it is given
// and nothing beyond. Only for the engine's own files; tests/regex/literal_scan_test.cpp
// compares the scans with plain loops.
#pragma once

#include <cstdint>
#include <cstring>

#include "regex/scan/scan_types.h"

namespace vexora {

// The ASCII letters, the only bytes IgnoreCase folds, and a letter's lower case.
inline bool IsAsciiLetter(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline uint8_t AsciiLower(uint8_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + ('a' - 'A')) : c;
}

// Roughly how many times the byte occurs in 10,000 bytes of ordinary English text.
int32_t ByteFrequency(uint8_t c);
// As ByteFrequency, with `folded` for both cases of a letter together.
int32_t FoldedByteFrequency(uint8_t c, bool folded);

// Fills `scan` for the `n` (>= 1) bytes of `text`; `folded` compares ASCII letters without
// regard to case.
void PrepareLiteral(const uint8_t* text, int32_t n, bool folded, LiteralScan& scan);

// Whether the literal occurs at `at`, which leaves at least its length of bytes.
bool LiteralAt(const LiteralScan& scan, const uint8_t* subject, int32_t at);

namespace literal_scan {
// FindLiteral for 0 <= from <= length - n, past the one-byte exact case.
int32_t FindByVectors(const LiteralScan& scan, const uint8_t* subject, int32_t length,
                      int32_t from);
}  // namespace literal_scan

// The first offset at or after `from` where the literal occurs in the `length` bytes of
// `subject`, or -1. Inline: a search may ask for the next of a frequent byte at each start.
inline int32_t FindLiteral(const LiteralScan& scan, const uint8_t* subject, int32_t length,
                           int32_t from) {
    const int32_t n = scan.text.Count();
    if (from < 0) from = 0;
    if (n == 0 || from > length - n) return -1;
    if (n == 1 && !scan.folded) {
        const void* found =
            std::memchr(subject + from, scan.byteA, static_cast<size_t>(length - from));
        return found == nullptr
                   ? -1
                   : static_cast<int32_t>(static_cast<const uint8_t*>(found) - subject);
    }
    return literal_scan::FindByVectors(scan, subject, length, from);
}

// The offset of the last occurrence that ends at or before `end`, or -1.
int32_t FindLiteralBefore(const LiteralScan& scan, const uint8_t* subject, int32_t end);

// The most literals FindLiteralSet scans for at once.
inline constexpr int32_t kMaxScannedLiterals = 8;

// The first offset at or after `from` where one of the `count` (1 to kMaxScannedLiterals)
// literals occurs, or -1. A block is tested for every literal's two rarest bytes at once.
int32_t FindLiteralSet(const LiteralScan* literals, int32_t count, const uint8_t* subject,
                       int32_t length, int32_t from);

}  // namespace vexora
