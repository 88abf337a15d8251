// Scanning the subject against a set of bytes: where the next member lies, how long a run of
// members is, and where the next stretch of at least so many members begins. A set that is a
// union of a few byte ranges is tested 16 bytes at a time with SSE2, each range by a wrapping
// subtraction of its lowest byte and a saturating one of its width; where the processor has
// AVX2 (asked once at run time), FindMemberFar goes 32 bytes at a time over long stretches. Any
// other set, and any build without SSE2, goes byte by byte through the table. Every way gives the
// same answers. The scans read the subject's `length` bytes and nothing beyond. They are inline:
// they run once per attempt of a search, often over a few bytes only. Only for the engine's own
// files; tests/regex/set_scan_test.cpp compares them with plain loops over the table.
#pragma once

#include <cstdint>

#include "regex/scan/scan_types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexora {

// Fills `scan` for the set `set`.
void PrepareScan(const ByteTable& set, SetScan& scan);

// The first offset at or after `from` whose byte is in the set, or `length` when there is
// none (also when from >= length).
inline int32_t FindMember(const SetScan& scan, const uint8_t* subject, int32_t length,
                          int32_t from);

// As FindMember, for a search that may go far, as the start filter's for the next candidate:
// past the first 32 bytes it goes 32 bytes at a time where the processor has AVX2. (The
// matchers' scans, mostly short, keep to FindMember, whose code stays small.)
inline int32_t FindMemberFar(const SetScan& scan, const uint8_t* subject, int32_t length,
                             int32_t from);

// How many bytes from `from` on are in the set, counting at most `limit` (>= 0) of them and
// none past `length`.
inline int32_t CountRun(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t from,
                        int32_t limit);

// The first offset at or after `from` at which `count` (>= 1) members follow one another, or
// `length` when there is none (also when from >= length).
inline int32_t FindRun(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t from,
                       int32_t count);

namespace set_scan {

// Whether this processor runs AVX2 code; false until the library's static initialisation has
// run, which only means the 16-byte scans serve meanwhile.
extern const bool kWideVectors;

// Stretches at least this long are searched 32 bytes at a time where kWideVectors holds.
inline constexpr int32_t kWideStretch = 96;

// FindMember over ranges with AVX2, for 2, 4 or 8 lanes; only where kWideVectors holds.
int32_t FindRangesWide(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t at);

inline int32_t FindInTable(const ByteTable& table, const uint8_t* subject, int32_t length,
                           int32_t at) {
    while (at < length && !table.Has(subject[at])) ++at;
    return at;
}

// How many members follow one another from `at` on, up to `end` at most, which must not lie
// past the subject's end.
inline int32_t RunInTable(const ByteTable& table, const uint8_t* subject, int32_t at, int32_t end) {
    const int32_t from = at;
    while (at < end && table.Has(subject[at])) ++at;
    return at - from;
}

#if defined(__SSE2__)

inline constexpr int32_t kBlock = 16;

// Bit k of the result is set when byte k of `block` lies in one of the first N ranges. A byte
// lies in a range when, less the range's lowest byte (wrapping), it is at most the range's
// width less one, that is when the saturating subtraction of that width leaves 0; so the
// smallest such remainder over the ranges is 0 exactly for members.
template <int N>
inline unsigned Members(const SetScan& scan, __m128i block) {
    auto remainder = [&](int k) {
        const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(scan.low[k]));
        const __m128i span = _mm_load_si128(reinterpret_cast<const __m128i*>(scan.span[k]));
        return _mm_subs_epu8(_mm_sub_epi8(block, low), span);
    };
    __m128i least = remainder(0);
    for (int k = 1; k < N; ++k) least = _mm_min_epu8(least, remainder(k));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())));
}

