#include "regex/core/start_filter.h"

#include <cstring>

#include "regex/core/regex.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// What a node can consume first: the possible first bytes, whether it can match without
// consuming anything (nullable), and whether the analysis could not tell (unknown).
struct FirstBytes {
    uint64_t bits[4] = {};
    bool nullable = false;
    bool unknown = false;

    void Add(uint8_t c) { bits[c >> 6] |= uint64_t{1} << (c & 63); }
    void Merge(const FirstBytes& other) {
        for (int k = 0; k < 4; ++k) bits[k] |= other.bits[k];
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

// Trees are as deep as the pattern nests; past this depth the analysis simply gives up. It
// also gives up after visiting kMaxAnalysisNodes nodes, since every repetition analyses its
// child: nested repetitions over a huge alternation would otherwise cost time in proportion
// to the pattern for each level.
constexpr int kMaxAnalysisDepth = 64;
constexpr int kMaxAnalysisNodes = 4096;

FirstBytes Analyse(const RegexNode* node, int depth, int& visits) {
    if (node == nullptr) return Nullable();
    if (depth > kMaxAnalysisDepth || ++visits > kMaxAnalysisNodes) return Unknown();
    if (auto* literal = dynamic_cast<const LiteralNode*>(node)) {
        if (literal->text.Count() == 0) return Nullable();
        FirstBytes first;
        const uint8_t c = literal->text[0];
        first.Add(c);
        if (literal->ignoreCase) {
            for (int other = 0; other < 256; ++other) {
                if (BytesEqualFolded(c, static_cast<uint8_t>(other)))
                    first.Add(static_cast<uint8_t>(other));
            }
        }
        return first;
    }
    if (auto* set = dynamic_cast<const CharSetNode*>(node)) {
        FirstBytes first;
        for (int c = 0; c < 256; ++c) {
            if (set->Contains(static_cast<uint8_t>(c))) first.Add(static_cast<uint8_t>(c));
        }
        return first;
    }
    if (auto* posix = dynamic_cast<const PosixClassNode*>(node)) {
        FirstBytes first;
        for (int c = 0; c < 256; ++c) {
            if (posix->Contains(static_cast<uint8_t>(c))) first.Add(static_cast<uint8_t>(c));
        }
        return first;
    }
    if (auto* sequence = dynamic_cast<const SequenceNode*>(node)) {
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
    if (auto* alternation = dynamic_cast<const AlternationNode*>(node)) {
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
    if (auto* n = dynamic_cast<const GreedyRepeatNode*>(node)) return repeated(n->child, n->min);
    if (auto* n = dynamic_cast<const LazyRepeatNode*>(node)) return repeated(n->child, n->min);
    if (auto* n = dynamic_cast<const PossessiveRepeatNode*>(node))
        return repeated(n->child, n->min);
    if (auto* n = dynamic_cast<const ExactRepeatNode*>(node)) return repeated(n->child, n->count);
    if (auto* atomic = dynamic_cast<const AtomicGroupNode*>(node))
        return Analyse(atomic->child, depth + 1, visits);
    // Zero-width nodes consume nothing; what they test does not widen the first bytes.
    if (dynamic_cast<const EmptyNode*>(node) || dynamic_cast<const CaptureMarkerNode*>(node) ||
        dynamic_cast<const AnchorNode*>(node) || dynamic_cast<const LastMatchEndNode*>(node) ||
        dynamic_cast<const LookAroundNode*>(node))
        return Nullable();
    // Back-references, recursion and conditionals: anything may come first.
    return Unknown();
}

// The node an attempt starts with once the zero-width items in front are passed over: the
// first item of nested sequences, skipping capture markers, look-arounds and the like.
// `anchored` tells whether a text-start anchor stood among those items.
const RegexNode* LeadingNode(const RegexNode* node, bool* anchored, int depth = 0) {
    while (node != nullptr && depth++ <= kMaxAnalysisDepth) {
        auto* sequence = dynamic_cast<const SequenceNode*>(node);
        if (sequence == nullptr) return node;
        const RegexNode* next = nullptr;
        for (int32_t k = 0; k < sequence->items.Count(); ++k) {
            const RegexNode* item = sequence->items[k];
            if (auto* anchor = dynamic_cast<const AnchorNode*>(item)) {
                if (anchor->kind == AnchorKind::TextStart && anchor->positive) *anchored = true;
                continue;
            }
            if (dynamic_cast<const CaptureMarkerNode*>(item) ||
                dynamic_cast<const EmptyNode*>(item) || dynamic_cast<const LookAroundNode*>(item) ||
                dynamic_cast<const LastMatchEndNode*>(item))
                continue;
            next = item;
            break;
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    return nullptr;
}

}  // namespace

bool FirstByteSet(const RegexNode* node, uint64_t (&bits)[4]) {
    int visits = 0;
    const FirstBytes first = Analyse(node, 0, visits);
    if (first.unknown || first.nullable) return false;
    for (int k = 0; k < 4; ++k) bits[k] = first.bits[k];
    return true;
}

void StartFilter::Reset() {
    kind = Kind::None;
    for (auto& word : bytes) word = 0;
    byteCount = 0;
    literal.Truncate(0);
}

void StartFilter::Build(const RegexNode* root, int32_t flags) {
    Reset();
    if (root == nullptr || (flags & RightToLeft) != 0) return;  // backward searches: no filter
    bool anchored = false;
    const RegexNode* leading = LeadingNode(root, &anchored);
    if (anchored) {
        kind = Kind::TextStart;
        return;
    }
    if (auto* text = dynamic_cast<const LiteralNode*>(leading);
        text != nullptr && !text->ignoreCase && text->text.Count() >= 2) {
        kind = Kind::Literal;
        literal.Append(text->text.Data(), text->text.Count(), false);
        return;
    }
    int visits = 0;
    const FirstBytes first = Analyse(root, 0, visits);
    if (first.unknown || first.nullable) return;
    kind = Kind::ByteSet;
    for (int c = 0; c < 256; ++c) {
        if ((first.bits[c >> 6] >> (c & 63)) & 1) {
            ++byteCount;
            onlyByte = static_cast<uint8_t>(c);
        }
    }
    for (int k = 0; k < 4; ++k) bytes[k] = first.bits[k];
}

int32_t StartFilter::NextCandidate(const uint8_t* subject, int32_t length, int32_t from) const {
    switch (kind) {
        case Kind::None:
            return from;
        case Kind::TextStart:
            return from <= 0 ? 0 : length + 1;
        case Kind::Literal: {
            const int32_t n = literal.Count();
            if (from > length - n) return length + 1;
            const void* found = memmem(subject + from, static_cast<size_t>(length - from),
                                       literal.Data(), static_cast<size_t>(n));
            return found == nullptr
                       ? length + 1
                       : static_cast<int32_t>(static_cast<const uint8_t*>(found) - subject);
        }
        case Kind::ByteSet: {
            if (from >= length) return length + 1;  // a match needs at least one byte
            if (byteCount == 1) {
                const void* found =
                    std::memchr(subject + from, onlyByte, static_cast<size_t>(length - from));
                return found == nullptr
                           ? length + 1
                           : static_cast<int32_t>(static_cast<const uint8_t*>(found) - subject);
            }
            int32_t at = from;
            while (at < length && !Admits(subject[at])) ++at;
            return at < length ? at : length + 1;
        }
    }
    return from;
}

}  // namespace vexora
