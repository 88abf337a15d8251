#include "regex/search/pair_scan.h"

#include <cstring>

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

// A forward back-reference to a numbered group (not group 0, which is the whole match).
const BackReferenceNode* ForwardReference(const RegexNode* node) {
    auto* reference = As<BackReferenceNode>(node);
    return reference != nullptr && reference->rightToLeft == 0 && reference->group >= 1 ? reference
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

// A gap of a RunPair after the group: a repetition over a set, or a lone set (a one-byte
// literal too) taken once or an exact number of times.
bool ReadGap(const RegexNode* item, ByteTable& gap, int64_t* least, int64_t* most) {
    if (RepeatOverSet(item, gap, least, most)) return true;
    if (auto* exact = As<ExactRepeatNode>(item);
        exact != nullptr && OneByteSet(exact->child, gap)) {
        *least = *most = exact->count;
        return true;
    }
    if (!OneByteSet(item, gap)) return false;
    *least = *most = 1;
    return true;
}

// The set with the other case of each ASCII letter in it added.
ByteTable FoldedSet(const ByteTable& set) {
    ByteTable folded = set;
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (set.Has(static_cast<uint8_t>(c)) || set.Has(static_cast<uint8_t>(c + 32))) {
            folded.Add(static_cast<uint8_t>(c));
            folded.Add(static_cast<uint8_t>(c + 32));
        }
    }
    return folded;
}

bool Disjoint(const ByteTable& a, const ByteTable& b) {
    for (int w = 0; w < 4; ++w) {
        if ((a.bits[w] & b.bits[w]) != 0) return false;
    }
    return true;
}

int32_t ClampToInt32(int64_t n) {
    return n < INT32_MAX ? static_cast<int32_t>(n) : INT32_MAX;
}

// The group's body, the consuming items between its markers: one repetition over a set of at
// least one byte, or items of fixed width (at least one byte in all).
bool ReadGroupBody(const LeadingPath& path, int open, int close, RunPair& pair) {
    const RegexNode* body[LeadingPath::kMaxItems];
    int count = 0;
    for (int k = open + 1; k < close; ++k) {
        if (!IsPlainZeroWidth(path.items[k])) body[count++] = path.items[k];
    }
    int64_t least = 0;
    int64_t most = 0;
    if (count == 1 && RepeatOverSet(body[0], pair.run, &least, &most)) {
        pair.least = ClampToInt32(least);
        pair.most = most;
        pair.width = 0;
        return least >= 1;
    }
    FixedPrefix fixed;
    for (int k = 0; k < count; ++k) {
        if (!AppendFixed(body[k], fixed) || fixed.full) return false;
    }
    if (fixed.count == 0) return false;
    pair.run = fixed.sets[0];
    pair.width = fixed.count;
    pair.least = fixed.count;
    pair.most = fixed.count;
    return true;
}

// The separator, the one consuming item between the group's exit and the reference: a gap
// over a set, or a literal after a repetition (its first byte, in either case when it folds,
// not in the repetition's set). The gap holds no byte the reference may begin with, and after
// a repetition at least one byte; after a group of fixed width it varies in length (else the
// distance is fixed, which EqualPair serves). A one-byte literal that the reference cannot
// begin with is such a gap.
bool ReadSeparator(const LeadingPath& path, int close, int reference, RunPair& pair) {
    const RegexNode* separator = nullptr;
    for (int k = close + 1; k < reference; ++k) {
        if (IsPlainZeroWidth(path.items[k])) continue;
        if (separator != nullptr) return false;
        separator = path.items[k];
    }
    if (separator == nullptr) return false;
    PrepareScan(pair.run, pair.runScan);
    auto* literal = As<LiteralNode>(separator);
    // A literal of one byte after a run is a gap of that byte taken once, where the reference
    // cannot begin with it either; the scan for gaps goes 64 bytes at a time.
    const bool oneByte = literal != nullptr && literal->text.Count() == 1 && pair.width == 0;
    if (literal != nullptr && !oneByte) {
        if (literal->rightToLeft != 0 || literal->text.Count() == 0 || pair.width > 0) return false;
        ByteTable first;
        AddByte(first, literal->text[0], literal->ignoreCase != 0);
        if (!Disjoint(first, pair.run)) return false;
        PrepareLiteral(literal->text.Data(), literal->text.Count(), literal->ignoreCase != 0,
                       pair.literal);
        return true;
    }
    int64_t least = 0;
    int64_t most = 0;
    if (!ReadGap(separator, pair.gap, &least, &most)) return false;
    if (!Disjoint(pair.gap, pair.folded ? FoldedSet(pair.run) : pair.run)) {
        if (!oneByte || !Disjoint(pair.gap, pair.run)) return false;
        pair.gap = ByteTable{};
        PrepareLiteral(literal->text.Data(), 1, literal->ignoreCase != 0, pair.literal);
        return true;
    }
    if (pair.width == 0 ? least < 1 : least == most) return false;
    pair.gapped = true;
    pair.gapLeast = ClampToInt32(least);
    pair.gapMost = most;
    PrepareScan(pair.gap, pair.gapScan);
    return true;
}

