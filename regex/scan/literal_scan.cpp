/*
 * Finds literals in the subject by testing two bytes of each literal over a block of offsets and
 * confirming the rest only where both agree. PrepareLiteral has to fill a LiteralScan first: it
 * lowers the text when folded, ranks its bytes by how common they are in prose, and leaves the two
 * offsets, values and masks the scans read. The entry points work out which starts are possible
 * and pick the widest loop the processor has. Control then passes from the AVX2 loop to the SSE2
 * loop to the plain one, each resuming at the offset where the wider one had no full block left.
 * The only state kept between calls is the cached answer about AVX2.
 */
#include "regex/scan/literal_scan.h"

#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
// x86-64 always has SSE2, so the 16-byte loops need no run-time test; a 32-bit build with SSE2
// gets them too, but not the AVX2 ones, which are under __x86_64__ alone.
#define VEXORA_LITERAL_VECTORS 1
#endif

namespace vexora {

namespace {

// Whether the byte at `p` passes the test of a picked byte: equal to `value` once `mask`
// (0x20 for a folded letter, else 0) is ORed in.
inline bool Picked(uint8_t at, uint8_t value, uint8_t mask) {
    // For a folded 'k' (0x6B, mask 0x20) both 'K' (0x4B) and 'k' give 0x6B, and no other byte
    // does, so the test is exact for letters and not merely a filter.
    return static_cast<uint8_t>(at | mask) == value;
}

inline bool PickedAt(const LiteralScan& scan, const uint8_t* p) {
    return Picked(p[scan.rareA], scan.byteA, scan.maskA) &&
           Picked(p[scan.rareB], scan.byteB, scan.maskB);
}

// Tries the starts from `at` to `last`, both included, and gives -1 at once when `at` is already
// past `last`, as it can be after the vector loops. `last` must leave room for the whole literal,
// since neither test checks the length.
int32_t FindPlain(const LiteralScan& scan, const uint8_t* subject, int32_t at, int32_t last) {
    for (; at <= last; ++at) {
        if (PickedAt(scan, subject + at) && LiteralAt(scan, subject, at)) return at;
    }
    return -1;
}

// The mirror of FindPlain: goes down to offset 0, so the first hit is the last occurrence. A
// negative `at`, left when the vector loop has used up the subject exactly, gives -1.
int32_t FindPlainBefore(const LiteralScan& scan, const uint8_t* subject, int32_t at) {
    for (; at >= 0; --at) {
        if (PickedAt(scan, subject + at) && LiteralAt(scan, subject, at)) return at;
    }
    return -1;
}

// Whether one of the literals occurs at `at`. The picked bytes have passed the block's test
// for some literal, which leaves few offsets; the whole literal is compared only where the
// pick was not the literal itself.
inline bool SomeLiteralAt(const LiteralScan* literals, int32_t count, const uint8_t* subject,
                          int32_t length, int32_t at) {
    for (int32_t k = 0; k < count; ++k) {
        const LiteralScan& scan = literals[k];
        const int32_t n = scan.text.Count();
        // The literals differ in length, so each is checked for room here, before its bytes are
        // read. With length 20 and a literal of 6 bytes, a start of 15 is passed over because 15 >
        // 14, though a shorter literal may still fit there.
        if (at > length - n || !PickedAt(scan, subject + at)) continue;
        // A literal of one or two bytes has all its bytes among the picked ones, so PickedAt has
        // already compared it in full.
        if (n <= 2 || LiteralAt(scan, subject, at)) return true;
    }
    return false;
}

// The largest offset a block's loads reach past its first byte, less the block's width.
inline int32_t Reach(const LiteralScan* literals, int32_t count) {
    // Only rareB is looked at because PrepareLiteral leaves rareA <= rareB.
    int32_t reach = 0;
    for (int32_t k = 0; k < count; ++k) {
        if (literals[k].rareB > reach) reach = literals[k].rareB;
    }
    return reach;
}

// Runs to the end of the subject rather than to a last fitting start, as there is no single one
// for literals of several lengths; SomeLiteralAt turns down those that do not fit.
int32_t FindSetPlain(const LiteralScan* literals, int32_t count, const uint8_t* subject,
                     int32_t length, int32_t at) {
    for (; at < length; ++at) {
        if (SomeLiteralAt(literals, count, subject, length, at)) return at;
    }
    return -1;
}

#if defined(VEXORA_LITERAL_VECTORS)

// The offsets of a block whose two picked bytes pass, bit k for the start at + k. The picked
// bytes' loads start at at + rareA and at + rareB, so a block reads up to at + 15 + the larger.
inline unsigned Candidates16(const LiteralScan& scan, const uint8_t* at) {
    // The two loads are shifted by the picked offsets so that byte k of each belongs to the same
    // start, at + k. With 't' at offset 0 and 'h' at offset 1, bit 5 is set when at[5] is 't' and
    // at[6] is 'h'. The loads are unaligned because `at` may be any address.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + scan.rareA));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + scan.rareB));
    const __m128i hitA =
        _mm_cmpeq_epi8(_mm_or_si128(a, _mm_set1_epi8(static_cast<char>(scan.maskA))),
                       _mm_set1_epi8(static_cast<char>(scan.byteA)));
    const __m128i hitB =
        _mm_cmpeq_epi8(_mm_or_si128(b, _mm_set1_epi8(static_cast<char>(scan.maskB))),
                       _mm_set1_epi8(static_cast<char>(scan.byteB)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hitA, hitB)));
}

int32_t FindSse2(const LiteralScan& scan, const uint8_t* subject, int32_t at, int32_t last) {
    // All 16 starts of a block must be at most `last`, which also keeps the loads inside: the
    // highest byte read is at + 15 + rareB, and rareB is less than the literal's length. With
    // length 40 and a literal of 5 bytes, `last` is 35: blocks start at 0 and 16, and the plain
    // loop takes 32 to 35.
    for (; last - at >= 15; at += 16) {
        // Candidates are taken from the lowest bit up, and hits & (hits - 1) drops the one just
        // tried, so the first that holds is the leftmost.
        for (unsigned hits = Candidates16(scan, subject + at); hits != 0; hits &= hits - 1) {
            const int32_t start = at + __builtin_ctz(hits);
            if (LiteralAt(scan, subject, start)) return start;
        }
    }
    return FindPlain(scan, subject, at, last);
}

int32_t FindBeforeSse2(const LiteralScan& scan, const uint8_t* subject, int32_t at) {
    // Here `at` is the highest start still to try, and the block covers at - 15 to at. The highest
    // byte loaded is at + rareB, which lies within the occurrence that would start at `at`, so
    // nothing at or after the caller's `end` is read.
    for (; at >= 15; at -= 16) {
        for (unsigned hits = Candidates16(scan, subject + at - 15); hits != 0;) {
            // The highest set bit is the latest start, so it is tried first and then cleared. With
            // `at` 40 and bits 3 and 9 set, 34 is tried before 28.
            const int32_t high = 31 - __builtin_clz(hits);
            const int32_t start = at - 15 + high;
            if (LiteralAt(scan, subject, start)) return start;
            hits &= ~(1u << high);
        }
    }
    return FindPlainBefore(scan, subject, at);
}

int32_t FindSetSse2(const LiteralScan* literals, int32_t count, const uint8_t* subject,
                    int32_t length, int32_t at) {
    // The arrays are of fixed size, so `count` must not exceed kMaxScannedLiterals.
    __m128i byteA[kMaxScannedLiterals];
    __m128i maskA[kMaxScannedLiterals];
    __m128i byteB[kMaxScannedLiterals];
    __m128i maskB[kMaxScannedLiterals];
    for (int32_t k = 0; k < count; ++k) {
        byteA[k] = _mm_set1_epi8(static_cast<char>(literals[k].byteA));
        maskA[k] = _mm_set1_epi8(static_cast<char>(literals[k].maskA));
        byteB[k] = _mm_set1_epi8(static_cast<char>(literals[k].byteB));
        maskB[k] = _mm_set1_epi8(static_cast<char>(literals[k].maskB));
    }
    const int32_t reach = Reach(literals, count);
    // The farthest load ends at at + reach + 15, which this keeps below `length`. It does not
    // promise that a whole literal fits, since text may follow its second picked byte;
    // SomeLiteralAt checks that.
    for (; length - at - reach >= 16; at += 16) {
        const uint8_t* p = subject + at;
        __m128i any = _mm_setzero_si128();
        for (int32_t k = 0; k < count; ++k) {
            const __m128i a =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + literals[k].rareA));
            const __m128i b =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + literals[k].rareB));
            // The hits of all literals are merged into one mask, so a set bit says that some
            // literal may start there but not which. That is why SomeLiteralAt goes through the
            // whole set again for each candidate.
            any = _mm_or_si128(any,
                               _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, maskA[k]), byteA[k]),
                                             _mm_cmpeq_epi8(_mm_or_si128(b, maskB[k]), byteB[k])));
        }
        for (auto hits = static_cast<unsigned>(_mm_movemask_epi8(any)); hits != 0;
             hits &= hits - 1) {
            const int32_t start = at + __builtin_ctz(hits);
            if (SomeLiteralAt(literals, count, subject, length, start)) return start;
        }
    }
    return FindSetPlain(literals, count, subject, length, at);
}

