#include "regex/nodes/text_nodes.h"

#include <cstring>
#include <utility>

#include "regex/base/utf8.h"
#include "regex/scan/set_scan.h"

namespace vexora {

namespace {

bool EqualBytes(const uint8_t* a, const uint8_t* b, int32_t n, bool ignoreCase) {
    if (!ignoreCase) return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
    for (int32_t k = 0; k < n; ++k) {
        if (!BytesEqualFolded(a[k], b[k])) return false;
    }
    return true;
}

// A class consumes its next byte when the byte is in it; it has one way only.
template <typename ByteClass>
int32_t MatchClassByte(const ByteClass& node, MatchContext& context) {
    const int32_t at = node.rightToLeft ? context.position - 1 : context.position;
    // The bounds tests come first so that the subject is not read past either end.
    if (at < 0 || at >= context.length || !node.Contains(context.subject[at])) return 0;
    context.position += node.rightToLeft ? -1 : 1;
    return 1;
}

// Whether the units of subject[from, from + n) equal those at `at` going forward (or those
// ending at `at` going backwards) by their simple case folding; an invalid unit equals only the
// same byte. Gives where the compared text ends in the subject, or -1.
int32_t MatchFoldedText(const uint8_t* subject, int32_t length, int32_t from, int32_t n, int32_t at,
                        bool backwards) {
    const int32_t end = from + n;
    if (!backwards) {
        for (int32_t i = from; i < end;) {
            if (at >= length) return -1;
            int32_t a = 0;
            int32_t b = 0;
            const char32_t x = utf8::Decode(subject, end, i, &a);
            const char32_t y = utf8::Decode(subject, length, at, &b);
            if (x == utf8::kInvalid || y == utf8::kInvalid) {
                if (x != y || subject[i] != subject[at]) return -1;
            } else if (FoldCase(x) != FoldCase(y)) {
                return -1;
            }
            i += a;
            at += b;
        }
        return at;
    }
    for (int32_t i = end; i > from;) {
        if (at <= 0) return -1;
        int32_t si = 0;
        int32_t sa = 0;
        char32_t x = utf8::DecodeBefore(subject, length, i, &si);
        if (si < from) {
            si = i - 1;
            x = utf8::kInvalid;
        }
        const char32_t y = utf8::DecodeBefore(subject, length, at, &sa);
        if (x == utf8::kInvalid || y == utf8::kInvalid) {
            if (x != y || subject[i - 1] != subject[at - 1]) return -1;
        } else if (FoldCase(x) != FoldCase(y)) {
            return -1;
        }
        i = si;
        at = sa;
    }
    return at;
}

// Where a back-reference's text subject[lo, lo + n) ends when it matches at `before` in the
// Utf8 mode, or -1: the end must be a unit boundary, so that no valid sequence is split.
int32_t Utf8ReferenceEnd(const uint8_t* subject, int32_t length, int32_t lo, int32_t n,
                         int32_t before, bool backwards, bool ignoreCase) {
    int32_t end = -1;
    const auto size = static_cast<size_t>(n);
    if (ignoreCase)
        end = MatchFoldedText(subject, length, lo, n, before, backwards);
    else if (!backwards)
        end = before <= length - n && std::memcmp(subject + before, subject + lo, size) == 0
                  ? before + n
                  : -1;
    else
        end = before >= n && std::memcmp(subject + before - n, subject + lo, size) == 0 ? before - n
                                                                                        : -1;
    return end >= 0 && utf8::IsBoundary(subject, length, end) ? end : -1;
}

// The set scans test up to four byte ranges at their full speed and eight at half of it. A
// set of first bytes may hold more bytes than can begin a match, so where it has more than
// four ranges the gaps of one or two bytes are filled, narrowest first: \w's first bytes,
// [0-9], [A-Z], '_', [a-z] and the lead bytes, then scan as fast as the byte mode's \w (the
// one byte filled, '`', begins no match and is rare in text).
void FillNarrowGaps(ByteTable& table) {
    constexpr int kFastRanges = 4;
    constexpr int kWidestGap = 2;
    for (;;) {
        int ranges = 0;
        int bestGap = kWidestGap + 1;
        int bestAt = -1;
        for (int c = 0; c < 256;) {
            if (!table.Has(static_cast<uint8_t>(c))) {
                ++c;
                continue;
            }
            ++ranges;
            while (c < 256 && table.Has(static_cast<uint8_t>(c))) ++c;
            int gap = 0;
            while (c + gap < 256 && !table.Has(static_cast<uint8_t>(c + gap))) ++gap;
            if (c + gap < 256 && gap < bestGap) {
                bestGap = gap;
                bestAt = c;
            }
        }
        if (ranges <= kFastRanges || bestAt < 0) return;
        for (int k = 0; k < bestGap; ++k) table.Add(static_cast<uint8_t>(bestAt + k));
    }
}

// Valid only after a successful MatchClassByte, since it moves the position without any test.
template <typename ByteClass>
int32_t UndoClassByte(const ByteClass& node, MatchContext& context) {
    context.position -= node.rightToLeft ? -1 : 1;
    return 0;
}

}  // namespace

int32_t LiteralNode::Match(MatchContext& context) const {
    const int32_t n = text.Count();
    if (!rightToLeft) {
        // Subtracting from the length avoids an overflow in position + n; a literal longer than
        // the subject gives a negative limit and fails.
        if (context.position > context.length - n) return 0;
        if (!EqualBytes(context.subject + context.position, text.Data(), n, ignoreCase)) return 0;
        context.position += n;
    } else {
        if (context.position < n || context.position > context.length) return 0;
        if (!EqualBytes(context.subject + context.position - n, text.Data(), n, ignoreCase))
            return 0;
        context.position -= n;
    }
    return 1;
}

int32_t LiteralNode::MatchNext(MatchContext& context) const {
    context.position += rightToLeft ? text.Count() : -text.Count();
    return 0;
}

// Marks each member once, so that sealing a set written with many members (a bracket left
// open over a long pattern, say) takes time in proportion to what was written.
void CharSetNode::Seal() {
    uint64_t members[4] = {};
    auto mark = [&members](int c) { members[c >> 6] |= uint64_t{1} << (c & 63); };
    for (int32_t k = 0; k + 1 < ranges.Count(); k += 2) {
        // Ends compare as signed bytes, so 0x80..0xFF order below 0x00.
        const int low = static_cast<int8_t>(ranges[k]);
        const int high = static_cast<int8_t>(ranges[k + 1]);
        for (int value = low; value <= high; ++value) mark(static_cast<uint8_t>(value));
    }
    for (int32_t k = 0; k < singles.Count(); ++k) mark(singles[k]);
    for (int32_t k = 0; k < classes.Count(); ++k) {
        const auto* set = As<CharSetNode>(classes[k]);
        const auto* posix = As<PosixClassNode>(classes[k]);
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<uint8_t>(c);
            if ((set != nullptr && set->Contains(byte)) ||
                (posix != nullptr && posix->Contains(byte)))
                mark(c);
        }
    }
    for (int word = 0; word < 4; ++word) table[word] = positive ? members[word] : ~members[word];
}

