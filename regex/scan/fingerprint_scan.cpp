#include "regex/scan/fingerprint_scan.h"

#include <cstring>

#include "regex/scan/literal_scan.h"
#include "regex/scan/set_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VEXORA_FINGERPRINT_SHUFFLES 1
#endif

namespace vexora {

namespace {

// A literal's fingerprint as it sorts: its first `width` bytes (lowered when folded), then
// whether it is folded.
struct Key {
    uint8_t bytes[FingerprintSet::kMaxWidth] = {};
    bool folded = false;
    int32_t literal = 0;  // its index among the literals given

    bool SameFingerprint(const Key& other) const {
        return std::memcmp(bytes, other.bytes, sizeof bytes) == 0 && folded == other.folded;
    }
    bool Before(const Key& other) const {
        const int order = std::memcmp(bytes, other.bytes, sizeof bytes);
        if (order != 0) return order < 0;
        if (folded != other.folded) return !folded;
        return literal < other.literal;
    }
};

// Marks bucket `bit` as admitting byte c at fingerprint offset j (and its other case when
// folded).
void Admit(FingerprintSet& set, int32_t j, uint8_t c, bool folded, uint8_t bit) {
    set.lowHalf[j][c & 15] |= bit;
    set.highHalf[j][c >> 4] |= bit;
    if (folded && IsAsciiLetter(c)) {
        const auto other = static_cast<uint8_t>(c ^ 0x20);
        set.lowHalf[j][other & 15] |= bit;
        set.highHalf[j][other >> 4] |= bit;
    }
}

// The buckets whose literals may begin at `p`, which leaves at least `width` bytes.
inline unsigned BucketsAt(const FingerprintSet& set, const uint8_t* p) {
    unsigned buckets = 0xFF;
    for (int32_t j = 0; j < set.width; ++j)
        buckets &= set.lowHalf[j][p[j] & 15] & set.highHalf[j][p[j] >> 4];
    return buckets;
}

// Whether the literal occurs at `at`. The subject's bytes, with 0x20 ORed in where the
// literal has a folded letter (which the literal holds in lower case), equal the literal's:
// only a letter's two cases become that lower case. Eight bytes are compared at a time.
inline bool EntryAt(const FingerprintSet& set, const FingerprintSet::Entry& entry,
                    const uint8_t* subject, int32_t length, int32_t at) {
    const int32_t n = entry.length;
    if (n > length - at) return false;
    const uint8_t* p = subject + at;
    const uint8_t* text = set.texts.Data() + entry.offset;
    if (!entry.folded) return std::memcmp(p, text, static_cast<size_t>(n)) == 0;
    const uint8_t* folds = set.folds.Data() + entry.offset;
    int32_t k = 0;
    for (; n - k >= 8; k += 8) {
        uint64_t word;
        uint64_t fold;
        uint64_t expected;
        std::memcpy(&word, p + k, sizeof word);
        std::memcpy(&fold, folds + k, sizeof fold);
        std::memcpy(&expected, text + k, sizeof expected);
        if ((word | fold) != expected) return false;
    }
    for (; k < n; ++k) {
        if (static_cast<uint8_t>(p[k] | folds[k]) != text[k]) return false;
    }
    return true;
}

// Whether a literal of one of the `buckets` occurs at `at`.
inline bool SomeEntryAt(const FingerprintSet& set, unsigned buckets, const uint8_t* subject,
                        int32_t length, int32_t at) {
    for (; buckets != 0; buckets &= buckets - 1) {
        const int b = __builtin_ctz(buckets);
        for (int32_t e = set.bucketBegin[b]; e < set.bucketBegin[b + 1]; ++e) {
            if (EntryAt(set, set.entries[e], subject, length, at)) return true;
        }
    }
    return false;
}

int32_t FindPlain(const FingerprintSet& set, const uint8_t* subject, int32_t length, int32_t at) {
    for (const int32_t last = length - set.width; at <= last; ++at) {
        const unsigned buckets = BucketsAt(set, subject + at);
        if (buckets != 0 && SomeEntryAt(set, buckets, subject, length, at)) return at;
    }
    return -1;
}

// The literals of the starts that passed a block's tables: bit k of `starts` for the start
// at + k, whose buckets are byte k of `buckets`.
inline int32_t FirstInBlock(const FingerprintSet& set, uint32_t starts, const uint8_t* buckets,
                            const uint8_t* subject, int32_t length, int32_t at) {
    for (; starts != 0; starts &= starts - 1) {
        const int k = __builtin_ctz(starts);
        if (SomeEntryAt(set, buckets[k], subject, length, at + k)) return at + k;
    }
    return -1;
}

#if defined(VEXORA_FINGERPRINT_SHUFFLES)

// The buckets of the 16 starts from `p` on, byte k for the start p + k: the tables' entries
// for each fingerprint offset's bytes, looked up by shuffles and ANDed. The loads reach
// p + 15 + width - 1.
template <int Width>
__attribute__((target("ssse3"))) inline __m128i Buckets16(const __m128i* low, const __m128i* high,
                                                          const uint8_t* p) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    __m128i buckets = _mm_set1_epi8(-1);
    for (int j = 0; j < Width; ++j) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
        const __m128i lows = _mm_shuffle_epi8(low[j], _mm_and_si128(bytes, nibble));
        const __m128i highs =
            _mm_shuffle_epi8(high[j], _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
        buckets = _mm_and_si128(buckets, _mm_and_si128(lows, highs));
    }
    return buckets;
}

template <int Width>
__attribute__((target("ssse3"))) int32_t FindShuffle16(const FingerprintSet& set,
                                                       const uint8_t* subject, int32_t length,
                                                       int32_t at) {
    __m128i low[Width];
    __m128i high[Width];
    for (int j = 0; j < Width; ++j) {
        low[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.lowHalf[j]));
        high[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.highHalf[j]));
    }
    for (; length - at >= 16 + Width - 1; at += 16) {
        const __m128i buckets = Buckets16<Width>(low, high, subject + at);
        const auto empty =
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(buckets, _mm_setzero_si128())));
        if (empty == 0xFFFFu) continue;
        alignas(16) uint8_t bytes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes), buckets);
        const int32_t found = FirstInBlock(set, ~empty & 0xFFFFu, bytes, subject, length, at);
        if (found >= 0) return found;
    }
    return FindPlain(set, subject, length, at);
}