#if defined(__x86_64__)

// As Candidates16 for 32 starts, reading up to at + 31 + rareB. The target attribute lets this
// function use AVX2 in a build that does not assume it, so it and its callers may run only after
// HasAvx2 has said yes.
__attribute__((target("avx2"))) inline uint32_t Candidates32(const LiteralScan& scan,
                                                             const uint8_t* at) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + scan.rareA));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + scan.rareB));
    const __m256i hitA =
        _mm256_cmpeq_epi8(_mm256_or_si256(a, _mm256_set1_epi8(static_cast<char>(scan.maskA))),
                          _mm256_set1_epi8(static_cast<char>(scan.byteA)));
    const __m256i hitB =
        _mm256_cmpeq_epi8(_mm256_or_si256(b, _mm256_set1_epi8(static_cast<char>(scan.maskB))),
                          _mm256_set1_epi8(static_cast<char>(scan.byteB)));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(hitA, hitB)));
}

__attribute__((target("avx2"))) int32_t FindAvx2(const LiteralScan& scan, const uint8_t* subject,
                                                 int32_t at, int32_t last) {
    for (; last - at >= 31; at += 32) {
        for (uint32_t hits = Candidates32(scan, subject + at); hits != 0; hits &= hits - 1) {
            const int32_t start = at + __builtin_ctz(hits);
            if (LiteralAt(scan, subject, start)) return start;
        }
    }
    // At most 31 starts are left, so the SSE2 loop takes one block at most before the plain loop
    // ends the work.
    return FindSse2(scan, subject, at, last);
}

