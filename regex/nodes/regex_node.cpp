#include "regex/nodes/regex_node.h"

namespace vexora {

void RestoreCaptures(MatchContext& context, int32_t height) {
    while (context.captureStack.Count() > height && context.captureStack.Count() >= 8)
        PopCaptureRecord(context);
}

}  // namespace vexora
