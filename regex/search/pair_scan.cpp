#include "regex/search/pair_scan.h"

#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/literal_scan.h"
#include "regex/scan/set_scan.h"

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#define VEXORA_PAIR_VECTORS 1
#endif

namespace vexora {

namespace {

// Offsets past this are not compared: a pair so far apart is no pattern anyone writes, and
// the bound keeps every sum of offsets far from overflow.
constexpr int64_t kMaxPairDistance = 4096;

// The width of an item that always consumes the same number of bytes (a literal, a one-byte
// set, an exact repetition of one), or -1.
int64_t FixedWidth(const RegexNode* node) {
    if (auto* literal = As<LiteralNode>(node))
        return literal->text.Count() > 0 && literal->rightToLeft == 0 ? literal->text.Count() : -1;
    ByteTable table;
    if (OneByteSet(node, table)) return 1;
    if (auto* exact = As<ExactRepeatNode>(node);
        exact != nullptr && OneByteSet(exact->child, table))
        return exact->count;
    return -1;
}

// Whether the path item neither consumes nor may capture: a capture marker, an anchor, \G or
// the empty node. (A look-around consumes nothing but may set a group.)
bool IsPlainZeroWidth(const RegexNode* node) {
    return IsZeroWidth(node) && As<LookAroundNode>(node) == nullptr;
}

const CaptureMarkerNode* MarkerOf(const RegexNode* node, int32_t group, bool close) {
    auto* marker = As<CaptureMarkerNode>(node);
    return marker != nullptr && marker->group == group && (marker->isClose != 0) == close ? marker
                                                                                          : nullptr;
}

// The index of the only marker of `group` (its entry or its exit) among path items
// [from, to), or -1 when there is none or more than one.
int OnlyMarker(const LeadingPath& path, int from, int to, int32_t group, bool close) {
    int found = -1;
    for (int k = from; k < to; ++k) {
        if (MarkerOf(path.items[k], group, close) == nullptr) continue;
        if (found >= 0) return -1;
        found = k;
    }
    return found;
}

// Whether the pattern has exactly the two markers of `group` (none shared by a second group
// of that number, as names may be).
bool OnlyTwoMarkers(const NodeList& nodes, int32_t group) {
    int32_t count = 0;
    for (int32_t k = 0; k < nodes.Count(); ++k) {
        auto* marker = As<CaptureMarkerNode>(nodes[k]);
        if (marker != nullptr && marker->group == group) ++count;
    }
    return count == 2;
}

// A forward back-reference to a numbered group (not group 0, which is the whole match), of the
// byte mode (the Utf8 mode's compares folded code points).
const BackReferenceNode* ForwardReference(const RegexNode* node) {
    auto* reference = As<BackReferenceNode>(node);
    return reference != nullptr && reference->rightToLeft == 0 && reference->utf8 == 0 &&
                   reference->group >= 1
               ? reference
               : nullptr;
}

inline bool PairAt(const EqualPair& pair, const uint8_t* subject, int32_t at) {
    const uint8_t a = subject[at + pair.near];
    const uint8_t b = subject[at + pair.far];
    return a == b || (pair.folded && BytesEqualFolded(a, b));
}

// The offsets from `at` up to `last` one by one.
int32_t FindPairPlain(const EqualPair& pair, const uint8_t* subject, int32_t at, int32_t last) {
    for (; at <= last; ++at) {
        if (PairAt(pair, subject, at)) return at;
    }
    return -1;
}

#if defined(VEXORA_PAIR_VECTORS)

// The starts of a block whose two bytes agree, bit k for at + k: equal, or, folded, equal once
// 0x20 is ORed into both (which every pair of letters that fold together passes, and a few
// others, which PairAt then turns down).
inline unsigned Candidates16(const EqualPair& pair, const uint8_t* at) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + pair.near));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + pair.far));
    if (pair.folded) {
        const __m128i lower = _mm_set1_epi8(0x20);
        a = _mm_or_si128(a, lower);
        b = _mm_or_si128(b, lower);
    }
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
}

int32_t FindPairSse2(const EqualPair& pair, const uint8_t* subject, int32_t at, int32_t last) {
    for (; last - at >= 15; at += 16) {
        for (unsigned hits = Candidates16(pair, subject + at); hits != 0; hits &= hits - 1) {
            const int32_t start = at + __builtin_ctz(hits);
            if (PairAt(pair, subject, start)) return start;
        }
    }
    return FindPairPlain(pair, subject, at, last);
}

__attribute__((target("avx2"))) inline uint32_t Candidates32(const EqualPair& pair,
                                                             const uint8_t* at) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + pair.near));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + pair.far));
    if (pair.folded) {
        const __m256i lower = _mm256_set1_epi8(0x20);
        a = _mm256_or_si256(a, lower);
        b = _mm256_or_si256(b, lower);
    }
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b)));
}

__attribute__((target("avx2"))) int32_t FindPairAvx2(const EqualPair& pair, const uint8_t* subject,
                                                     int32_t at, int32_t last) {
    for (; last - at >= 31; at += 32) {
        for (uint32_t hits = Candidates32(pair, subject + at); hits != 0; hits &= hits - 1) {
            const int32_t start = at + __builtin_ctz(hits);
            if (PairAt(pair, subject, start)) return start;
        }
    }
    return FindPairSse2(pair, subject, at, last);
}

#endif

}  // namespace

