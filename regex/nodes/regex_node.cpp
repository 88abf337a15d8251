#include "regex/nodes/regex_node.h"

namespace vexora {

// groupIndex[g] always names the topmost record of g (or is negative), because records are
// only pushed on top and removed from the top; so the value it held when a record was pushed
// is exactly the nearest record of the same group below that one.
void PushCaptureRecord(MatchContext& context, int32_t group, int32_t entry) {
    IntBuffer& records = context.captureStack;
    context.recordLinks.Push(context.groupIndex[group]);
    context.groupIndex[group] = records.Count();
    records.Push(group);
    records.Push(entry);
    records.Push(-1);
    records.Push(0);
}

void PopCaptureRecord(MatchContext& context) {
    IntBuffer& records = context.captureStack;
    if (records.Count() < 4) return;
    records.Truncate(records.Count() - 4);
    const int32_t group = records[records.Count()];
    const int32_t link = context.recordLinks.Pop(-1);
    if (group >= 0 && group < context.groupIndex.Count()) context.groupIndex[group] = link;
}

void RestoreCaptures(MatchContext& context, int32_t height) {
    while (context.captureStack.Count() > height && context.captureStack.Count() >= 4)
        PopCaptureRecord(context);
}

}  // namespace vexora
