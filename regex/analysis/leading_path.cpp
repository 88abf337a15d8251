#include "regex/analysis/leading_path.h"

#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// Sequences nest as deep as the pattern's groups; past this depth a sequence stays one item.
constexpr int kMaxFlattenDepth = 64;

void Flatten(const RegexNode* node, LeadingPath& path, int depth) {
    if (path.count == LeadingPath::kMaxItems) {
        path.complete = false;
        return;
    }
    auto* sequence = As<SequenceNode>(node);
    if (sequence != nullptr && sequence->rightToLeft == 0 && depth < kMaxFlattenDepth) {
        for (int32_t k = 0; k < sequence->items.Count() && path.complete; ++k)
            Flatten(sequence->items[k], path, depth + 1);
        return;
    }
    path.items[path.count++] = node;
}

}  // namespace

void FlattenLeadingPath(const RegexNode* root, LeadingPath& path) {
    path.count = 0;
    path.complete = true;
    Flatten(root, path, 0);
}

bool IsZeroWidth(const RegexNode* node) {
    return As<CaptureMarkerNode>(node) != nullptr || As<EmptyNode>(node) != nullptr ||
           As<AnchorNode>(node) != nullptr || As<LookAroundNode>(node) != nullptr ||
           As<LastMatchEndNode>(node) != nullptr;
}

void AddByte(ByteTable& table, uint8_t c, bool ignoreCase) {
    table.Add(c);
    if (!ignoreCase) return;
    for (int other = 0; other < 256; ++other) {
        if (BytesEqualFolded(c, static_cast<uint8_t>(other)))
            table.Add(static_cast<uint8_t>(other));
    }
}

bool OneByteSet(const RegexNode* node, ByteTable& table) {
    table = ByteTable{};
    if (auto* set = As<CharSetNode>(node)) {
        table = set->Members();
        return true;
    }
    if (auto* posix = As<PosixClassNode>(node)) {
        for (int c = 0; c < 256; ++c) {
            if (posix->Contains(static_cast<uint8_t>(c))) table.Add(static_cast<uint8_t>(c));
        }
        return true;
    }
    if (auto* literal = As<LiteralNode>(node); literal && literal->text.Count() == 1) {
        AddByte(table, literal->text[0], literal->ignoreCase != 0);
        return true;
    }
    return false;
}

void FixedPrefix::Push(const ByteTable& table) {
    if (count == FixedPrefix::kMaxOffsets) {
        full = true;
        return;
    }
    sets[count++] = table;
}

bool AppendFixed(const RegexNode* node, FixedPrefix& prefix) {
    if (auto* literal = As<LiteralNode>(node); literal && literal->text.Count() > 0) {
        for (int32_t k = 0; k < literal->text.Count() && !prefix.full; ++k) {
            ByteTable table;
            AddByte(table, literal->text[k], literal->ignoreCase != 0);
            prefix.Push(table);
        }
        return true;
    }
    ByteTable table;
    if (OneByteSet(node, table)) {
        prefix.Push(table);
        return true;
    }
    if (auto* exact = As<ExactRepeatNode>(node);
        exact != nullptr && OneByteSet(exact->child, table)) {
        for (int32_t k = 0; k < exact->count && !prefix.full; ++k) prefix.Push(table);
        return true;
    }
    return false;
}

bool RepeatOverSet(const RegexNode* node, ByteTable& table, int64_t* min, int64_t* most) {
    const RepeatBounds* bounds = As<GreedyRepeatNode>(node);
    if (bounds == nullptr) bounds = As<LazyRepeatNode>(node);
    if (bounds == nullptr) bounds = As<PossessiveRepeatNode>(node);
    if (bounds == nullptr || !OneByteSet(bounds->child, table)) return false;
    *min = bounds->min;
    *most = static_cast<int64_t>(bounds->min) + bounds->extra;
    return true;
}

}  // namespace vexora
