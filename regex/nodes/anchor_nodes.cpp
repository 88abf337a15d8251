#include "regex/nodes/anchor_nodes.h"

namespace vexora {

bool AnchorHolds(AnchorKind kind, bool positive, const uint8_t* subject, int32_t length,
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
    }
    return holds == positive;
}

int32_t AnchorNode::Match(MatchContext& context) const {
    return AnchorHolds(kind, positive != 0, context.subject, context.length, context.position);
}

}  // namespace vexora
