/*
 * Decodes the units on both sides of a position for the Unicode word boundary test, and answers an
 * anchor node through the inline AnchorHolds, which calls back here only when a neighbouring byte
 * is 0x80 or above.
 */
#include "regex/nodes/anchor_nodes.h"

#include "regex/base/code_point_ranges.h"
#include "regex/base/utf8.h"

namespace vexora {

bool UnicodeWordBoundaryAt(const uint8_t* subject, int32_t length, int32_t at) {
    if (at < 0 || at > length) return false;
    bool before = false;
    bool after = false;
    if (at > 0) {
        int32_t start = 0;
        const char32_t c = utf8::DecodeBefore(subject, length, at, &start);
        before = c != utf8::kInvalid && IsUnicodeWord(c);
    }
    if (at < length) {
        int32_t n = 0;
        const char32_t c = utf8::Decode(subject, length, at, &n);
        after = c != utf8::kInvalid && IsUnicodeWord(c);
    }
    // A side past either end stays false.
    return before != after;
}

int32_t AnchorNode::Match(MatchContext& context) const {
    return AnchorHolds(kind, positive != 0, context.subject, context.length, context.position);
}

}  // namespace vexora
