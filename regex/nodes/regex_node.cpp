/*
 * Lets a construct that keeps one way be undone whole, from two integers left on backtrackStack.
 */
#include "regex/nodes/regex_node.h"

namespace vexora {

void RestoreCaptures(MatchContext& context, int32_t height) {
    // PopCaptureRecord removes nothing below 8 integers, so without the second test a height under
    // 4 would loop forever.
    while (context.captureStack.Count() > height && context.captureStack.Count() >= 8)
        PopCaptureRecord(context);
}

void KeepOneWay(MatchContext& context, int32_t start, int32_t captures) {
    context.backtrackStack.Push(start);
    context.backtrackStack.Push(captures);
}

int32_t UndoOneWay(MatchContext& context) {
    // Pushed last, so popped first.
    const int32_t captures = context.backtrackStack.Pop(0);
    const int32_t start = context.backtrackStack.Pop(0);
    RestoreCaptures(context, captures);
    context.position = start;
    return 0;
}

}  // namespace vexora
