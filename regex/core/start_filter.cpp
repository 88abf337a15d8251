#include "regex/core/start_filter.h"

#include <cstring>

#include "regex/core/leading_path.h"
#include "regex/core/regex.h"
#include "regex/core/set_scan.h"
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
        AddByte(first.bytes, literal->text[0], literal->ignoreCase != 0);
        return first;
    }
    if (FirstBytes first; OneByteSet(node, first.bytes)) return first;  // a set or a class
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

// Whether an attempt's outcome can depend on where it began, beyond the text it sees: a
// back-reference may repeat text captured from the start, a recursion may be abandoned at
// its depth limit.
bool DependsOnStart(const NodeList& nodes) {
    for (int32_t k = 0; k < nodes.Count(); ++k) {
        if (dynamic_cast<const BackReferenceNode*>(nodes[k]) != nullptr ||
            dynamic_cast<const RecursionNode*>(nodes[k]) != nullptr)
            return true;
    }
    return false;
}

// How common a byte is in text, roughly: 2 for the space and the most frequent lowercase
// letters, 1 for the other letters and digits, 0 for the rest. FixedByte looks for the least
// common byte it can, and is only chosen over the first bytes when that pays.
int Commonness(uint8_t c) {
    if (c == ' ' || (c != 0 && std::strchr("etaoinshr", c) != nullptr)) return 2;
    return IsWordByte(c) ? 1 : 0;
}

}  // namespace

int32_t ByteTable::Count() const {
    int32_t n = 0;
    for (uint64_t word : bits) n += __builtin_popcountll(word);
    return n;
}

bool FirstByteSet(const RegexNode* node, uint64_t (&bits)[4]) {
    int visits = 0;
    const FirstBytes first = Analyse(node, 0, visits);
    if (first.unknown || first.nullable) return false;
    for (int k = 0; k < 4; ++k) bits[k] = first.bytes.bits[k];
    return true;
}

void StartFilter::Reset() {
    kind = Kind::None;
    firstKnown = false;
    first = ByteTable{};
    firstScan = SetScan{};
    firstCount = 0;
    onlyByte = 0;
    literal.Truncate(0);
    prefixBytes = ByteTable{};
    prefixMin = 0;
    fixedCount = 0;
    literalOffsets = 0;
    rareOffset = 0;
    rareByte = 0;
    anchorCount = 0;
    boundaryInFront = false;
    runSet = nullptr;
    runScan = SetScan{};
    runBound = 0;
}

