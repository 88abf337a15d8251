#include "regex/nodes/group_nodes.h"

namespace vexora {

namespace {

// The record index of `group`, when it names a record on captureStack; otherwise -1.
int32_t RecordOf(const MatchContext& context, int32_t group) {
    const int32_t i = context.groupIndex.ValueAt(group, -1);
    return i >= 0 && i + 3 < context.captureStack.Count() ? i : -1;
}

}  // namespace

int32_t CaptureMarkerNode::Match(MatchContext& context) const {
    if (group < 0) return 0;
    IntBuffer& records = context.captureStack;
    if (!isClose) {
        context.groupIndex.Resize(group + 1, -1);
        const int32_t i = context.groupIndex[group];
        if (i > 0 && i < records.Count() && records[i + 2] == -1) {
            records[i + 3] -= 1;  // entered again from inside itself
            return 1;
        }
        PushCaptureRecord(context, group, context.position);
        return 1;
    }
    const int32_t i = RecordOf(context, group);
    if (i < 0) return 0;
    if (records[i + 3] < 0) {
        records[i + 3] += 1;  // leaving an inner entry
    } else {
        records[i + 2] = context.position;
    }
    return 1;
}

int32_t CaptureMarkerNode::MatchNext(MatchContext& context) const {
    IntBuffer& records = context.captureStack;
    const int32_t i = RecordOf(context, group);
    if (i < 0) return 0;
    if (!isClose) {
        if (records[i + 3] < 0) {
            records[i + 3] += 1;
            return 0;
        }
        PopCaptureRecord(context);  // this group's record, by last-in, first-out
        return 0;
    }
    if (records[i + 2] == -1) {
        records[i + 3] -= 1;
    } else {
        records[i + 2] = -1;
        records[i + 3] = 0;
    }
    return 0;
}

int32_t LookAroundNode::Match(MatchContext& context) const {
    const int32_t captures = context.captureStack.Count();
    const int32_t start = context.position;
    const bool matched = MatchFirstWayOnly(child, context);
    context.position = start;
    if (matched != (positive != 0)) {
        RestoreCaptures(context, captures);
        return 0;
    }
    context.backtrackStack.Push(captures);
    return 1;
}

int32_t LookAroundNode::MatchNext(MatchContext& context) const {
    RestoreCaptures(context, context.backtrackStack.Pop(0));
    return 0;
}

int32_t AtomicGroupNode::Match(MatchContext& context) const {
    const int32_t captures = context.captureStack.Count();
    const int32_t start = context.position;
    if (!MatchFirstWayOnly(child, context)) return 0;
    KeepOneWay(context, start, captures);
    return 1;
}

int32_t AtomicGroupNode::MatchNext(MatchContext& context) const {
    return UndoOneWay(context);
}

int32_t ConditionalNode::Match(MatchContext& context) const {
    const int32_t captures = context.captureStack.Count();
    const int32_t start = context.position;
    bool takeYes;
    if (group >= 0) {
        takeYes = context.groupIndex.ValueAt(group, -1) >= 0;
    } else if (condition == nullptr) {
        takeYes = true;
    } else {
        takeYes = MatchFirstWayOnly(condition, context);
        context.position = start;
    }
    const RegexNode* branch = takeYes ? yes : no;
    if (branch != nullptr && !branch->Match(context)) {
        RestoreCaptures(context, captures);
        return 0;
    }
    context.backtrackStack.Push(captures);
    context.backtrackStack.Push(takeYes ? 1 : 0);
    return 1;
}

int32_t ConditionalNode::MatchNext(MatchContext& context) const {
    const int32_t taken = context.backtrackStack.Pop(0);
    const int32_t captures = context.backtrackStack.Pop(0);
    const RegexNode* branch = taken ? yes : no;
    if (branch == nullptr || !branch->MatchNext(context)) {
        RestoreCaptures(context, captures);
        return 0;
    }
    context.backtrackStack.Push(captures);
    context.backtrackStack.Push(taken);
    return 1;
}

// Each entry is a step. At the depth limit the whole attempt is abandoned: every node fails at
// its next step, and Search goes on with the next start position.
int32_t RecursionNode::Match(MatchContext& context) const {
    if (target == nullptr) return 1;
    if (!TakeStep(context)) return 0;
    if (context.recursionDepth >= depthLimit) {
        context.heldSteps = context.stepsLeft;
        context.stepsLeft = -1;
        context.attemptAbandoned = true;
        return 0;
    }
    ++context.recursionDepth;
    const int32_t matched = target->Match(context);
    --context.recursionDepth;
    return matched;
}

// A MatchNext runs at the same recursion depth as the Match it follows (its callers are the
// same chain of nodes), which was below the limit, so it needs no test of its own.
int32_t RecursionNode::MatchNext(MatchContext& context) const {
    if (target == nullptr) return 0;
    ++context.recursionDepth;
    const int32_t matched = target->MatchNext(context);
    --context.recursionDepth;
    return matched;
}

}  // namespace vexora
