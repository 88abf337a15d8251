// Scanning the subject for a larger set of literals at once (more than the literal-set scan of
// regex/scan/literal_scan.h takes, up to FingerprintSet::kMaxLiterals), exactly or with ASCII
// letters folded, each literal its own way. The literals are sorted into eight buckets by their
// first `width` bytes (their fingerprint, width the shortest literal's length, at most three).
// For each of those offsets two 16-entry tables give, for a byte's low and for its high half,
// the buckets that a literal with such a half there lies in; ANDing the entries of both halves
// of the bytes at all offsets leaves, for a start, the buckets whose literals may begin there
// (a superset: halves of two literals in one bucket may pair). Only those literals are
// compared. With SSSE3 the entries of 16 starts are looked up at once by a byte shuffle, with
// AVX2 those of 32, each picked once at run time; a build or processor without either goes
// start by start through the same tables. Every way gives the same answers and reads the
// subject's `length` bytes and nothing beyond. Only for the engine's own files;
// tests/regex/fingerprint_scan_test.cpp compares every way with a plain loop.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"

namespace vexora {

struct FingerprintSet {
    static constexpr int32_t kMaxLiterals = 64;
    static constexpr int32_t kBuckets = 8;
    static constexpr int32_t kMaxWidth = 3;

    // One literal: its bytes at texts[offset ..], lowered when folded, and at folds[offset ..]
    // 0x20 where it has a folded letter, else 0.
    struct Entry {
        int32_t offset = 0;
        int32_t length = 0;
        bool folded = false;
    };

    int32_t width = 0;  // 0 while the set is empty
    // For fingerprint offset j: the buckets admitting a low half (lowHalf[j][c & 15]) and a
    // high half (highHalf[j][c >> 4]).
    uint8_t lowHalf[kMaxWidth][16] = {};
    uint8_t highHalf[kMaxWidth][16] = {};
    // Bucket b's literals are entries[bucketBegin[b] .. bucketBegin[b + 1]).
    int32_t bucketBegin[kBuckets + 1] = {};
    Buffer<Entry> entries;
    ByteBuffer texts;
    ByteBuffer folds;
};

// One literal of a set being prepared.
struct SetLiteral {
    const uint8_t* text = nullptr;
    int32_t length = 0;
    bool folded = false;
};

// Fills `set` for `count` (1 to kMaxLiterals) non-empty literals.
void PrepareFingerprints(const SetLiteral* literals, int32_t count, FingerprintSet& set);

// About how many of 10,000 starts in ordinary text pass the tables, from the byte frequencies
// of regex/scan/literal_scan.h: what a scan of the set leaves to compare.
int32_t FingerprintWeight(const FingerprintSet& set);

// The first offset at or after `from` where one of the literals occurs in the `length` bytes
// of `subject`, or -1.
int32_t FindFingerprinted(const FingerprintSet& set, const uint8_t* subject, int32_t length,
                          int32_t from);

namespace fingerprint_scan {

// The ways of scanning, for tests that compare them: the widest the processor has, or one
// of them (which the processor must have).
enum class Way : int32_t { Best, Plain, Shuffle16, Shuffle32 };
bool Available(Way way);
int32_t FindBy(Way way, const FingerprintSet& set, const uint8_t* subject, int32_t length,
               int32_t from);

}  // namespace fingerprint_scan

}  // namespace vexora
