/*
 * Tests an anchor against the whole subject at the current position.
 */
#include "regex/nodes/anchor_nodes.h"

namespace vexora {

int32_t AnchorNode::Match(MatchContext& context) const {
    // Any nonzero positive means not negated.
    return AnchorHolds(kind, positive != 0, context.subject, context.length, context.position);
}

}  // namespace vexora