void StartFilter::Build(const RegexNode* root, const NodeList& nodes, int32_t flags) {
    Reset();
    if (root == nullptr || (flags & RightToLeft) != 0) return;  // backward searches: no filter
    LeadingPath path;
    FlattenLeadingPath(root, path);

    // The zero-width items in front: anchors are checked at each candidate; a look-around or
    // \G in front is not, so after it the run of a leading repetition is not skipped.
    bool anchored = false;
    bool uncheckedInFront = false;
    auto addAnchor = [this](const AnchorNode* anchor, int32_t offset) {
        if (anchorCount == kMaxAnchors) return false;
        anchors[anchorCount++] = {static_cast<int32_t>(anchor->kind), anchor->positive != 0,
                                  offset};
        return true;
    };
    int i = 0;
    for (; i < path.count && IsZeroWidth(path.items[i]); ++i) {
        if (auto* anchor = dynamic_cast<const AnchorNode*>(path.items[i])) {
            if (anchor->kind == AnchorKind::TextStart && anchor->positive) anchored = true;
            if (anchor->kind == AnchorKind::WordBoundary && anchor->positive)
                boundaryInFront = true;
            if (!addAnchor(anchor, 0)) uncheckedInFront = true;
        } else if (dynamic_cast<const LookAroundNode*>(path.items[i]) != nullptr ||
                   dynamic_cast<const LastMatchEndNode*>(path.items[i]) != nullptr) {
            uncheckedInFront = true;
        }
    }
    const RegexNode* leading = i < path.count ? path.items[i] : nullptr;

    // The items of fixed width after them, and the anchors among those.
    FixedPrefix prefix;
    int j = i;
    for (; j < path.count && !prefix.full; ++j) {
        const RegexNode* item = path.items[j];
        if (IsZeroWidth(item)) {
            if (auto* anchor = dynamic_cast<const AnchorNode*>(item))
                addAnchor(anchor, prefix.count);
            continue;
        }
        if (!AppendFixed(item, prefix)) break;
    }
    fixedCount = prefix.count;
    for (int32_t k = 0; k < fixedCount; ++k) fixed[k] = prefix.sets[k];

    // Then repetitions over sets (and more fixed items) up to an exact literal.
    const LiteralNode* inner = nullptr;
    ByteTable consumable;
    int64_t leastWidth = prefix.count;
    if (!prefix.full) {
        for (int32_t k = 0; k < prefix.count; ++k) consumable.Merge(prefix.sets[k]);
        bool variable = false;
        for (; j < path.count && leastWidth < INT32_MAX / 2; ++j) {
            const RegexNode* item = path.items[j];
            if (IsZeroWidth(item)) continue;
            auto* literal = dynamic_cast<const LiteralNode*>(item);
            if (variable && literal != nullptr && !literal->ignoreCase &&
                literal->text.Count() > 0) {
                inner = literal;
                break;
            }
            ByteTable table;
            int64_t min = 0;
            int64_t most = 0;
            if (RepeatOverSet(item, table, &min, &most)) {
                consumable.Merge(table);
                leastWidth += min;
                variable = true;
                continue;
            }
            FixedPrefix more;
            if (!AppendFixed(item, more) || more.full) break;
            for (int32_t k = 0; k < more.count; ++k) consumable.Merge(more.sets[k]);
            leastWidth += more.count;
        }
    }

    int visits = 0;
    const FirstBytes firstBytes = Analyse(root, 0, visits);
    firstKnown = !firstBytes.unknown && !firstBytes.nullable;
    if (firstKnown) {
        first = firstBytes.bytes;
        firstCount = first.Count();
        for (int c = 0; c < 256; ++c) {
            if (first.Has(static_cast<uint8_t>(c))) onlyByte = static_cast<uint8_t>(c);
        }
    }

    // A leading repetition over a set whose run may be passed over after a failed attempt.
    ByteTable unused;
    int64_t min = 0;
    int64_t most = 0;
    if (!uncheckedInFront && leading != nullptr && RepeatOverSet(leading, unused, &min, &most) &&
        !DependsOnStart(nodes)) {
        auto* bounds = dynamic_cast<const RepeatShortcuts*>(leading);
        if (bounds != nullptr && bounds->byteSet != nullptr) {
            runSet = bounds->byteSet;
            PrepareScan(*runSet, runScan);
            runBound = most;
        }
    }

    auto* text = dynamic_cast<const LiteralNode*>(leading);
    if (anchored) {
        kind = Kind::TextStart;
    } else if (text != nullptr && !text->ignoreCase && text->text.Count() >= 2) {
        kind = Kind::Literal;
        literal.Append(text->text.Data(), text->text.Count(), false);
        literalOffsets = literal.Count() < fixedCount ? literal.Count() : fixedCount;
    } else if (inner != nullptr) {
        kind = Kind::InnerLiteral;
        literal.Append(inner->text.Data(), inner->text.Count(), false);
        prefixBytes = consumable;
        prefixMin = static_cast<int32_t>(leastWidth);
    } else {
        int rarest = -1;
        for (int32_t k = 1; k < fixedCount; ++k) {
            if (fixed[k].Count() != 1) continue;
            uint8_t c = 0;
            while (!fixed[k].Has(c)) ++c;
            if (rarest < 0 || Commonness(c) < Commonness(rareByte)) {
                rarest = k;
                rareByte = c;
            }
        }
        const bool pays = !firstKnown || firstCount >= 3 ||
                          (firstCount == 2 && rarest >= 0 && Commonness(rareByte) < 2);
        if (rarest >= 0 && pays) {
            kind = Kind::FixedByte;
            rareOffset = rarest;
        } else if (firstKnown) {
            kind = Kind::ByteSet;
            PrepareScan(first, firstScan);
        }
    }
}

int32_t StartFilter::NextCandidate(const uint8_t* subject, int32_t length, int32_t from,
                                   Cursor& cursor) const {
    for (;;) {
        const int32_t at = Find(subject, length, from, cursor);
        if (at > length) return length + 1;
        if (Passes(subject, length, at)) return at;
        from = at + 1;
        // Inside a run of word bytes no word boundary holds, so with \b in front no start
        // there can match.
        if (boundaryInFront && at < length && IsWordByte(subject[at])) {
            while (from < length && IsWordByte(subject[from])) ++from;
        }
    }
}

