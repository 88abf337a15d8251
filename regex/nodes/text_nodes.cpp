#include "regex/nodes/text_nodes.h"

#include <cstring>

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
    if (at < 0 || at >= context.length || !node.Contains(context.subject[at])) return 0;
    context.position += node.rightToLeft ? -1 : 1;
    return 1;
}

template <typename ByteClass>
int32_t UndoClassByte(const ByteClass& node, MatchContext& context) {
    context.position -= node.rightToLeft ? -1 : 1;
    return 0;
}

}  // namespace

int32_t LiteralNode::Match(MatchContext& context) const {
    const int32_t n = text.Count();
    if (!rightToLeft) {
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
int IsGraph(int c) {
    return c >= 33 && c <= 126;
}
int IsPrint(int c) {
    return c >= 32 && c <= 126;
}
int IsPunct(int c) {
    return IsGraph(c) && !IsAlnum(c);
}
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
