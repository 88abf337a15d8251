// Zero-width tests of the position: ^ $ \A \Z \b \B, and \G. They never move position, push
// nothing and have one way; the tests are the same in both directions.
#pragma once

#include "regex/nodes/regex_node.h"

namespace vexora {

// UnicodeWordBoundary is \b of the Utf8 mode, between a Unicode word character and another
// unit (or an end).
enum class AnchorKind : int32_t {
    TextStart,
    TextEnd,
    LineStart,
    LineEnd,
    WordBoundary,
    UnicodeWordBoundary,
};

// Whether the units on the two sides of `at` differ in being word characters; an invalid byte
// is none, and `at` inside a valid sequence has the sequence on both sides.
bool UnicodeWordBoundaryAt(const uint8_t* subject, int32_t length, int32_t at);

// Whether the anchor `kind` holds at offset `at` of a subject of `length` bytes (negated when
// `positive` is false). A carriage return followed by a line feed is one line break, so no
// line starts or ends between the two; a lone CR or LF is a break by itself.
inline bool AnchorHolds(AnchorKind kind, bool positive, const uint8_t* subject, int32_t length,
                        int32_t at) {
    const uint8_t prev = at >= 1 && at - 1 < length ? subject[at - 1] : 0;
    const uint8_t next = at >= 0 && at < length ? subject[at] : 0;
    bool holds = false;
    switch (kind) {
        case AnchorKind::TextStart:
            holds = at <= 0;
            break;
        case AnchorKind::TextEnd:
            holds = at >= length;
            break;
        case AnchorKind::LineStart:
            holds = at <= 0 || prev == '\n' || (prev == '\r' && next != '\n');
            break;
        case AnchorKind::LineEnd:
            holds = at >= length || next == '\r' || (next == '\n' && prev != '\r');
            break;
        case AnchorKind::WordBoundary:
            holds = IsWordByte(prev) != IsWordByte(next);
            break;
        case AnchorKind::UnicodeWordBoundary:
            holds = prev < 0x80 && next < 0x80 ? IsWordByte(prev) != IsWordByte(next)
                                               : UnicodeWordBoundaryAt(subject, length, at);
            break;
    }
    return holds == positive;
}

class AnchorNode final : public NodeOf<NodeKind::Anchor> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext&) const override { return 0; }

    AnchorKind kind = AnchorKind::TextStart;
    int32_t positive = 1;
};

// \G with the Global flag: holds where the search started (the context's lastMatchEnd).
class LastMatchEndNode final : public NodeOf<NodeKind::LastMatchEnd> {
  public:
    int32_t Match(MatchContext& context) const override {
        return context.position == context.lastMatchEnd;
    }
    int32_t MatchNext(MatchContext&) const override { return 0; }
};

}  // namespace vexora
