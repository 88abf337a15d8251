// RegexNode, the protocol every node of a compiled pattern keeps, and the helpers the node
// kinds share. Covered by tests/regex/node_test.cpp and tests/regex/search_test.cpp.
//
// Match(context) tries the node's first way at context.position. On success position has moved
// over what the node matched and the node may have pushed integers on backtrackStack; on
// failure position and all three stacks are as before the call. MatchNext(context) is called
// only after the node's last success, once everything matched after it has been undone; it
// pops what that success pushed and tries the next way, with the same postconditions. Children
// are driven in strict last-in, first-out order, which keeps one shared stack consistent.
#pragma once

#include <array>
#include <cstdint>

#include "regex/base/buffer.h"
#include "regex/base/match_context.h"
#include "regex/nodes/memo.h"

namespace vexora {

// What kind of node a node is, so that the analyses of a compiled tree and the compile step can
// tell the kinds apart with a switch or one comparison (As below) instead of a cast that asks
// the type system.
enum class NodeKind : uint8_t {
    Empty,
    Literal,
    CharSet,
    PosixClass,
    BackReference,
    Anchor,
    LastMatchEnd,
    CaptureMarker,
    LookAround,
    AtomicGroup,
    Conditional,
    Recursion,
    Alternation,
    Sequence,
    ExactRepeat,
    LazyRepeat,
    GreedyRepeat,
    PossessiveRepeat,
};

class RegexNode {
  public:
    explicit RegexNode(NodeKind nodeKind) : kind(nodeKind) {}
    virtual ~RegexNode() = default;
    virtual int32_t Match(MatchContext& context) const = 0;
    virtual int32_t MatchNext(MatchContext& context) const = 0;

    const NodeKind kind;
};

// The base of every node kind: it gives the node its kind.
template <NodeKind K>
class NodeOf : public RegexNode {
  public:
    static constexpr NodeKind kKind = K;
    NodeOf() : RegexNode(K) {}
};

// The node as a `Node`, or null when it is of another kind (or null).
template <typename Node>
const Node* As(const RegexNode* node) {
    return node != nullptr && node->kind == Node::kKind ? static_cast<const Node*>(node) : nullptr;
}
template <typename Node>
Node* As(RegexNode* node) {
    return node != nullptr && node->kind == Node::kKind ? static_cast<Node*>(node) : nullptr;
}

// Bytes compare as in the C locale: only the ASCII letters fold together.
inline uint8_t AsciiUpper(uint8_t c) {
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}
inline bool BytesEqualFolded(uint8_t a, uint8_t b) {
    return a == b || AsciiUpper(a) == AsciiUpper(b);
}
// The word bytes of \b, \B and \w: ASCII letters, digits and the underscore. A table, since
// word boundaries are tested at every attempt of many searches.
inline constexpr std::array<bool, 256> kWordBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return table;
}();
inline bool IsWordByte(uint8_t c) {
    return kWordBytes[c];
}

// One node step (see MatchContext::stepBudget). False once the budget has run out or the
// attempt is being abandoned: the caller then fails as if what it was about to try had not
// matched, which keeps the protocol, and takes no further way. Without a budget stepsLeft
// starts so high that it never runs out, so the cost is one decrement and one test.
inline bool TakeStep(MatchContext& context) {
    return --context.stepsLeft >= 0;
}
inline bool Halted(const MatchContext& context) {
    return context.stepsLeft < 0;
}

// Whether the stacks still hold no more than the context's memoryLimit (four bytes per
// integer). Repetitions ask before each iteration, since only iterations make the stacks grow
// with the subject. Past the limit the search stops as when its steps run out: every node
// fails at its next step, and Search reports memoryExhausted.
inline bool StacksWithinLimit(MatchContext& context) {
    if (context.memoryLimit <= 0) return true;
    const int64_t integers = static_cast<int64_t>(context.backtrackStack.Count()) +
                             context.captureStack.Count() + context.recordLinks.Count() +
                             context.memoStack.Count();
    if (4 * integers <= context.memoryLimit) return true;
    context.memoryExhausted = true;
    context.stepsLeft = -1;
    return false;
}

// Pushes a new record (group, entry offset, -1, 0) for `group` and makes it the group's
// latest; the group's previous latest goes to recordLinks. groupIndex always names the topmost
// record of its group (or is negative), because records are only pushed on top and removed
// from the top, so that previous latest is exactly the group's nearest record below the new one.
inline void PushCaptureRecord(MatchContext& context, int32_t group, int32_t entry) {
    IntBuffer& records = context.captureStack;
    context.recordLinks.Push(context.groupIndex[group]);
    context.groupIndex[group] = records.Count();
    records.Push(group);
    records.Push(entry);
    records.Push(-1);
    records.Push(0);
}

// Removes the top capture record (never group 0's), pointing its group back at its nearest
// earlier record (or at none).
inline void PopCaptureRecord(MatchContext& context) {
    IntBuffer& records = context.captureStack;
    if (records.Count() < 8) return;
    records.Truncate(records.Count() - 4);
    const int32_t group = records[records.Count()];
    const int32_t link = context.recordLinks.Pop(-1);
    if (group >= 0 && group < context.groupIndex.Count()) context.groupIndex[group] = link;
}

// Runs `child` once and keeps only its first way: whatever it left on backtrackStack is
// dropped (look-around, atomic groups, conditions). Captures and position stay as it left them.
// A state inside that knows where the first way ends (EscapeToGroupEnd) makes the child
// unwind and the group succeed there; a group entered while the nodes around unwind so fails
// at once, and leaves that to the group the escape began in.
inline bool MatchFirstWayOnly(const RegexNode* child, MatchContext& context) {
    if (context.escapeEnd >= 0) return false;
    const int32_t height = context.backtrackStack.Count();
    const int32_t memoHeight = context.memoStack.Count();
    const int32_t logHeight = context.successLog.Count();
    const int32_t logBase = context.oneWayLogBase;
    context.oneWayLogBase = logHeight;
    bool matched = child->Match(context) != 0;
    context.oneWayLogBase = logBase;
    if (context.escapeEnd >= 0) {
        // Recorded when it began: what the unwinding left proves nothing.
        matched = true;
        context.position = context.escapeEnd;
        context.escapeEnd = -1;
        context.stepsLeft = context.escapeSteps;
        context.successLog.Truncate(logHeight);
    }
    if (context.successLog.Count() > logHeight) {
        if (matched && context.stepsLeft >= 0)
            RecordSuccesses(context, logHeight, context.position);
        context.successLog.Truncate(logHeight);
    }
    context.backtrackStack.Truncate(height);
    context.memoStack.Truncate(memoHeight);
    return matched;
}

// Atomic groups and possessive repetitions keep one way: Match pushes where they began and
// the capture height (KeepOneWay), and MatchNext undoes the whole construct (UndoOneWay).
void KeepOneWay(MatchContext& context, int32_t start, int32_t captures);
int32_t UndoOneWay(MatchContext& context);

// Removes capture records above `height` as undoing their opening markers would.
void RestoreCaptures(MatchContext& context, int32_t height);

}  // namespace vexora