// Whether the pattern is the pair and nothing else: anchors in front, as many as the start
// filter checks at each candidate, then the group, the separator and the reference, with no
// other zero-width item (so no other group). A group of fixed width is no longer than the
// offsets whose bytes the filter checks.
bool Decides(const LeadingPath& path, int open, int close, int reference, const RunPair& pair) {
    if (!path.complete || reference != path.count - 1 || open > StartFilter::kMaxAnchors ||
        pair.width > FixedPrefix::kMaxOffsets)
        return false;
    for (int k = 0; k < open; ++k) {
        if (As<AnchorNode>(path.items[k]) == nullptr) return false;
    }
    for (int k = open + 1; k < reference; ++k) {
        if (k != close && IsZeroWidth(path.items[k])) return false;
    }
    return true;
}

// Whether a \b stands among the items before the group opens.
bool BoundaryInFront(const LeadingPath& path, int open) {
    for (int k = 0; k < open; ++k) {
        auto* anchor = As<AnchorNode>(path.items[k]);
        if (anchor != nullptr && anchor->kind == AnchorKind::WordBoundary && anchor->positive)
            return true;
    }
    return false;
}

bool OnlyWordBytes(const ByteTable& set) {
    for (int c = 0; c < 256; ++c) {
        if (set.Has(static_cast<uint8_t>(c)) && !IsWordByte(static_cast<uint8_t>(c))) return false;
    }
    return true;
}

// [plain zero-width] Open(g) body Close(g) separator \g, with only plain zero-width items
// besides (see ReadGroupBody and ReadSeparator).
bool ReadRunPair(const LeadingPath& path, const NodeList& nodes, RunPair& pair) {
    int reference = 0;
    while (reference < path.count && ForwardReference(path.items[reference]) == nullptr) {
        if (As<LookAroundNode>(path.items[reference]) != nullptr) return false;  // may capture
        ++reference;
    }
    if (reference == path.count) return false;
    const BackReferenceNode* node = ForwardReference(path.items[reference]);
    const int32_t group = node->group;
    const int open = OnlyMarker(path, 0, reference, group, false);
    const int close = OnlyMarker(path, 0, reference, group, true);
    if (open < 0 || close < open || !OnlyTwoMarkers(nodes, group)) return false;
    for (int k = 0; k < open; ++k) {
        if (!IsPlainZeroWidth(path.items[k])) return false;
    }
    pair = RunPair{};
    pair.folded = node->ignoreCase != 0;
    if (!ReadGroupBody(path, open, close, pair) || !ReadSeparator(path, close, reference, pair))
        return false;
    pair.decides = Decides(path, open, close, reference, pair);
    pair.group = group;
    pair.wordStart = pair.width == 0 && BoundaryInFront(path, open) && OnlyWordBytes(pair.run);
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

namespace {

// Whether the n bytes at `again` repeat those at `text` (folded alike). Most texts are a
// word or shorter, compared here rather than by a call.
inline bool Repeats(const uint8_t* text, const uint8_t* again, int32_t n, bool folded) {
    if (!folded && n > 16) return std::memcmp(text, again, static_cast<size_t>(n)) == 0;
    for (int32_t k = 0; k < n; ++k) {
        if (text[k] != again[k] && (!folded || !BytesEqualFolded(text[k], again[k]))) return false;
    }
    return true;
}

// Whether the start's text up to `end` occurs at `again` (which lies in the subject).
inline bool RepeatsAt(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t start,
                      int32_t end, int32_t again) {
    const int32_t n = end - start;
    return n <= length - again && Repeats(subject + start, subject + again, n, pair.folded);
}

// The first start from `start` up to `last` whose text up to `end` the subject repeats at
// `again`, or -1. The starts whose byte is the one at `again` are found 16 at a time: equal,
// or, folded, equal once 0x20 is ORed into both (which RepeatsAt then checks).
int32_t FirstRepeated(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t start,
                      int32_t last, int32_t end, int32_t again) {
    if (again >= length) return -1;
    const uint8_t repeated = subject[again];
#if defined(__SSE2__)
    const uint8_t mask = pair.folded ? 0x20 : 0;
    const __m128i lower = _mm_set1_epi8(static_cast<char>(mask));
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(repeated | mask));
    for (; start <= last && length - start >= 16; start += 16) {
        const __m128i bytes =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(subject + start)), lower);
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        if (last - start < 15) hits &= (2u << (last - start)) - 1;
        for (; hits != 0; hits &= hits - 1) {
            const int32_t at = start + __builtin_ctz(hits);
            if (RepeatsAt(pair, subject, length, at, end, again)) return at;
        }
    }