inline __m128i Load(const uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The members among the bytes from `at` to the end, fewer than 16 of a subject of at least 16:
// the last 16 bytes are tested and the bits of those before `at` shifted out.
template <int N>
inline unsigned TailMembers(const SetScan& scan, const uint8_t* subject, int32_t length,
                            int32_t at) {
    return Members<N>(scan, Load(subject + length - kBlock)) >> (kBlock - (length - at));
}

template <int N>
inline int32_t FindRanges(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t at) {
    for (; length - at >= kBlock; at += kBlock) {
        const unsigned members = Members<N>(scan, Load(subject + at));
        if (members != 0) return at + __builtin_ctz(members);
    }
    if (at >= length) return length;
    if (length < kBlock) return FindInTable(scan.table, subject, length, at);
    const unsigned members = TailMembers<N>(scan, subject, length, at);
    return members != 0 ? at + __builtin_ctz(members) : length;
}

template <int N>
inline int32_t RunRanges(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t from,
                         int32_t end) {
    int32_t at = from;
    for (; at < end && length - at >= kBlock; at += kBlock) {
        const unsigned others = ~Members<N>(scan, Load(subject + at)) & 0xFFFFu;
        if (others != 0) {
            at += __builtin_ctz(others);
            return (at < end ? at : end) - from;
        }
    }
    if (at >= end) return end - from;
    if (length < kBlock) return at - from + RunInTable(scan.table, subject, at, end);
    // The tail: a bit just past its last byte stops the count at the subject's end.
    const int32_t rest = length - at;
    const unsigned others =
        (~TailMembers<N>(scan, subject, length, at) & ((1u << rest) - 1u)) | (1u << rest);
    at += __builtin_ctz(others);
    return (at < end ? at : end) - from;
}

// FindMember over ranges: the next member often lies near, so the first 32 bytes are tested
// here, 16 at a time; a long stretch beyond them goes 32 at a time where the processor can.
template <int N>
inline int32_t FindNear(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t at) {
#if defined(__x86_64__)
    if (length - at >= 2 * kBlock) {
        unsigned members = Members<N>(scan, Load(subject + at));
        if (members != 0) return at + __builtin_ctz(members);
        members = Members<N>(scan, Load(subject + at + kBlock));
        if (members != 0) return at + kBlock + __builtin_ctz(members);
        at += 2 * kBlock;
        if (length - at >= kWideStretch && kWideVectors)
            return FindRangesWide(scan, subject, length, at);
    }
#endif
    return FindRanges<N>(scan, subject, length, at);
}

// Runs longer than this are looked for run by run.
inline constexpr int32_t kMostWideRun = 32;

// The members of the 64 bytes from `at` on, bit k for byte k.
template <int N>
inline uint64_t WideMembers(const SetScan& scan, const uint8_t* at) {
    return uint64_t{Members<N>(scan, Load(at))} | uint64_t{Members<N>(scan, Load(at + 16))} << 16 |
           uint64_t{Members<N>(scan, Load(at + 32))} << 32 |
           uint64_t{Members<N>(scan, Load(at + 48))} << 48;
}

#endif  // __SSE2__

// FindRun one run at a time: the next member, then how many follow it.
inline int32_t FindRunByRuns(const SetScan& scan, const uint8_t* subject, int32_t length,
                             int32_t at, int32_t count) {
    for (;;) {
        at = FindMember(scan, subject, length, at);
        if (at >= length) return length;
        const int32_t members = CountRun(scan, subject, length, at, count);
        if (members >= count) return at;
        at += members + 1;  // past the byte that ended the run, which is no member
    }
}

#if defined(__SSE2__)

// FindRun 64 bytes at a time, for 2 <= count <= kMostWideRun: bit k of the mask ANDed with
// itself shifted is set where count members begin at byte k. A window decides the starts
// whose count bytes all lie in it; the next window begins at the first it could not decide.
template <int N>
inline int32_t FindRunRanges(const SetScan& scan, const uint8_t* subject, int32_t length,
                             int32_t at, int32_t count) {
    const int32_t decided = 64 - (count - 1);
    for (; length - at >= 64; at += decided) {
        uint64_t starts = WideMembers<N>(scan, subject + at);
        // Here bit k is set where `have` members begin at byte k.
        for (int32_t have = 1; have < count && starts != 0;) {
            const int32_t shift = have < count - have ? have : count - have;
            starts &= starts >> shift;
            have += shift;
        }
        if (starts != 0) return at + __builtin_ctzll(starts);
    }
    return FindRunByRuns(scan, subject, length, at, count);
}

#endif  // __SSE2__

}  // namespace set_scan

inline int32_t FindMember(const SetScan& scan, const uint8_t* subject, int32_t length,
                          int32_t from) {
    if (from >= length) return length;
#if defined(__SSE2__)
    switch (scan.lanes) {
        case 2:
            return set_scan::FindRanges<2>(scan, subject, length, from);
        case 4:
            return set_scan::FindRanges<4>(scan, subject, length, from);
        case 8:
            return set_scan::FindRanges<8>(scan, subject, length, from);
        default:
            break;
    }
#endif
    return set_scan::FindInTable(scan.table, subject, length, from);
}

inline int32_t FindMemberFar(const SetScan& scan, const uint8_t* subject, int32_t length,
                             int32_t from) {
    if (from >= length) return length;
#if defined(__SSE2__)
    switch (scan.lanes) {
        case 2:
            return set_scan::FindNear<2>(scan, subject, length, from);
        case 4:
            return set_scan::FindNear<4>(scan, subject, length, from);
        case 8:
            return set_scan::FindNear<8>(scan, subject, length, from);
        default:
            break;
    }
#endif
    return set_scan::FindInTable(scan.table, subject, length, from);
}

inline int32_t CountRun(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t from,
                        int32_t limit) {
    if (from >= length || limit <= 0) return 0;
    const int32_t end = limit < length - from ? from + limit : length;
#if defined(__SSE2__)
    switch (scan.lanes) {
        case 2:
            return set_scan::RunRanges<2>(scan, subject, length, from, end);
        case 4:
            return set_scan::RunRanges<4>(scan, subject, length, from, end);
        case 8:
            return set_scan::RunRanges<8>(scan, subject, length, from, end);
        default:
            break;
    }
#endif
    return set_scan::RunInTable(scan.table, subject, from, end);
}

inline int32_t FindRun(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t from,
                       int32_t count) {
    if (count <= 1) return FindMember(scan, subject, length, from);
#if defined(__SSE2__)
    if (count <= set_scan::kMostWideRun) {
        switch (scan.lanes) {
            case 2:
                return set_scan::FindRunRanges<2>(scan, subject, length, from, count);
            case 4:
                return set_scan::FindRunRanges<4>(scan, subject, length, from, count);
            case 8:
                return set_scan::FindRunRanges<8>(scan, subject, length, from, count);
            default:
                break;
        }
    }
#endif
    return set_scan::FindRunByRuns(scan, subject, length, from, count);
}

}  // namespace vexora