__attribute__((target("avx2"))) int32_t FindBeforeAvx2(const LiteralScan& scan,
                                                       const uint8_t* subject, int32_t at) {
    for (; at >= 31; at -= 32) {
        for (uint32_t hits = Candidates32(scan, subject + at - 31); hits != 0;) {
            const int32_t high = 31 - __builtin_clz(hits);
            const int32_t start = at - 31 + high;
            if (LiteralAt(scan, subject, start)) return start;
            // The shifted one has to be unsigned, as `high` can be 31 here.
            hits &= ~(uint32_t{1} << high);
        }
    }
    return FindBeforeSse2(scan, subject, at);
}

__attribute__((target("avx2"))) int32_t FindSetAvx2(const LiteralScan* literals, int32_t count,
                                                    const uint8_t* subject, int32_t length,
                                                    int32_t at) {
    // Each literal's picked bytes spread over vectors once, not at every block.
    __m256i byteA[kMaxScannedLiterals];
    __m256i maskA[kMaxScannedLiterals];
    __m256i byteB[kMaxScannedLiterals];
    __m256i maskB[kMaxScannedLiterals];
    for (int32_t k = 0; k < count; ++k) {
        byteA[k] = _mm256_set1_epi8(static_cast<char>(literals[k].byteA));
        maskA[k] = _mm256_set1_epi8(static_cast<char>(literals[k].maskA));
        byteB[k] = _mm256_set1_epi8(static_cast<char>(literals[k].byteB));
        maskB[k] = _mm256_set1_epi8(static_cast<char>(literals[k].maskB));
    }
    const int32_t reach = Reach(literals, count);
    // The same bound as in FindSetSse2 for a wider block: at + reach + 31 has to lie below
    // `length`. The rest, which may still hold a 16-byte block, goes to FindSetSse2.
    for (; length - at - reach >= 32; at += 32) {
        const uint8_t* p = subject + at;
        __m256i any = _mm256_setzero_si256();
        for (int32_t k = 0; k < count; ++k) {
            const __m256i a =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + literals[k].rareA));
            const __m256i b =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + literals[k].rareB));
            any = _mm256_or_si256(
                any, _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, maskA[k]), byteA[k]),
                                      _mm256_cmpeq_epi8(_mm256_or_si256(b, maskB[k]), byteB[k])));
        }
        for (auto hits = static_cast<uint32_t>(_mm256_movemask_epi8(any)); hits != 0;
             hits &= hits - 1) {
            const int32_t start = at + __builtin_ctz(hits);
            if (SomeLiteralAt(literals, count, subject, length, start)) return start;
        }
    }
    return FindSetSse2(literals, count, subject, length, at);
}