int32_t CharSetNode::Match(MatchContext& context) const {
    return MatchClassByte(*this, context);
}

int32_t CharSetNode::MatchNext(MatchContext& context) const {
    return UndoClassByte(*this, context);
}

void CodePointSetNode::Seal(CodePointRanges members, bool matchesInvalid) {
    NormalizeRanges(members);
    ranges = std::move(members);
    invalidMember = matchesInvalid ? 1 : 0;
    ascii[0] = ascii[1] = 0;
    firstBytes = ByteTable{};
    // The lead byte grows with the code point, so a range's lead bytes are those between the
    // leads of its ends.
    auto lead = [](char32_t c) {
        uint8_t bytes[4];
        utf8::Encode(c, bytes);
        return bytes[0];
    };
    for (const CodePointRange& range : ranges) {
        for (char32_t c = range.low; c <= range.high && c < 0x80; ++c) {
            ascii[c >> 6] |= uint64_t{1} << (c & 63);
            firstBytes.Add(static_cast<uint8_t>(c));
        }
        if (range.high < 0x80) continue;
        const uint8_t first = lead(range.low < 0x80 ? 0x80 : range.low);
        for (int b = first; b <= lead(range.high); ++b) firstBytes.Add(static_cast<uint8_t>(b));
    }
    if (invalidMember) {
        for (int b = 0x80; b < 0x100; ++b) firstBytes.Add(static_cast<uint8_t>(b));
    }
    FillNarrowGaps(firstBytes);
}

int32_t CodePointSetNode::Match(MatchContext& context) const {
    const int32_t at = context.position;
    int32_t n = 1;
    if (!rightToLeft) {
        if (at < 0 || at >= context.length) return 0;
        const uint8_t b = context.subject[at];
        if (b < 0x80 ? !Contains(b)
                     : !Contains(utf8::Decode(context.subject, context.length, at, &n)))
            return 0;
        context.position = at + n;
    } else {
        if (at <= 0 || at > context.length) return 0;
        const uint8_t b = context.subject[at - 1];
        int32_t start = at - 1;
        if (b >= 0x80 && !Contains(utf8::DecodeBefore(context.subject, context.length, at, &start)))
            return 0;
        if (b < 0x80 && !Contains(b)) return 0;
        n = at - start;
        context.position = start;
    }
    context.backtrackStack.Push(n);
    return 1;
}

