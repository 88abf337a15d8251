#include "regex/nodes/anchor_nodes.h"

namespace vexora {

int32_t AnchorNode::Match(MatchContext& context) const {
    const int32_t at = context.position;
    const uint8_t prev = at >= 1 && at - 1 < context.length ? context.subject[at - 1] : 0;
    const uint8_t next = at >= 0 && at < context.length ? context.subject[at] : 0;
    bool holds = false;
    switch (kind) {
        case AnchorKind::TextStart:
            holds = at <= 0;
            break;
        case AnchorKind::TextEnd:
            holds = at >= context.length;
            break;
        case AnchorKind::LineStart:
            holds = at <= 0 || prev == '\n' || (prev == '\r' && next != '\n');
            break;
        case AnchorKind::LineEnd:
            holds = at >= context.length || next == '\r' || (next == '\n' && prev != '\r');
            break;
        case AnchorKind::WordBoundary:
            holds = IsWordByte(prev) != IsWordByte(next);
            break;
    }
    return holds == (positive != 0);
}

}  // namespace vexora
