// The nodes that work on groups and on whole sub-patterns: capture markers, look-around,
// atomic groups, conditionals and recursion.
#pragma once

#include "regex/nodes/regex_node.h"

namespace vexora {

// One end of a capture group g; a group is the container [marker, body, marker]. The opening
// marker (isClose 0) pushes the record g, position, -1, 0 on captureStack, or, entered again
// while the group is still open (recursion), only deepens the record's nesting. The completing
// marker sets the record's exit offset, or leaves an inner entry. Markers never move position
// and push nothing on backtrackStack.
class CaptureMarkerNode final : public NodeOf<NodeKind::CaptureMarker> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    int32_t group = -1;
    int32_t isClose = 0;
    ByteBuffer name;  // only while compiling
};

// (?=..), (?!..), (?<=..), (?<!..): runs the child once, drops its other ways and consumes
// nothing. Pushes the capture height; a positive look-around keeps the child's captures.
class LookAroundNode final : public NodeOf<NodeKind::LookAround> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    RegexNode* child = nullptr;
    int32_t positive = 1;
    int32_t behind = 0;  // 1 for a look-behind, whose child is built right-to-left
};

// (?>..): the child's first way only. Pushes the start offset and the capture height.
class AtomicGroupNode final : public NodeOf<NodeKind::AtomicGroup> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    RegexNode* child = nullptr;
};

// (?(cond)yes|no): decides once per Match, by a group having a record on the current path or
// by a look-around, and then only backtracks into the branch it chose. Pushes the capture
// height and the branch taken (1 yes, 0 no).
class ConditionalNode final : public NodeOf<NodeKind::Conditional> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    int32_t group = -1;  // -1: the condition is a node
    ByteBuffer name;     // only while compiling
    RegexNode* condition = nullptr;
    RegexNode* yes = nullptr;
    RegexNode* no = nullptr;
};

// (?R), (?1), (?R<name>): runs another group's container (or the whole pattern) in place.
// Without a target it matches the empty string. Pushes nothing of its own. It counts the
// recursions entered in the context's recursionDepth (up on entering the target's Match or
// MatchNext, down on return); an entry that would go past depthLimit abandons the attempt.
class RecursionNode final : public NodeOf<NodeKind::Recursion> {
  public:
    int32_t Match(MatchContext& context) const override;
    int32_t MatchNext(MatchContext& context) const override;

    RegexNode* target = nullptr;
    int32_t group = 0;
    ByteBuffer name;  // only while compiling
    // Set by the lowering from the pattern's nesting depth (see kMaxRecursionDepth).
    int32_t depthLimit = 0;
};

}  // namespace vexora