// [zero-width] ... Open(g) items of fixed width Close(g) items of fixed width ... \g, with
// only items of fixed width and plain zero-width ones from the start to the reference.
bool ReadEqualPair(const LeadingPath& path, const NodeList& nodes, EqualPair& pair) {
    int64_t offsets[LeadingPath::kMaxItems];  // the offset each item starts at
    int64_t offset = 0;
    for (int k = 0; k < path.count && offset <= kMaxPairDistance; ++k) {
        const RegexNode* item = path.items[k];
        offsets[k] = offset;
        if (IsPlainZeroWidth(item)) continue;
        if (const BackReferenceNode* reference = ForwardReference(item)) {
            const int32_t group = reference->group;
            const int open = OnlyMarker(path, 0, k, group, false);
            const int close = OnlyMarker(path, 0, k, group, true);
            if (open < 0 || close < open || offsets[close] <= offsets[open] ||
                !OnlyTwoMarkers(nodes, group))
                return false;
            pair.near = static_cast<int32_t>(offsets[open]);
            pair.far = static_cast<int32_t>(offset);
            pair.folded = reference->ignoreCase != 0;
            return true;
        }
        const int64_t width = FixedWidth(item);
        if (width < 0) return false;
        offset += width;
    }
    return false;
}

// [zero-width] Open(g) [zero-width] R{least,most} [zero-width] Close(g) [zero-width] literal
// [zero-width] \g, where the literal's first byte (either case of it when it folds) is no
// member of R.
bool ReadRunPair(const LeadingPath& path, const NodeList& nodes, RunPair& pair) {
    int k = 0;
    while (k < path.count && IsPlainZeroWidth(path.items[k])) ++k;
    const int run = k;
    int64_t least = 0;
    int64_t most = 0;
    if (run >= path.count || !RepeatOverSet(path.items[run], pair.run, &least, &most) || least < 1)
        return false;
    for (k = run + 1; k < path.count && IsPlainZeroWidth(path.items[k]);) ++k;
    const int text = k;
    auto* literal = text < path.count ? As<LiteralNode>(path.items[text]) : nullptr;
    if (literal == nullptr || literal->rightToLeft != 0 || literal->text.Count() == 0) return false;
    for (k = text + 1; k < path.count && IsPlainZeroWidth(path.items[k]);) ++k;
    const BackReferenceNode* reference = k < path.count ? ForwardReference(path.items[k]) : nullptr;
    if (reference == nullptr) return false;
    const int32_t group = reference->group;
    // The group opens before the run, closes between it and the literal, and nowhere else.
    if (OnlyMarker(path, 0, run, group, false) < 0 || OnlyMarker(path, run, k, group, false) >= 0 ||
        OnlyMarker(path, run + 1, text, group, true) < 0 ||
        OnlyMarker(path, 0, run, group, true) >= 0 || OnlyMarker(path, text, k, group, true) >= 0 ||
        !OnlyTwoMarkers(nodes, group))
        return false;
    ByteTable first;
    AddByte(first, literal->text[0], literal->ignoreCase != 0);
    for (int w = 0; w < 4; ++w) {
        if ((first.bits[w] & pair.run.bits[w]) != 0) return false;
    }
    pair.least = least < INT32_MAX ? static_cast<int32_t>(least) : INT32_MAX;
    pair.most = most;
    PrepareLiteral(literal->text.Data(), literal->text.Count(), literal->ignoreCase != 0,
                   pair.literal);
    pair.folded = reference->ignoreCase != 0;
    return true;
}

int32_t FindEqualPair(const EqualPair& pair, const uint8_t* subject, int32_t length, int32_t from) {
    const int32_t last = length - 1 - pair.far;  // the last start whose far byte is there
    if (from > last) return length + 1;
#if defined(VEXORA_PAIR_VECTORS)
    const int32_t at = set_scan::kWideVectors ? FindPairAvx2(pair, subject, from, last)
                                              : FindPairSse2(pair, subject, from, last);
#else
    const int32_t at = FindPairPlain(pair, subject, from, last);
#endif
    return at < 0 ? length + 1 : at;
}

// A match from `from` on has the literal's first occurrence at or after from + least right
// after its run (the run cannot go past the literal's first byte, and an earlier occurrence
// lies too close to every such start), so the candidates for that occurrence are the starts of
// its run within the repetition's bounds; when none has the byte after the literal, no start
// up to the occurrence can match.
int32_t FindRunPair(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t from) {
    const int32_t n = pair.literal.text.Count();
    for (;;) {
        const int64_t earliest = static_cast<int64_t>(from) + pair.least;
        if (earliest > length - n) return length + 1;
        const int32_t at =
            FindLiteral(pair.literal, subject, length, static_cast<int32_t>(earliest));
        if (at < 0) return length + 1;
        const int32_t after = at + n;  // where the reference begins
        if (after < length) {
            const int64_t reach = at - pair.most;
            const int32_t low = reach > from ? static_cast<int32_t>(reach) : from;
            int32_t start = at;
            while (start > low && pair.run.Has(subject[start - 1])) --start;
            const uint8_t repeated = subject[after];
            for (const int32_t last = at - pair.least; start <= last; ++start) {
                const uint8_t c = subject[start];
                if (c == repeated || (pair.folded && BytesEqualFolded(c, repeated))) return start;
            }
        }
        from = at + 1;
    }
}

}  // namespace vexora