// Asked once; the answer does not change while the program runs. The same as the set scans'
// set_scan::kWideVectors, kept here because every literal scan asks it first: reading that
// global there made literal searches measurably slower.
bool HasAvx2() {
    // A local static is set up on the first call, so the answer is right even for a scan that runs
    // while other globals are still being initialised.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

#endif  // __x86_64__
#endif  // VEXORA_LITERAL_VECTORS

}  // namespace

// PrepareLiteral only compares these numbers with each other, so their order matters and their
// exact size does not. A change here moves which bytes are tested first, and so the speed, but not
// what is found.
int32_t ByteFrequency(uint8_t c) {
    // Letters a to z, then A to Z, per 10,000 bytes of prose.
    static constexpr int16_t kLower[26] = {650, 120, 220, 340, 1000, 180, 160, 500, 550,
                                           10,  60,  320, 200, 560,  600, 140, 8,   480,
                                           510, 720, 220, 80,  180,  14,  150, 6};
    static constexpr int16_t kUpper[26] = {22, 12, 12, 8, 6, 6,  6,  16, 30, 4,  2, 6, 14,
                                           8,  6,  8,  1, 4, 16, 24, 2,  2,  12, 1, 4, 1};
    if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
    if (c >= '0' && c <= '9') return 8;
    switch (c) {
        case ' ':
            return 1700;
        case '\n':
            return 150;
        case ',':
        case '.':
            return 100;
        case '"':
        case '\'':
        case '-':
            return 20;
        case '\r':
        case ';':
        case ':':
        case '!':
        case '?':
        case '(':
        case ')':
            return 3;
        default:
            // Every byte not listed, such as a tab, an underscore or anything from 0x80 up, ranks
            // as rarest, so a literal that holds one is tested by it first.
            return 0;
    }
}

int32_t FoldedByteFrequency(uint8_t c, bool folded) {
    if (!folded || !IsAsciiLetter(c)) return ByteFrequency(c);
    const uint8_t lower = AsciiLower(c);
    // Folding makes a letter match in both cases, so the counts add up: 'q' is 8 + 1 = 9, which
    // makes it commoner than a digit at 8.
    return ByteFrequency(lower) + ByteFrequency(static_cast<uint8_t>(lower - ('a' - 'A')));
}

