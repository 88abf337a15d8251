#include "regex/analysis/first_bytes.h"

#include "regex/analysis/leading_path.h"
#include "regex/base/code_point_ranges.h"
#include "regex/base/utf8.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/scan_types.h"

namespace vexora {

namespace {

// What a node can consume first: the possible first bytes, whether it can match without
// consuming anything (nullable), and whether the analysis could not tell (unknown).
struct FirstBytes {
    ByteTable bytes;
    bool nullable = false;
    bool unknown = false;

    void Merge(const FirstBytes& other) {
        bytes.Merge(other.bytes);
        unknown = unknown || other.unknown;
    }
};

FirstBytes Nullable() {
    FirstBytes first;
    first.nullable = true;
    return first;
}

FirstBytes Unknown() {
    FirstBytes first;
    first.unknown = true;
    return first;
}

FirstBytes Analyse(const RegexNode* node, int depth, int& visits) {
    if (node == nullptr) return Nullable();
    if (depth > kMaxAnalysisDepth || ++visits > kMaxAnalysisNodes) return Unknown();
    if (auto* literal = As<LiteralNode>(node)) {
        if (literal->text.Count() == 0) return Nullable();
        FirstBytes first;
        AddByte(first.bytes, literal->text[0], literal->ignoreCase != 0);
        return first;
    }
    if (FirstBytes first; OneByteSet(node, first.bytes)) return first;  // a set or a class
    if (auto* folded = As<FoldedLiteralNode>(node)) {
        // The first bytes of every code point that folds as the first one does.
        if (folded->rightToLeft || folded->folded.Count() == 0) return Unknown();
        FirstBytes first;
        char32_t orbit[kMaxFoldOrbit];
        const int32_t count = FoldOrbit(folded->folded[0], orbit);
        for (int32_t k = 0; k < count; ++k) {
            uint8_t bytes[4];
            utf8::Encode(orbit[k], bytes);
            first.bytes.Add(bytes[0]);
        }
        return first;
    }
    if (auto* units = As<CodePointSetNode>(node)) {
        // Right to left a unit is read from its last byte.
        if (units->rightToLeft) return Unknown();
        FirstBytes first;
        first.bytes = units->FirstBytes();
        return first;
    }
    if (auto* sequence = As<SequenceNode>(node)) {
        FirstBytes first = Nullable();
        for (int32_t k = 0; k < sequence->items.Count(); ++k) {
            const FirstBytes item = Analyse(sequence->items[k], depth + 1, visits);
            first.Merge(item);
            if (!item.nullable) {
                first.nullable = false;
                break;
            }
        }
        return first;
    }
    if (auto* alternation = As<AlternationNode>(node)) {
        if (alternation->alternatives.Count() == 0) return Nullable();
        FirstBytes first;
        for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
            const FirstBytes alternative = Analyse(alternation->alternatives[k], depth + 1, visits);
            first.Merge(alternative);
            first.nullable = first.nullable || alternative.nullable;
        }
        return first;
    }
    auto repeated = [&](const RegexNode* child, int32_t min) {
        FirstBytes first = Analyse(child, depth + 1, visits);
        first.nullable = first.nullable || min == 0;
        return first;
    };
    if (auto* n = As<GreedyRepeatNode>(node)) return repeated(n->child, n->min);
    if (auto* n = As<LazyRepeatNode>(node)) return repeated(n->child, n->min);
    if (auto* n = As<PossessiveRepeatNode>(node)) return repeated(n->child, n->min);
    if (auto* n = As<ExactRepeatNode>(node)) return repeated(n->child, n->count);
    if (auto* atomic = As<AtomicGroupNode>(node)) return Analyse(atomic->child, depth + 1, visits);
    // Zero-width nodes consume nothing; what they test does not widen the first bytes.
    if (As<EmptyNode>(node) || As<CaptureMarkerNode>(node) || As<AnchorNode>(node) ||
        As<LastMatchEndNode>(node) || As<LookAroundNode>(node))
        return Nullable();
    // Back-references, recursion and conditionals: anything may come first.
    return Unknown();
}

}  // namespace

bool FirstByteSet(const RegexNode* node, uint64_t (&bits)[4]) {
    int visits = 0;
    const FirstBytes first = Analyse(node, 0, visits);
    if (first.unknown || first.nullable) return false;
    for (int k = 0; k < 4; ++k) bits[k] = first.bytes.bits[k];
    return true;
}

}  // namespace vexora