int32_t StartFilter::AfterFailure(const uint8_t* subject, int32_t length, int32_t start) const {
    if (runSet == nullptr || start >= length) return start + 1;
    // Every start inside the run reaches the same continuations at fewer ends, all of which
    // the failed attempt tried, unless the run was longer than the repetition may take.
    const int64_t available = length - start;
    const int64_t limit = runBound < available ? runBound + 1 : available;
    const int64_t n = CountRun(runScan, subject, length, start, static_cast<int32_t>(limit));
    if (n > runBound) return start + 1;
    return static_cast<int32_t>(start + n + 1);
}

// The first position at or after `from` that the filter's kind admits.
int32_t StartFilter::Find(const uint8_t* subject, int32_t length, int32_t from,
                          Cursor& cursor) const {
    auto offsetOf = [&](const void* found, int32_t back) {
        return found == nullptr
                   ? length + 1
                   : static_cast<int32_t>(static_cast<const uint8_t*>(found) - subject) - back;
    };
    switch (kind) {
        case Kind::None:
            return from;
        case Kind::TextStart:
            return from <= 0 ? 0 : length + 1;
        case Kind::Literal: {
            const int32_t n = literal.Count();
            if (from > length - n) return length + 1;
            return offsetOf(memmem(subject + from, static_cast<size_t>(length - from),
                                   literal.Data(), static_cast<size_t>(n)),
                            0);
        }
        case Kind::InnerLiteral:
            return FindAfterPrefix(subject, length, from, cursor);
        case Kind::FixedByte: {
            const int64_t at = static_cast<int64_t>(from) + rareOffset;
            if (at >= length) return length + 1;
            return offsetOf(std::memchr(subject + at, rareByte, static_cast<size_t>(length - at)),
                            rareOffset);
        }
        case Kind::ByteSet: {
            if (from >= length) return length + 1;  // a match needs at least one byte
            if (firstCount == 1)
                return offsetOf(
                    std::memchr(subject + from, onlyByte, static_cast<size_t>(length - from)), 0);
            const int32_t at = FindMember(firstScan, subject, length, from);
            return at < length ? at : length + 1;
        }
    }
    return from;
}

// InnerLiteral: a match from `from` on has the literal at least prefixMin bytes further on,
// with nothing but prefix bytes before it. The first occurrence far enough on bounds every
// later start: a start with a byte the prefix cannot consume between it and that occurrence
// would have the same byte before any later one.
int32_t StartFilter::FindAfterPrefix(const uint8_t* subject, int32_t length, int32_t from,
                                     Cursor& cursor) const {
    const int32_t n = literal.Count();
    for (;;) {
        const int64_t earliest = static_cast<int64_t>(from) + prefixMin;
        if (earliest > length - n) return length + 1;
        if (cursor.literalAt < earliest) {
            const auto e = static_cast<int32_t>(earliest);
            const auto rest = static_cast<size_t>(length - e);
            const void* found =
                n == 1 ? std::memchr(subject + e, literal[0], rest)
                       : memmem(subject + e, rest, literal.Data(), static_cast<size_t>(n));
            if (found == nullptr) return length + 1;
            cursor.literalAt = static_cast<int32_t>(static_cast<const uint8_t*>(found) - subject);
            cursor.clearFrom = cursor.literalAt;
        }
        while (cursor.clearFrom > from && prefixBytes.Has(subject[cursor.clearFrom - 1]))
            --cursor.clearFrom;
        if (cursor.clearFrom <= from) return from;
        from = cursor.clearFrom;  // the byte before it is none the prefix can consume
    }
}

// The checks every candidate must pass: the fixed offsets' bytes, the first byte when the
// kind did not look at it, and the anchors.
bool StartFilter::Passes(const uint8_t* subject, int32_t length, int32_t at) const {
    if (fixedCount > 0) {
        if (fixedCount > length - at) return false;
        for (int32_t k = literalOffsets; k < fixedCount; ++k) {
            if (!fixed[k].Has(subject[at + k])) return false;
        }
    } else if (firstKnown && kind != Kind::ByteSet) {
        if (at >= length || !first.Has(subject[at])) return false;
    }
    for (int32_t k = 0; k < anchorCount; ++k) {
        if (!Holds(anchors[k], subject, length, at)) return false;
    }
    return true;
}

}  // namespace vexora
