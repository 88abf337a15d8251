#include "regex/nodes/text_nodes.h"

#include <cstring>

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

bool CharSetNode::IsMember(uint8_t c) const {
    const int8_t value = static_cast<int8_t>(c);
    for (int32_t k = 0; k + 1 < ranges.Count(); k += 2) {
        if (static_cast<int8_t>(ranges[k]) <= value && value <= static_cast<int8_t>(ranges[k + 1]))
            return true;
    }
    for (int32_t k = 0; k < singles.Count(); ++k) {
        if (singles[k] == c) return true;
    }
    for (int32_t k = 0; k < classes.Count(); ++k) {
        if (auto* set = dynamic_cast<const CharSetNode*>(classes[k]); set && set->Contains(c))
            return true;
        if (auto* posix = dynamic_cast<const PosixClassNode*>(classes[k]);
            posix && posix->Contains(c))
            return true;
    }
    return false;
}

void CharSetNode::Seal() {
    for (auto& word : table) word = 0;
    for (int c = 0; c < 256; ++c) {
        if (IsMember(static_cast<uint8_t>(c)) == (positive != 0))
            table[c >> 6] |= uint64_t{1} << (c & 63);
    }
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

}  // namespace vexora