#endif
    for (; start <= last; ++start) {
        const uint8_t c = subject[start];
        if ((c == repeated || (pair.folded && BytesEqualFolded(c, repeated))) &&
            RepeatsAt(pair, subject, length, start, end, again))
            return start;
    }
    return -1;
}

// The starts of the run that ends at `end`, from `from` on and within the repetition's
// bounds: the first is returned, and `last` is set to the last (below the first when none).
inline int32_t RunStarts(const RunPair& pair, const uint8_t* subject, int32_t from, int32_t end,
                         int32_t* last) {
    const int64_t reach = end - pair.most;
    const int32_t low = reach > from ? static_cast<int32_t>(reach) : from;
    int32_t start = end;
    while (start > low && pair.run.Has(subject[start - 1])) --start;
    *last = end - pair.least;
    return start;
}

// The last start worth a try of those from `start` up to `last` in one run: with a \b in
// front of a run of word bytes, only `start` when a word begins there (a later one follows a
// word byte, and so does `start` when the run goes on before it), else `last`.
inline int32_t WordStartLast(const RunPair& pair, const uint8_t* subject, int32_t start,
                             int32_t last) {
    if (!pair.wordStart) return last;
    if (start > 0 && IsWordByte(subject[start - 1])) return start - 1;
    return start < last ? start : last;
}

// How many bytes of the gap from `at` on, counting one past its most at most.
inline int32_t GapAt(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t at) {
    const int64_t room = length - at;
    return CountRun(pair.gapScan, subject, length, at,
                    static_cast<int32_t>(pair.gapMost < room ? pair.gapMost + 1 : room));
}

// A repetition, then a literal. A match from `from` on has the literal's first occurrence at
// or after from + least right after its run (the run cannot go past the literal's first byte,
// and an earlier occurrence lies too close to every such start), so the candidates for that
// occurrence are the starts of its run within the repetition's bounds; when none has its text
// repeated after the literal, no start up to the occurrence can match.
int32_t FindRunThenLiteral(const RunPair& pair, const uint8_t* subject, int32_t length,
                           int32_t from) {
    const int32_t n = pair.literal.text.Count();
    for (;;) {
        const int64_t earliest = static_cast<int64_t>(from) + pair.least;
        if (earliest > length - n) return length + 1;
        const int32_t at =
            FindLiteral(pair.literal, subject, length, static_cast<int32_t>(earliest));
        if (at < 0) return length + 1;
        int32_t last = 0;
        const int32_t start = RunStarts(pair, subject, from, at, &last);
        last = WordStartLast(pair, subject, start, last);
        const int32_t found = FirstRepeated(pair, subject, length, start, last, at, at + n);
        if (found >= 0) return found;
        from = at + 1;
    }
}

// The candidates for the run that ends at `end` before a gap: its starts within the
// repetition's bounds from `start` on, when the gap of `gap` bytes is within its own; the
// first whose text repeats after the gap, or -1.
inline int32_t AtRunEnd(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t start,
                        int32_t end, int32_t gap) {
    const int64_t reach = end - pair.most;
    if (start < reach) start = static_cast<int32_t>(reach);
    const int32_t last = WordStartLast(pair, subject, start, end - pair.least);
    if (start > last || gap < pair.gapLeast || gap > pair.gapMost) return -1;
    return FirstRepeated(pair, subject, length, start, last, end, end + gap);
}

#if defined(__SSE2__)

// The members of the 64 bytes from `at` on, bit k for byte k, for a set of 2, 4 or 8 lanes.
inline uint64_t Members64(const SetScan& scan, const uint8_t* at) {
    switch (scan.lanes) {
        case 2:
            return set_scan::WideMembers<2>(scan, at);
        case 4:
            return set_scan::WideMembers<4>(scan, at);
        default:
            return set_scan::WideMembers<8>(scan, at);
    }
}