int32_t CodePointSetNode::MatchNext(MatchContext& context) const {
    const int32_t n = context.backtrackStack.Pop(0);
    context.position += rightToLeft ? n : -n;
    return 0;
}

int32_t FoldedLiteralNode::Match(MatchContext& context) const {
    const uint8_t* subject = context.subject;
    const int32_t length = context.length;
    int32_t at = context.position;
    if (at < 0 || at > length) return 0;
    const int32_t count = folded.Count();
    for (int32_t k = 0; k < count; ++k) {
        const char32_t want = folded[rightToLeft ? count - 1 - k : k];
        char32_t c = 0;
        if (!rightToLeft) {
            if (at >= length) return 0;
            int32_t n = 0;
            c = utf8::Decode(subject, length, at, &n);
            at += n;
        } else {
            if (at <= 0) return 0;
            c = utf8::DecodeBefore(subject, length, at, &at);
        }
        if (c == utf8::kInvalid || FoldCase(c) != want) return 0;
    }
    context.backtrackStack.Push(context.position);
    context.position = at;
    return 1;
}

int32_t FoldedLiteralNode::MatchNext(MatchContext& context) const {
    context.position = context.backtrackStack.Pop(0);
    return 0;
}

int32_t PosixClassNode::Match(MatchContext& context) const {
    return MatchClassByte(*this, context);
}

int32_t PosixClassNode::MatchNext(MatchContext& context) const {
    return UndoClassByte(*this, context);
}

int32_t BackReferenceNode::Match(MatchContext& context) const {
    if (group < 0 || group >= context.groupIndex.Count()) return 0;
    const int32_t i = context.groupIndex[group];
    if (i < 0 || i + 2 >= context.captureStack.Count()) return 0;
    const int32_t a = context.captureStack[i + 1];
    int32_t b = context.captureStack[i + 2];
    if (b == -1) b = context.position;
    const int32_t lo = a < b ? a : b;
    const int32_t n = (a < b ? b : a) - lo;
    const int32_t before = context.position;
    if (utf8) {
        const int32_t end = Utf8ReferenceEnd(context.subject, context.length, lo, n, before,
                                             rightToLeft != 0, ignoreCase != 0);
        if (end < 0) return 0;
        context.position = end;
        context.backtrackStack.Push(before);
        return 1;
    }
    if (!rightToLeft) {
        if (context.position > context.length - n) return 0;
        if (!EqualBytes(context.subject + context.position, context.subject + lo, n, ignoreCase))
            return 0;
        context.position += n;
    } else {
        if (context.position < n) return 0;
        if (!EqualBytes(context.subject + context.position - n, context.subject + lo, n,
                        ignoreCase))
            return 0;
        context.position -= n;
    }
    context.backtrackStack.Push(before);
    return 1;
}

int32_t BackReferenceNode::MatchNext(MatchContext& context) const {
    context.position = context.backtrackStack.Pop(0);
    return 0;
}

namespace posix {
// Plain range tests, so the process locale has no effect on the classes built from them.
int IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
int IsLower(int c) {
    return c >= 'a' && c <= 'z';
}
int IsAlpha(int c) {
    return IsUpper(c) || IsLower(c);
}
int IsDigit(int c) {
    return c >= '0' && c <= '9';
}
int IsAlnum(int c) {
    return IsAlpha(c) || IsDigit(c);
}
int IsAscii(int c) {
    return c >= 0 && c < 128;
}
int IsCntrl(int c) {
    return (c >= 0 && c < 32) || c == 127;
}
// Leaves out the space, 32, which is the one difference from IsPrint; IsPunct relies on this to
// exclude it.
int IsGraph(int c) {
    return c >= 33 && c <= 126;
}
int IsPrint(int c) {
    return c >= 32 && c <= 126;
}
int IsPunct(int c) {
    return IsGraph(c) && !IsAlnum(c);
}
// The range 9 to 13 contains the tab, so whatever IsBlank accepts is accepted here too.
int IsSpace(int c) {
    return c == ' ' || (c >= 9 && c <= 13);
}
int IsXdigit(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int IsBlank(int c) {
    return c == ' ' || c == '\t';
}
}  // namespace posix

void PrepareScan(const CharSetNode& set, SetScan& scan) {
    PrepareScan(set.Members(), scan);
}

}  // namespace vexora