// As Buckets16 for 32 starts; the tables stand in both halves of the vectors, since a shuffle
// looks up within each half.
template <int Width>
__attribute__((target("avx2"))) inline __m256i Buckets32(const __m256i* low, const __m256i* high,
                                                         const uint8_t* p) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    __m256i buckets = _mm256_set1_epi8(-1);
    for (int j = 0; j < Width; ++j) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + j));
        const __m256i lows = _mm256_shuffle_epi8(low[j], _mm256_and_si256(bytes, nibble));
        const __m256i highs =
            _mm256_shuffle_epi8(high[j], _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
        buckets = _mm256_and_si256(buckets, _mm256_and_si256(lows, highs));
    }
    return buckets;
}

template <int Width>
__attribute__((target("avx2"))) int32_t FindShuffle32(const FingerprintSet& set,
                                                      const uint8_t* subject, int32_t length,
                                                      int32_t at) {
    __m256i low[Width];
    __m256i high[Width];
    for (int j = 0; j < Width; ++j) {
        low[j] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.lowHalf[j])));
        high[j] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.highHalf[j])));
    }
    for (; length - at >= 32 + Width - 1; at += 32) {
        const __m256i buckets = Buckets32<Width>(low, high, subject + at);
        const auto empty = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(buckets, _mm256_setzero_si256())));
        if (empty == 0xFFFFFFFFu) continue;
        alignas(32) uint8_t bytes[32];
        _mm256_store_si256(reinterpret_cast<__m256i*>(bytes), buckets);
        const int32_t found = FirstInBlock(set, ~empty, bytes, subject, length, at);
        if (found >= 0) return found;
    }
    return FindShuffle16<Width>(set, subject, length, at);
}

// Asked once; the answer does not change while the program runs. Whether AVX2 runs is the set
// scans' set_scan::kWideVectors.
bool HasSsse3() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

int32_t FindShuffle16Any(const FingerprintSet& set, const uint8_t* subject, int32_t length,
                         int32_t at) {
    switch (set.width) {
        case 1:
            return FindShuffle16<1>(set, subject, length, at);
        case 2:
            return FindShuffle16<2>(set, subject, length, at);
        default:
            return FindShuffle16<3>(set, subject, length, at);
    }
}

int32_t FindShuffle32Any(const FingerprintSet& set, const uint8_t* subject, int32_t length,
                         int32_t at) {
    switch (set.width) {
        case 1:
            return FindShuffle32<1>(set, subject, length, at);
        case 2:
            return FindShuffle32<2>(set, subject, length, at);
        default:
            return FindShuffle32<3>(set, subject, length, at);
    }
}

#endif  // VEXORA_FINGERPRINT_SHUFFLES

// The text weight of the bytes that bucket `bit` admits at fingerprint offset j.
int32_t AdmittedWeight(const FingerprintSet& set, int32_t j, uint8_t bit) {
    int32_t weight = 0;
    for (int c = 0; c < 256; ++c) {
        if ((set.lowHalf[j][c & 15] & set.highHalf[j][c >> 4] & bit) != 0)
            weight += ByteFrequency(static_cast<uint8_t>(c));
    }
    return weight;
}

}  // namespace