// FindRunThenGap 64 bytes at a time, while 64 remain: the masks of the run's bytes and the
// gap's give the ends of runs (gap bytes after run bytes), the starts of runs (run bytes after
// others) and the ends of gaps at once. `carry` and `runFrom` say whether the bytes before the
// block end a run that began at or after `from`, and where that run began. Gives the first
// candidate, or -1 with `from` moved to where the rest must be scanned from.
int32_t FindRunThenGapBlocks(const RunPair& pair, const uint8_t* subject, int32_t length,
                             int32_t& from) {
    int32_t at = from;
    uint64_t carry = 0;  // the byte before `from` counts as no run byte
    int32_t runFrom = from;
    for (; length - at >= 64; at += 64) {
        const uint64_t run = Members64(pair.runScan, subject + at);
        const uint64_t gap = Members64(pair.gapScan, subject + at);
        const uint64_t afterRun = run << 1 | carry;
        const uint64_t starts = run & ~afterRun;
        for (uint64_t ends = gap & afterRun; ends != 0; ends &= ends - 1) {
            const int e = __builtin_ctzll(ends);
            const uint64_t before = starts & ((uint64_t{1} << e) - 1);
            const int32_t start = before != 0 ? at + 63 - __builtin_clzll(before) : runFrom;
            const uint64_t rest = ~gap >> e;
            const int32_t end = at + e;
            const int32_t gapLength =
                rest != 0 ? __builtin_ctzll(rest) : GapAt(pair, subject, length, end);
            const int32_t found = AtRunEnd(pair, subject, length, start, end, gapLength);
            if (found >= 0) return found;
        }
        if (starts != 0) runFrom = at + 63 - __builtin_clzll(starts);
        carry = run >> 63;
    }
    from = carry != 0 ? runFrom : at;
    return -1;
}

#endif

// A repetition, then a gap. As with a literal, the run of a match from `from` on ends at the
// first gap byte at or after from + least; the gap then runs on as far as its bytes do, since
// the reference begins with none of them, and must be within its bounds.
int32_t FindRunThenGap(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t from) {
#if defined(__SSE2__)
    if (pair.runScan.lanes != 0 && pair.gapScan.lanes != 0) {
        const int32_t found = FindRunThenGapBlocks(pair, subject, length, from);
        if (found >= 0) return found;
    }
#endif
    for (;;) {
        const int64_t earliest = static_cast<int64_t>(from) + pair.least;
        if (earliest >= length) return length + 1;
        const int32_t end =
            FindMemberFar(pair.gapScan, subject, length, static_cast<int32_t>(earliest));
        if (end >= length) return length + 1;
        int32_t last = 0;
        const int32_t start = RunStarts(pair, subject, from, end, &last);
        const int32_t found =
            AtRunEnd(pair, subject, length, start, end, GapAt(pair, subject, length, end));
        if (found >= 0) return found;
        from = end + 1;
    }
}

#if defined(__SSE2__)

// The members of the 16 bytes from `at` on, bit k for byte k, for a set of 2, 4 or 8 lanes.
inline unsigned Members16(const SetScan& scan, const uint8_t* at) {
    const __m128i block = set_scan::Load(at);
    switch (scan.lanes) {
        case 2:
            return set_scan::Members<2>(scan, block);
        case 4:
            return set_scan::Members<4>(scan, block);
        default:
            return set_scan::Members<8>(scan, block);
    }
}

#endif

// GapAt for a short gap, as between quotes: 16 bytes at a time up to its most, where they lie
// in the subject.
inline int32_t ShortGapAt(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t at) {
#if defined(__SSE2__)
    if (pair.gapScan.lanes != 0) {
        int32_t k = 0;
        for (; k <= pair.gapMost && length - at - k >= 16; k += 16) {
            const unsigned others = ~Members16(pair.gapScan, subject + at + k) & 0xFFFFu;
            if (others != 0) return k + __builtin_ctz(others);
        }
        if (k > pair.gapMost) return k;
        return k + GapAt(pair, subject, length, at + k);
    }
#endif
    return GapAt(pair, subject, length, at);
}

// A group of fixed width, then a gap: each start whose byte may begin the group fixes where
// the gap ends.
int32_t FindFixedThenGap(const RunPair& pair, const uint8_t* subject, int32_t length,
                         int32_t from) {
    for (;; ++from) {
        from = FindMemberFar(pair.runScan, subject, length, from);
        const int64_t end = static_cast<int64_t>(from) + pair.width;
        if (end > length) return length + 1;
        const auto at = static_cast<int32_t>(end);
        const int32_t gap = ShortGapAt(pair, subject, length, at);
        if (gap < pair.gapLeast || gap > pair.gapMost) continue;
        const int32_t again = at + gap;
        if (again <= length - pair.width &&
            Repeats(subject + from, subject + again, pair.width, pair.folded))
            return from;
    }
}

}  // namespace

void RunPairMatch(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t start,
                  int32_t* groupEnd, int32_t* end) {
    const int32_t at = pair.width > 0
                           ? start + pair.width
                           : start + CountRun(pair.runScan, subject, length, start, length - start);
    *groupEnd = at;
    const int32_t again =
        at + (pair.gapped ? ShortGapAt(pair, subject, length, at) : pair.literal.text.Count());
    *end = again + (at - start);
}

int32_t FindRunPair(const RunPair& pair, const uint8_t* subject, int32_t length, int32_t from) {
    if (pair.width > 0) return FindFixedThenGap(pair, subject, length, from);
    if (pair.gapped) return FindRunThenGap(pair, subject, length, from);
    return FindRunThenLiteral(pair, subject, length, from);
}

}  // namespace vexora
