#include "regex/analysis/leading_path.h"

#include "regex/analysis/first_bytes.h"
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

// Widths past this count as having no bound.
constexpr int64_t kFarWidth = INT32_MAX / 2;

// The width of `count` iterations of a body `width` bytes wide (-1: no bound), -1 when far.
int64_t Times(int64_t count, int64_t width) {
    if (count == 0 || width == 0) return 0;
    if (width < 0 || count >= kFarWidth || width * count >= kFarWidth) return -1;
    return width * count;
}

int64_t Plus(int64_t a, int64_t b) {
    return a < 0 || b < 0 || a + b >= kFarWidth ? -1 : a + b;
}

struct Consumed {
    ByteTable table;
    int64_t least = 0;
    int64_t most = 0;
};

bool Consumes(const RegexNode* node, Consumed& out, int depth, int& visits) {
    out = Consumed{};
    if (node == nullptr) return true;
    if (depth > kMaxAnalysisDepth || ++visits > kMaxAnalysisNodes) return false;
    if (IsZeroWidth(node)) return true;
    if (auto* literal = As<LiteralNode>(node)) {
        for (int32_t k = 0; k < literal->text.Count(); ++k)
            AddByte(out.table, literal->text[k], literal->ignoreCase != 0);
        out.least = out.most = literal->text.Count();
        return true;
    }
    if (OneByteSet(node, out.table)) {
        out.least = out.most = 1;
        return true;
    }
    if (auto* sequence = As<SequenceNode>(node)) {
        for (int32_t k = 0; k < sequence->items.Count(); ++k) {
            Consumed item;
            if (!Consumes(sequence->items[k], item, depth + 1, visits)) return false;
            out.table.Merge(item.table);
            out.least = Plus(out.least, item.least);
            out.most = Plus(out.most, item.most);
            if (out.least < 0) out.least = kFarWidth;
        }
        return true;
    }
    if (auto* alternation = As<AlternationNode>(node)) {
        for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
            Consumed branch;
            if (!Consumes(alternation->alternatives[k], branch, depth + 1, visits)) return false;
            out.table.Merge(branch.table);
            out.least = k == 0 || branch.least < out.least ? branch.least : out.least;
            out.most = k > 0 && (out.most < 0 || branch.most < 0) ? -1
                       : k == 0 || branch.most > out.most         ? branch.most
                                                                  : out.most;
        }
        return true;
    }
    if (auto* atomic = As<AtomicGroupNode>(node))
        return Consumes(atomic->child, out, depth + 1, visits);
    const RegexNode* child = nullptr;
    int64_t fewest = 0;
    int64_t extra = 0;
    const RepeatBounds* bounds = As<GreedyRepeatNode>(node);
    if (bounds == nullptr) bounds = As<LazyRepeatNode>(node);
    if (bounds == nullptr) bounds = As<PossessiveRepeatNode>(node);
    if (bounds != nullptr) {
        child = bounds->child;
        fewest = bounds->min;
        extra = bounds->extra;
    } else if (auto* exact = As<ExactRepeatNode>(node)) {
        child = exact->child;
        fewest = exact->count;
    } else {
        return false;  // a back-reference, a recursion, a conditional
    }
    Consumed body;
    if (!Consumes(child, body, depth + 1, visits)) return false;
    out.table = body.table;
    out.least = Times(fewest, body.least);
    if (out.least < 0) out.least = kFarWidth;
    out.most = Times(fewest + extra, body.most);
    return true;
}

}  // namespace

bool ConsumedBytes(const RegexNode* node, ByteTable& table, int64_t* least, int64_t* most) {
    Consumed consumed;
    int visits = 0;
    if (!Consumes(node, consumed, 0, visits)) return false;
    table = consumed.table;
    *least = consumed.least;
    *most = consumed.most;
    return true;
}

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
