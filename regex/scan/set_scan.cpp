#include "regex/scan/set_scan.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vexora {

int32_t ByteTable::Count() const {
    int32_t n = 0;
    for (uint64_t word : bits) n += __builtin_popcountll(word);
    return n;
}

namespace set_scan {

#if defined(__x86_64__)

namespace {

bool DetectWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// As Members, 32 bytes at a time.
template <int N>
__attribute__((target("avx2"))) inline uint32_t WideBlockMembers(const SetScan& scan,
                                                                 const uint8_t* at) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i least = _mm256_set1_epi8(-1);
    for (int k = 0; k < N; ++k) {
        const __m256i low = _mm256_set1_epi8(static_cast<char>(scan.low[k][0]));
        const __m256i span = _mm256_set1_epi8(static_cast<char>(scan.span[k][0]));
        least = _mm256_min_epu8(least, _mm256_subs_epu8(_mm256_sub_epi8(block, low), span));
    }
    return static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(least, _mm256_setzero_si256())));
}

// At the start of a cache line, so that the speed of its loop does not depend on where the
// linker happens to place it.
template <int N>
__attribute__((target("avx2"), aligned(64))) int32_t FindWide(const SetScan& scan,
                                                              const uint8_t* subject,
                                                              int32_t length, int32_t at) {
    for (; length - at >= 32; at += 32) {
        const uint32_t members = WideBlockMembers<N>(scan, subject + at);
        if (members != 0) return at + __builtin_ctz(members);
    }
    return FindRanges<N>(scan, subject, length, at);
}

}  // namespace

const bool kWideVectors = DetectWideVectors();

int32_t FindRangesWide(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t at) {
    switch (scan.lanes) {
        case 2:
            return FindWide<2>(scan, subject, length, at);
        case 4:
            return FindWide<4>(scan, subject, length, at);
        default:
            return FindWide<8>(scan, subject, length, at);
    }
}

#else

const bool kWideVectors = false;

int32_t FindRangesWide(const SetScan& scan, const uint8_t* subject, int32_t length, int32_t at) {
    return FindMember(scan, subject, length, at);
}

#endif

}  // namespace set_scan

namespace {

// The first byte from `from` on that is a member (or, with `member` false, is not), or 256.
int NextWith(const ByteTable& set, int from, bool member) {
    while (from < 256) {
        const int w = from >> 6;
        uint64_t word = member ? set.bits[w] : ~set.bits[w];
        word &= ~uint64_t{0} << (from & 63);
        if (word != 0) return 64 * w + __builtin_ctzll(word);
        from = 64 * (w + 1);
    }
    return 256;
}

}  // namespace

void PrepareScan(const ByteTable& set, SetScan& scan) {
    scan = SetScan{};
    scan.table = set;
    // The maximal ranges of members, in byte order.
    int lows[SetScan::kMaxRanges];
    int highs[SetScan::kMaxRanges];
    int count = 0;
    for (int c = NextWith(set, 0, true); c < 256;) {
        if (count == SetScan::kMaxRanges) return;  // too many: the table it is
        const int end = NextWith(set, c, false);
        lows[count] = c;
        highs[count] = end - 1;
        ++count;
        c = NextWith(set, end, true);
    }
#if defined(__SSE2__)
    if (count == 0) return;  // no member: the table loop
    const int lanes = count <= 2 ? 2 : count <= 4 ? 4 : 8;
    for (int k = 0; k < lanes && k < SetScan::kMaxRanges; ++k) {
        const int r = k < count ? k : 0;
        std::memset(scan.low[k], lows[r], SetScan::kSpread);
        std::memset(scan.span[k], highs[r] - lows[r], SetScan::kSpread);
    }
    scan.lanes = lanes;
#endif
}

}  // namespace vexora
