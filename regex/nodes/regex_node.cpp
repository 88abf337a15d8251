#include "regex/nodes/regex_node.h"

namespace vexora {

void RelinkGroup(MatchContext& context, int32_t group) {
    if (group < 0 || group >= context.groupIndex.Count()) return;
    const IntBuffer& records = context.captureStack;
    int32_t found = -1;
    for (int32_t r = records.Count() - 4; r >= 0; r -= 4) {
        if (records[r] == group) {
            found = r;
            break;
        }
    }
    context.groupIndex[group] = found;
}

void RestoreCaptures(MatchContext& context, int32_t height) {
    IntBuffer& records = context.captureStack;
    while (records.Count() > height && records.Count() >= 4) {
        records.Truncate(records.Count() - 4);
        RelinkGroup(context, records[records.Count()]);
    }
}

}  // namespace vexora