void PrepareLiteral(const uint8_t* text, int32_t n, bool folded, LiteralScan& scan) {
    // Emptying the text first lets the same LiteralScan be filled again for another literal.
    scan.text.Truncate(0);
    scan.folded = folded;
    for (int32_t k = 0; k < n; ++k) {
        const uint8_t c = folded ? AsciiLower(text[k]) : text[k];
        scan.text.Append(&c, 1, false);
    }
    // The rarest byte, then the rarest other one (another value where there is one; a
    // one-byte literal tests its byte twice).
    int32_t a = 0;
    // The comparison is strict, so the earliest of equally rare bytes is kept.
    for (int32_t k = 1; k < n; ++k) {
        if (FoldedByteFrequency(scan.text[k], folded) < FoldedByteFrequency(scan.text[a], folded))
            a = k;
    }
    int32_t b = -1;
    for (int32_t k = 0; k < n; ++k) {
        if (k == a) continue;
        const bool differs = scan.text[k] != scan.text[a];
        const bool bDiffers = b >= 0 && scan.text[b] != scan.text[a];
        // A byte that differs from the first pick beats one that repeats it, even when it is
        // commoner; only between two of the same kind does frequency decide. For "zzza" the first
        // pick is the 'z' at 0 and the second the 'a' at 3 (650 against 6), because a second 'z'
        // would let runs of 'z' through.
        if (b < 0 || (differs && !bDiffers) ||
            (differs == bDiffers &&
             FoldedByteFrequency(scan.text[k], folded) < FoldedByteFrequency(scan.text[b], folded)))
            b = k;
    }
    if (b < 0) b = a;
    // The picks are put in order of offset, which Reach relies on. For "the" the rarest byte is
    // 'h' (500) at 1 and the next 't' (720) at 0, so after the swap rareA is 0 and rareB is 1.
    if (b < a) {
        const int32_t t = a;
        a = b;
        b = t;
    }
    scan.rareA = a;
    scan.rareB = b;
    // The mask is for letters only. ORing 0x20 into '[' (0x5B) gives 0x7B, which would never equal
    // the literal's own '[', and its occurrences would be missed. The picked letters are already
    // lower case when folded, so they have that bit set.
    auto mask = [folded](uint8_t c) {
        return static_cast<uint8_t>(folded && IsAsciiLetter(c) ? 0x20 : 0);
    };
    scan.byteA = scan.text[a];
    scan.byteB = scan.text[b];
    scan.maskA = mask(scan.byteA);
    scan.maskB = mask(scan.byteB);
}

bool LiteralAt(const LiteralScan& scan, const uint8_t* subject, int32_t at) {
    const int32_t n = scan.text.Count();
    const uint8_t* p = subject + at;
    if (!scan.folded) return std::memcmp(p, scan.text.Data(), static_cast<size_t>(n)) == 0;
    // Only the subject's byte is lowered, since PrepareLiteral has already lowered the literal's.
    for (int32_t k = 0; k < n; ++k) {
        if (AsciiLower(p[k]) != scan.text[k]) return false;
    }
    return true;
}

int32_t literal_scan::FindByVectors(const LiteralScan& scan, const uint8_t* subject, int32_t length,
                                    int32_t from) {
    // At least 0 by the precondition on `from`. A one-byte folded literal comes this way too, with
    // both picks at offset 0.
    const int32_t last = length - scan.text.Count();  // the last offset where it fits
#if defined(VEXORA_LITERAL_VECTORS)
#if defined(__x86_64__)
    if (HasAvx2()) return FindAvx2(scan, subject, from, last);
#endif
    return FindSse2(scan, subject, from, last);
#else
    return FindPlain(scan, subject, from, last);
#endif
}

int32_t FindLiteralBefore(const LiteralScan& scan, const uint8_t* subject, int32_t end) {
    const int32_t n = scan.text.Count();
    // An empty literal is never found, and an `end` below the literal's length leaves no room for
    // it, which also keeps `at` from being negative.
    if (n == 0 || end < n) return -1;
    const int32_t at = end - n;  // the last offset whose occurrence ends by `end`
#if defined(VEXORA_LITERAL_VECTORS)
#if defined(__x86_64__)
    if (HasAvx2()) return FindBeforeAvx2(scan, subject, at);
#endif
    return FindBeforeSse2(scan, subject, at);
#else
    return FindPlainBefore(scan, subject, at);
#endif
}

int32_t FindLiteralSet(const LiteralScan* literals, int32_t count, const uint8_t* subject,
                       int32_t length, int32_t from) {
    // A `from` past the end needs no check of its own: the block loops do not run and FindSetPlain
    // gives -1.
    if (from < 0) from = 0;
#if defined(VEXORA_LITERAL_VECTORS)
#if defined(__x86_64__)
    if (HasAvx2()) return FindSetAvx2(literals, count, subject, length, from);
#endif
    return FindSetSse2(literals, count, subject, length, from);
#else
    return FindSetPlain(literals, count, subject, length, from);
#endif
}

}  // namespace vexora