void PrepareFingerprints(const SetLiteral* literals, int32_t count, FingerprintSet& set) {
    set = FingerprintSet{};
    if (count <= 0) return;
    if (count > FingerprintSet::kMaxLiterals) count = FingerprintSet::kMaxLiterals;
    int32_t width = FingerprintSet::kMaxWidth;
    for (int32_t k = 0; k < count; ++k) {
        if (literals[k].length < width) width = literals[k].length;
    }
    if (width <= 0) return;
    set.width = width;
    // The fingerprints in order, so that literals alike in front share a bucket, and those of
    // one fingerprint always do.
    Key keys[FingerprintSet::kMaxLiterals];
    for (int32_t k = 0; k < count; ++k) {
        keys[k].folded = literals[k].folded;
        keys[k].literal = k;
        for (int32_t j = 0; j < width; ++j)
            keys[k].bytes[j] =
                keys[k].folded ? AsciiLower(literals[k].text[j]) : literals[k].text[j];
    }
    for (int32_t k = 1; k < count; ++k) {
        const Key key = keys[k];
        int32_t i = k;
        for (; i > 0 && key.Before(keys[i - 1]); --i) keys[i] = keys[i - 1];
        keys[i] = key;
    }
    int32_t distinct = 0;
    for (int32_t k = 0; k < count; ++k) distinct += k == 0 || !keys[k].SameFingerprint(keys[k - 1]);
    // The distinct fingerprints in runs of about equal length, one run per bucket: the g-th
    // goes to bucket g x kBuckets / distinct.
    int32_t bucket = 0;
    int32_t seen = 0;
    for (int32_t k = 0; k < count; ++k) {
        if (k > 0 && !keys[k].SameFingerprint(keys[k - 1])) {
            ++seen;
            const int32_t target = seen * FingerprintSet::kBuckets / distinct;
            while (bucket < target) set.bucketBegin[++bucket] = k;
        }
        const SetLiteral& literal = literals[keys[k].literal];
        const auto bit = static_cast<uint8_t>(1u << bucket);
        for (int32_t j = 0; j < width; ++j) Admit(set, j, literal.text[j], literal.folded, bit);
        FingerprintSet::Entry entry;
        entry.offset = set.texts.Count();
        entry.length = literal.length;
        entry.folded = literal.folded;
        set.entries.Append(&entry, 1, false);
        for (int32_t i = 0; i < literal.length; ++i) {
            const uint8_t c = literal.folded ? AsciiLower(literal.text[i]) : literal.text[i];
            const auto fold = static_cast<uint8_t>(literal.folded && IsAsciiLetter(c) ? 0x20 : 0);
            set.texts.Append(&c, 1, false);
            set.folds.Append(&fold, 1, false);
        }
    }
    while (bucket < FingerprintSet::kBuckets) set.bucketBegin[++bucket] = count;
}

int32_t FingerprintWeight(const FingerprintSet& set) {
    if (set.width == 0) return 0;
    double weight = 0;
    for (int32_t b = 0; b < FingerprintSet::kBuckets; ++b) {
        if (set.bucketBegin[b] == set.bucketBegin[b + 1]) continue;
        const auto bit = static_cast<uint8_t>(1u << b);
        double share = 1;
        for (int32_t j = 0; j < set.width; ++j) share *= AdmittedWeight(set, j, bit) / 10000.0;
        weight += share;
    }
    return weight >= 1 ? 10000 : static_cast<int32_t>(weight * 10000 + 0.5);
}

namespace fingerprint_scan {

bool Available(Way way) {
    switch (way) {
        case Way::Best:
        case Way::Plain:
            return true;
#if defined(VEXORA_FINGERPRINT_SHUFFLES)
        case Way::Shuffle16:
            return HasSsse3();
        case Way::Shuffle32:
            return set_scan::kWideVectors && HasSsse3();
#endif
        default:
            return false;
    }
}

int32_t FindBy(Way way, const FingerprintSet& set, const uint8_t* subject, int32_t length,
               int32_t from) {
    if (from < 0) from = 0;
    if (set.width == 0 || from > length - set.width) return -1;
#if defined(VEXORA_FINGERPRINT_SHUFFLES)
    if (way == Way::Best)
        way = set_scan::kWideVectors ? Way::Shuffle32 : HasSsse3() ? Way::Shuffle16 : Way::Plain;
    if (way == Way::Shuffle32) return FindShuffle32Any(set, subject, length, from);
    if (way == Way::Shuffle16) return FindShuffle16Any(set, subject, length, from);
#endif
    return FindPlain(set, subject, length, from);
}

}  // namespace fingerprint_scan

int32_t FindFingerprinted(const FingerprintSet& set, const uint8_t* subject, int32_t length,
                          int32_t from) {
    return fingerprint_scan::FindBy(fingerprint_scan::Way::Best, set, subject, length, from);
}

}  // namespace vexora
