#include "regex/search/start_filter.h"

#include <algorithm>
#include <cstring>

#include "regex/analysis/first_bytes.h"
#include "regex/analysis/leading_path.h"
#include "regex/base/flags.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/fingerprint_scan.h"
#include "regex/scan/literal_scan.h"
#include "regex/scan/set_scan.h"
#include "regex/search/pair_scan.h"

namespace vexora {

namespace {

// Whether an attempt's outcome can depend on where it began, beyond the text it sees: a
// back-reference may repeat text captured from the start, a recursion may be abandoned at
// its depth limit.
bool DependsOnStart(const NodeList& nodes) {
    for (int32_t k = 0; k < nodes.Count(); ++k) {
        if (As<BackReferenceNode>(nodes[k]) != nullptr || As<RecursionNode>(nodes[k]) != nullptr)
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

// How rare the literal's rarest byte is in text (lower is rarer), for picking which literal to
// check.
int32_t Rarity(const LiteralNode& literal) {
    int32_t rarest = INT32_MAX;
    for (int32_t k = 0; k < literal.text.Count(); ++k) {
        const int32_t weight = FoldedByteFrequency(literal.text[k], literal.ignoreCase);
        if (weight < rarest) rarest = weight;
    }
    return rarest;
}

// A required byte at least this frequent (per 10,000 bytes of text) is not checked.
constexpr int32_t kCommonByte = 1000;

// Bytes that make up less than 2% of text lie far apart.
constexpr int32_t kRareInText = 200;

// Bytes rarer than this (per 10,000 bytes of text) are found faster than equal pairs are: a
// fixed offset that requires one leaves the choice to the scans for bytes.
constexpr int32_t kRarerThanPairs = 100;

// How many of 10,000 bytes of text are in the set, roughly.
int32_t TextWeight(const ByteTable& set) {
    int32_t weight = 0;
    for (int c = 0; c < 256; ++c) {
        if (set.Has(static_cast<uint8_t>(c))) weight += ByteFrequency(static_cast<uint8_t>(c));
    }
    return weight;
}

// The better of two literals to check: the rarer, then the longer.
const LiteralNode* Rarer(const LiteralNode* a, const LiteralNode* b) {
    if (a == nullptr) return b;
    if (b == nullptr) return a;
    const int32_t ra = Rarity(*a);
    const int32_t rb = Rarity(*b);
    if (ra != rb) return ra < rb ? a : b;
    return b->text.Count() > a->text.Count() ? b : a;
}

// The child that every match of `node` goes through: a repetition's when it runs at least
// once, an atomic group's; null for any other node.
const RegexNode* RequiredChild(const RegexNode* node) {
    if (auto* n = As<GreedyRepeatNode>(node); n && n->min > 0) return n->child;
    if (auto* n = As<LazyRepeatNode>(node); n && n->min > 0) return n->child;
    if (auto* n = As<PossessiveRepeatNode>(node); n && n->min > 0) return n->child;
    if (auto* n = As<ExactRepeatNode>(node); n && n->count > 0) return n->child;
    if (auto* n = As<AtomicGroupNode>(node)) return n->child;
    return nullptr;
}

// A literal that every match of `node` consumes, going the tree's way (`backwards` or not),
// or null. Only what every way of the node must go through counts: a sequence's items, a
// repetition's child when it runs at least once, an atomic group's child. Alternations,
// look-arounds, conditionals, back-references and recursion give none: a look-behind reads
// before the start, and the others may match other text.
const LiteralNode* RequiredIn(const RegexNode* node, bool backwards, int depth, int& visits) {
    if (node == nullptr || depth > kMaxAnalysisDepth || ++visits > kMaxAnalysisNodes)
        return nullptr;
    if (auto* literal = As<LiteralNode>(node)) {
        const bool sameWay = (literal->rightToLeft != 0) == backwards;
        return sameWay && literal->text.Count() > 0 ? literal : nullptr;
    }
    if (auto* sequence = As<SequenceNode>(node)) {
        if ((sequence->rightToLeft != 0) != backwards) return nullptr;
        const LiteralNode* best = nullptr;
        for (int32_t k = 0; k < sequence->items.Count(); ++k)
            best = Rarer(best, RequiredIn(sequence->items[k], backwards, depth + 1, visits));
        return best;
    }
    const RegexNode* child = RequiredChild(node);
    return child != nullptr ? RequiredIn(child, backwards, depth + 1, visits) : nullptr;
}

// A set of bytes one of which every match of `node` consumes, as RequiredIn finds literals:
// the rarest in text of the sets (of one byte each) in its required places, or null.
const CharSetNode* RequiredSetIn(const RegexNode* node, int depth, int& visits) {
    if (node == nullptr || depth > kMaxAnalysisDepth || ++visits > kMaxAnalysisNodes)
        return nullptr;
    if (auto* set = As<CharSetNode>(node)) return set->rightToLeft == 0 ? set : nullptr;
    if (auto* sequence = As<SequenceNode>(node)) {
        if (sequence->rightToLeft != 0) return nullptr;
        const CharSetNode* best = nullptr;
        int32_t bestWeight = INT32_MAX;
        for (int32_t k = 0; k < sequence->items.Count(); ++k) {
            const CharSetNode* set = RequiredSetIn(sequence->items[k], depth + 1, visits);
            if (set == nullptr) continue;
            const int32_t weight = TextWeight(set->Members());
            if (weight < bestWeight) {
                best = set;
                bestWeight = weight;
            }
        }
        return best;
    }
    const RegexNode* child = RequiredChild(node);
    return child != nullptr ? RequiredSetIn(child, depth + 1, visits) : nullptr;
}

// The literal of a right-to-left subtree that is one literal (perhaps inside plain sequences).
const LiteralNode* BehindLiteral(const RegexNode* child) {
    for (int k = 0; k < 8; ++k) {
        auto* sequence = As<SequenceNode>(child);
        if (sequence == nullptr || sequence->items.Count() != 1) break;
        child = sequence->items[0];
    }
    auto* literal = As<LiteralNode>(child);
    return literal != nullptr && literal->rightToLeft != 0 && literal->text.Count() > 0 ? literal
                                                                                        : nullptr;
}

// The literal of a look-behind whose child is one literal (perhaps inside plain sequences).
const LiteralNode* LookBehindLiteral(const RegexNode* node) {
    auto* look = As<LookAroundNode>(node);
    if (look == nullptr || !look->positive) return nullptr;
    return BehindLiteral(look->child);
}

// The literal that a positive look-ahead's body begins with (after zero-width items), or null.
// It stands where the look-ahead stands, as a consumed literal would, though nothing consumes
// it there.
const LiteralNode* LookAheadLiteral(const RegexNode* node) {
    auto* look = As<LookAroundNode>(node);
    if (look == nullptr || !look->positive || look->behind || look->child == nullptr)
        return nullptr;
    LeadingPath body;
    FlattenLeadingPath(look->child, body);
    int i = 0;
    while (i < body.count && IsZeroWidth(body.items[i])) ++i;
    auto* literal = i < body.count ? As<LiteralNode>(body.items[i]) : nullptr;
    return literal != nullptr && literal->rightToLeft == 0 && literal->text.Count() > 0 ? literal
                                                                                        : nullptr;
}

// The alternation of a positive look-behind whose branches are each one non-empty literal
// (perhaps inside plain sequences), as in (?<=Mr\. |Dr\. ), or null.
const AlternationNode* LookBehindLiterals(const RegexNode* node) {
    auto* look = As<LookAroundNode>(node);
    if (look == nullptr || !look->positive || !look->behind) return nullptr;
    auto* alternation = As<AlternationNode>(look->child);
    if (alternation == nullptr || alternation->alternatives.Count() == 0) return nullptr;
    for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
        if (BehindLiteral(alternation->alternatives[k]) == nullptr) return nullptr;
    }
    return alternation;
}

// The literal a branch begins with (after zero-width items), or null.
const LiteralNode* LeadingLiteral(const RegexNode* branch) {
    LeadingPath path;
    FlattenLeadingPath(branch, path);
    int i = 0;
    while (i < path.count && IsZeroWidth(path.items[i])) ++i;
    auto* text = i < path.count ? As<LiteralNode>(path.items[i]) : nullptr;
    return text != nullptr && text->rightToLeft == 0 && text->text.Count() > 0 ? text : nullptr;
}

// An alternation of at most kMaxScannedLiterals branches that each begin with a literal, as
// (?:19|20), or null.
const AlternationNode* LiteralBranches(const RegexNode* node) {
    auto* alternation = As<AlternationNode>(node);
    if (alternation == nullptr || alternation->alternatives.Count() == 0 ||
        alternation->alternatives.Count() > kMaxScannedLiterals)
        return nullptr;
    for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
        if (LeadingLiteral(alternation->alternatives[k]) == nullptr) return nullptr;
    }
    return alternation;
}

}  // namespace

// What Build learns walking the leading path, passed from step to step.
struct StartFilter::Reading {
    LeadingPath path;
    int front = 0;     // the first item that consumes
    int fixedEnd = 0;  // the first item after the fixed prefix
    bool anchored = false;
    bool uncheckedInFront = false;        // a look-around or \G in front, not checked at candidates
    const LiteralNode* behind = nullptr;  // the literal of a leading look-behind
    const AlternationNode* behindSet = nullptr;  // or the literals of one
    bool fixedFull = false;
    // The literal after the leading repetitions (or the alternation of literals there), what
    // they consume and how much.
    const LiteralNode* inner = nullptr;
    const AlternationNode* innerBranches = nullptr;
    ByteTable consumable;
    int64_t leastWidth = 0;
    int64_t mostWidth = 0;  // -1: no bound
};

StartFilter::StartFilter() = default;
StartFilter::StartFilter(StartFilter&&) noexcept = default;
StartFilter& StartFilter::operator=(StartFilter&&) noexcept = default;
StartFilter::~StartFilter() = default;

void StartFilter::Reset() {
    kind = Kind::None;
    firstKnown = false;
    first = ByteTable{};
    firstScan = SetScan{};
    firstCount = 0;
    onlyByte = 0;
    literal = LiteralScan{};
    literalBack = 0;
    prefixBytes = ByteTable{};
    prefixAll = false;
    firstBeforeWalk = false;
    onlyLiteralStops = false;
    prefixMin = 0;
    prefixMost = -1;
    required = LiteralScan{};
    requiredSet.reset();
    innerBranches.reset();
    set.reset();
    pairs.reset();
    fixed.reset();
    fixedCount = 0;
    literalOffsets = 0;
    fixedLanes = false;
    rareOffset = 0;
    rareByte = 0;
    anchorCount = 0;
    boundaryInFront = false;
    runSet = nullptr;
    runScan.reset();
    runBound = 0;
    automaton.reset();
    automatonSet = nullptr;
    atWordStarts = false;
}

// Reads the pattern's leading path in steps: the zero-width items in front, the items of fixed
// width after them, then repetitions over sets up to a literal; the first bytes of the whole
// tree and the run of a leading repetition; then picks the kind of candidates. The literal
// that every match consumes is read for either direction.
void StartFilter::Build(const RegexNode* root, const NodeList& nodes, int32_t flags) {
    Reset();
    if (root == nullptr) return;
    const bool backwards = (flags & RightToLeft) != 0;
    if (!backwards) {
        Reading reading;
        FlattenLeadingPath(root, reading.path);
        ReadFront(reading);
        ReadFixedPrefix(reading);
        ReadInnerLiteral(reading);
        ReadFirstBytes(root);
        ReadLeadingRun(reading, nodes);
        ChooseKind(reading, nodes);
        PrepareFixedLanes();
    }
    ReadRequired(root, backwards);
}

// The zero-width items in front: anchors are checked at each candidate; a look-around or \G
// in front is not, so after it the run of a leading repetition is not skipped. A look-behind
// of a literal is kept for the literal scan.
void StartFilter::ReadFront(Reading& reading) {
    const LeadingPath& path = reading.path;
    int i = 0;
    for (; i < path.count && IsZeroWidth(path.items[i]); ++i) {
        if (auto* anchor = As<AnchorNode>(path.items[i])) {
            if (anchor->kind == AnchorKind::TextStart && anchor->positive) reading.anchored = true;
            if (anchor->kind == AnchorKind::WordBoundary && anchor->positive)
                boundaryInFront = true;
            if (anchorCount == kMaxAnchors) {
                reading.uncheckedInFront = true;
                continue;
            }
            anchors[anchorCount++] = {static_cast<int32_t>(anchor->kind), anchor->positive != 0, 0};
        } else if (As<LookAroundNode>(path.items[i]) != nullptr ||
                   As<LastMatchEndNode>(path.items[i]) != nullptr) {
            reading.uncheckedInFront = true;
            if (reading.behind == nullptr) reading.behind = LookBehindLiteral(path.items[i]);
            if (reading.behindSet == nullptr) reading.behindSet = LookBehindLiterals(path.items[i]);
        }
    }
    reading.front = i;
}

// The items of fixed width after the front, and the anchors among those.
void StartFilter::ReadFixedPrefix(Reading& reading) {
    const LeadingPath& path = reading.path;
    FixedPrefix prefix;
    int j = reading.front;
    for (; j < path.count && !prefix.full; ++j) {
        const RegexNode* item = path.items[j];
        if (IsZeroWidth(item)) {
            auto* anchor = As<AnchorNode>(item);
            if (anchor != nullptr && anchorCount < kMaxAnchors)
                anchors[anchorCount++] = {static_cast<int32_t>(anchor->kind), anchor->positive != 0,
                                          prefix.count};
            continue;
        }
        if (!AppendFixed(item, prefix)) break;
    }
    fixedCount = prefix.count;
    fixed.reset(fixedCount > 0 ? new ByteTable[static_cast<size_t>(fixedCount)] : nullptr);
    for (int32_t k = 0; k < fixedCount; ++k) fixed.get()[k] = prefix.sets[k];
    reading.fixedEnd = j;
    reading.fixedFull = prefix.full;
}

// Then repetitions over sets (and more fixed items) up to a literal: what they consume, at
// least and at most.
void StartFilter::ReadInnerLiteral(Reading& reading) const {
    if (reading.fixedFull || reading.anchored) return;  // anchored: only the text start serves
    const LeadingPath& path = reading.path;
    for (int32_t k = 0; k < fixedCount; ++k) reading.consumable.Merge(fixed.get()[k]);
    reading.leastWidth = reading.mostWidth = fixedCount;
    constexpr int64_t kFar = INT32_MAX / 2;
    bool variable = false;
    for (int j = reading.fixedEnd; j < path.count && reading.leastWidth < kFar; ++j) {
        const RegexNode* item = path.items[j];
        if (IsZeroWidth(item)) {
            // A positive look-ahead that begins with a literal, as in \w+(?=ing\b), places
            // that literal right after the repetitions too.
            const LiteralNode* ahead = variable ? LookAheadLiteral(item) : nullptr;
            if (ahead != nullptr) {
                reading.inner = ahead;
                return;
            }
            continue;
        }
        auto* text = As<LiteralNode>(item);
        if (variable && text != nullptr && text->text.Count() > 0) {
            reading.inner = text;
            return;
        }
        ByteTable table;
        int64_t min = 0;
        int64_t most = 0;
        int64_t width = 0;
        if (RepeatOverSet(item, table, &min, &most)) {
            reading.consumable.Merge(table);
            variable = true;
            width = min;
        } else if (FixedPrefix more; AppendFixed(item, more)) {
            if (more.full) return;
            for (int32_t k = 0; k < more.count; ++k) reading.consumable.Merge(more.sets[k]);
            width = most = more.count;
        } else if (const AlternationNode* branches = variable ? LiteralBranches(item) : nullptr) {
            reading.innerBranches = branches;
            return;
        } else if (ConsumedBytes(item, table, &min, &most)) {
            // Groups and nested repetitions, as the (?:\.\w+)* of \w+(?:\.\w+)*@: what they
            // consume, however they consume it.
            reading.consumable.Merge(table);
            variable = true;
            width = min;
            if (most < 0) most = kFar;
        } else {
            return;
        }
        reading.leastWidth += width;
        if (reading.mostWidth >= 0)
            reading.mostWidth =
                most < kFar && reading.mostWidth + most < kFar ? reading.mostWidth + most : -1;
    }
}

// The bytes any match can begin with.
void StartFilter::ReadFirstBytes(const RegexNode* root) {
    firstKnown = FirstByteSet(root, first.bits);
    if (!firstKnown) return;
    firstCount = first.Count();
    for (int w = 3; w >= 0; --w) {  // the highest member, which is the only one when there is one
        if (first.bits[w] == 0) continue;
        onlyByte = static_cast<uint8_t>(64 * w + 63 - __builtin_clzll(first.bits[w]));
        break;
    }
}

// A leading repetition over a set whose run may be passed over after a failed attempt.
void StartFilter::ReadLeadingRun(const Reading& reading, const NodeList& nodes) {
    const RegexNode* leading =
        reading.front < reading.path.count ? reading.path.items[reading.front] : nullptr;
    ByteTable unused;
    int64_t min = 0;
    int64_t most = 0;
    if (reading.uncheckedInFront || leading == nullptr ||
        !RepeatOverSet(leading, unused, &min, &most) || DependsOnStart(nodes))
        return;
    auto* bounds = ShortcutsOf(leading);
    if (bounds != nullptr && bounds->byteSet != nullptr) {
        runSet = bounds->byteSet;
        runScan = std::make_unique<SetScan>();
        PrepareScan(*runSet, *runScan);
        runBound = most;
    }
}

// The kind of candidates: the text start, a literal (after a look-behind's), a set of
// literals, a byte the subject repeats, a literal after leading repetitions, a rare byte at a
// fixed offset, or the first bytes.
void StartFilter::ChooseKind(const Reading& reading, const NodeList& nodes) {
    const RegexNode* leading =
        reading.front < reading.path.count ? reading.path.items[reading.front] : nullptr;
    auto* text = As<LiteralNode>(leading);
    if (text != nullptr && text->text.Count() == 0) text = nullptr;
    const LiteralNode* behind = reading.behind;
    if (reading.anchored) {
        kind = Kind::TextStart;
        return;
    }
    if (behind != nullptr) {
        // The look-behind's text, then the leading literal's where both fold alike.
        ByteBuffer both;
        both.Append(behind->text.Data(), behind->text.Count(), false);
        const bool joined = text != nullptr && (text->ignoreCase != 0) == (behind->ignoreCase != 0);
        if (joined) both.Append(text->text.Data(), text->text.Count(), false);
        kind = Kind::Literal;
        PrepareLiteral(both.Data(), both.Count(), behind->ignoreCase != 0, literal);
        literalBack = behind->text.Count();
        literalOffsets = joined && text->text.Count() < fixedCount ? text->text.Count()
                         : joined                                  ? fixedCount
                                                                   : 0;
        return;
    }
    if (text != nullptr && text->text.Count() >= 2) {
        kind = Kind::Literal;
        PrepareLiteral(text->text.Data(), text->text.Count(), text->ignoreCase != 0, literal);
        literalOffsets = text->text.Count() < fixedCount ? text->text.Count() : fixedCount;
        return;
    }
    if (ReadSetAutomaton(leading)) {
        kind = Kind::SetAutomaton;
        return;
    }
    if (ReadLiteralSet(leading)) {
        kind = Kind::LiteralSet;
        return;
    }
    if (ReadPairs(reading, nodes)) return;
    if ((reading.inner != nullptr || reading.innerBranches != nullptr) &&
        InnerLiteralPays(reading)) {
        kind = Kind::InnerLiteral;
        if (reading.inner != nullptr)
            PrepareLiteral(reading.inner->text.Data(), reading.inner->text.Count(),
                           reading.inner->ignoreCase != 0, literal);
        else
            PrepareInnerBranches(reading.innerBranches);
        prefixBytes = reading.consumable;
        prefixAll = prefixBytes.Count() == 256;
        ByteTable every;
        for (int w = 0; w < 4; ++w) every.bits[w] = ~uint64_t{0};
        firstBeforeWalk = 2 * TextWeight(prefixBytes) >= TextWeight(every);
        if (reading.inner != nullptr && reading.inner->text.Count() == 1) {
            ByteTable stops;
            AddByte(stops, reading.inner->text[0], reading.inner->ignoreCase != 0);
            onlyLiteralStops = true;
            for (int w = 0; w < 4; ++w)
                onlyLiteralStops = onlyLiteralStops && (~prefixBytes.bits[w] & ~stops.bits[w]) == 0;
        }
        prefixMin = static_cast<int32_t>(reading.leastWidth);
        prefixMost = reading.mostWidth;
        if (firstKnown) PrepareScan(first, firstScan);
        return;
    }
    // A single first byte is found by memchr, quicker than the look-behind's literals.
    if (reading.behindSet != nullptr && !(firstKnown && firstCount == 1) &&
        ReadBehindSet(reading.behindSet)) {
        kind = Kind::BehindSet;
        return;
    }
    if (ReadFixedLiteral()) return;
    int rarest = -1;
    for (int32_t k = 1; k < fixedCount; ++k) {
        if (fixed.get()[k].Count() != 1) continue;
        uint8_t c = 0;
        while (!fixed.get()[k].Has(c)) ++c;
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

// The first fixed offsets as a literal, when at least two of them each admit one byte or the
// two cases of one letter, as 0[xX] does: then those offsets are scanned for together, two
// bytes at every offset of a block, rather than the first byte alone. The literal is folded
// where a letter's two cases are; it stops before an offset the one way of comparing does not
// give exactly, so that the scan matches those offsets and no others.
bool StartFilter::ReadFixedLiteral() {
    uint8_t bytes[kMaxFixedOffsets];
    auto lengthOf = [&](bool folded) {
        int32_t n = 0;
        for (; n < fixedCount; ++n) {
            const ByteTable& members = fixed.get()[n];
            const int32_t count = members.Count();
            uint8_t c = 0;
            while (count > 0 && !members.Has(c)) ++c;
            const bool letter = IsAsciiLetter(c);
            const bool single = count == 1 && (!folded || !letter);
            const bool pair = folded && count == 2 && letter && members.Has(AsciiLower(c)) &&
                              members.Has(static_cast<uint8_t>(AsciiLower(c) - 32));
            if (!single && !pair) break;
            bytes[n] = c;
        }
        return n;
    };
    const int32_t exact = lengthOf(false);
    const int32_t folded = lengthOf(true);
    const bool fold = folded > exact;
    const int32_t n = fold ? folded : exact;
    if (n < 2) return false;
    lengthOf(fold);  // the bytes of the longer way
    kind = Kind::Literal;
    PrepareLiteral(bytes, n, fold, literal);
    literalOffsets = n;
    return true;
}

// An alternation whose branches each begin with a literal (after zero-width items), few
// enough to be scanned for together: those literals, in set->texts, or in set->fingerprints
// when there are more than kMaxSetLiterals, or three or more as wide as the fingerprints, and
// their fingerprints leave at most half the starts in text that the first bytes leave.
bool StartFilter::ReadLiteralSet(const RegexNode* leading) {
    auto* alternation = As<AlternationNode>(leading);
    if (alternation == nullptr || alternation->alternatives.Count() == 0 ||
        alternation->alternatives.Count() > FingerprintSet::kMaxLiterals)
        return false;
    const int32_t count = alternation->alternatives.Count();
    const LiteralNode* texts[FingerprintSet::kMaxLiterals] = {};
    int32_t shortest = INT32_MAX;
    for (int32_t k = 0; k < count; ++k) {
        LeadingPath path;
        FlattenLeadingPath(alternation->alternatives[k], path);
        int i = 0;
        while (i < path.count && IsZeroWidth(path.items[i])) ++i;
        auto* text = i < path.count ? As<LiteralNode>(path.items[i]) : nullptr;
        if (text == nullptr || text->rightToLeft != 0 || text->text.Count() == 0) return false;
        texts[k] = text;
        shortest = std::min(shortest, text->text.Count());
    }
    if (count > kMaxSetLiterals) return ReadFingerprints(texts, count);
    // Three literals or more of the fingerprints' width each: one pass of the fingerprints
    // finds them quicker than a scan for each one's rarest pair (twice as fast on text).
    if (count >= 3 && shortest >= FingerprintSet::kMaxWidth && ReadFingerprints(texts, count))
        return true;
    // Where a match can begin with two bytes only, or with bytes rare in text (the capitals
    // of names), the scan for those bytes is as quick as the literals', unless the literals
    // have two bytes each to scan for: bytes rare in prose are common in other text (the
    // capitals of C headers and manual pages), where the literals' rarest pairs stop at four
    // times fewer places.
    if (firstKnown && (firstCount <= 2 || TextWeight(first) < kRareInText) && shortest < 2)
        return false;
    set = std::make_unique<SetLiterals>();
    set->count = count;
    for (int32_t k = 0; k < count; ++k)
        PrepareLiteral(texts[k]->text.Data(), texts[k]->text.Count(), texts[k]->ignoreCase != 0,
                       set->texts[k]);
    return true;
}

// An alternation of at least kMinAutomatonLiterals branches that each begin with a literal
// (after zero-width items), all exact or all with their letters folded: the automaton of those
// literals, in the order of the branches, unless there are few enough for the fingerprints and
// these rule out most starts in text, or all are single bytes.
bool StartFilter::ReadSetAutomaton(const RegexNode* leading) {
    auto* alternation = As<AlternationNode>(leading);
    if (alternation == nullptr || alternation->alternatives.Count() < kMinAutomatonLiterals)
        return false;
    const int32_t count = alternation->alternatives.Count();
    Buffer<SetLiteral> literals;
    literals.Resize(count, SetLiteral{});
    int32_t longest = 0;
    bool wordsOnly = boundaryInFront;  // every literal begins with a word byte
    for (int32_t k = 0; k < count; ++k) {
        LeadingPath path;
        FlattenLeadingPath(alternation->alternatives[k], path);
        int i = 0;
        while (i < path.count && IsZeroWidth(path.items[i])) ++i;
        auto* text = i < path.count ? As<LiteralNode>(path.items[i]) : nullptr;
        if (text == nullptr || text->rightToLeft != 0 || text->text.Count() == 0) return false;
        literals[k] = {text->text.Data(), text->text.Count(), text->ignoreCase != 0};
        longest = std::max(longest, text->text.Count());
        wordsOnly = wordsOnly && IsWordByte(text->text[0]);
    }
    // Literals of one byte each are the first bytes, which a set scan finds as they are.
    if (longest == 1) return false;
    if (count <= FingerprintSet::kMaxLiterals) {
        auto fingerprints = std::make_unique<FingerprintSet>();
        PrepareFingerprints(literals.Data(), count, *fingerprints);
        if (FingerprintWeight(*fingerprints) <= kDenseFingerprints) return false;
    }
    auto built = std::make_unique<LiteralAutomaton>();
    if (!built->Build(literals.Data(), count)) return false;
    automaton = std::move(built);
    automatonSet = alternation;
    atWordStarts = wordsOnly && !automaton->SkipsStart();
    return true;
}

// A group and a back-reference to it that make the subject repeat a byte at every match.
bool StartFilter::ReadPairs(const Reading& reading, const NodeList& nodes) {
    auto found = std::make_unique<Pairs>();
    if (ReadRunPair(reading.path, nodes, found->run)) {
        kind = Kind::RunPair;
        pairs = std::move(found);
        return true;
    }
    if (!ReadEqualPair(reading.path, nodes, found->equal)) return false;
    // The first bytes, or a single byte at a later offset, that are scanned for instead.
    for (int32_t k = 0; k < fixedCount; ++k) {
        if ((k == 0 || fixed.get()[k].Count() == 1) && TextWeight(fixed.get()[k]) < kRarerThanPairs)
            return false;
    }
    kind = Kind::EqualPair;
    pairs = std::move(found);
    return true;
}

bool StartFilter::ReadFingerprints(const LiteralNode* const* texts, int32_t count) {
    SetLiteral literals[FingerprintSet::kMaxLiterals];
    for (int32_t k = 0; k < count; ++k)
        literals[k] = {texts[k]->text.Data(), texts[k]->text.Count(), texts[k]->ignoreCase != 0};
    auto fingerprints = std::make_unique<FingerprintSet>();
    PrepareFingerprints(literals, count, *fingerprints);
    const int32_t firstWeight = firstKnown ? TextWeight(first) : 10000;
    if (2 * FingerprintWeight(*fingerprints) > firstWeight) return false;
    set = std::make_unique<SetLiterals>();
    set->fingerprints = std::move(fingerprints);
    set->count = count;
    return true;
}

// The literals of a look-behind in front, when there are few enough to be scanned for together,
// none is a single byte, which would be found nearly everywhere, and none is longer than
// kMaxBehindLiteral.
bool StartFilter::ReadBehindSet(const AlternationNode* alternation) {
    const int32_t count = alternation->alternatives.Count();
    if (count > kMaxSetLiterals) return false;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t n = BehindLiteral(alternation->alternatives[k])->text.Count();
        if (n < 2 || n > kMaxBehindLiteral) return false;
    }
    set = std::make_unique<SetLiterals>();
    set->count = count;
    ByteTable firstBytes;
    set->behindLeast = INT32_MAX;
    set->behindMost = 0;
    for (int32_t k = 0; k < count; ++k) {
        const LiteralNode* text = BehindLiteral(alternation->alternatives[k]);
        const int32_t n = text->text.Count();
        PrepareLiteral(text->text.Data(), n, text->ignoreCase != 0, set->texts[k]);
        if (n < set->behindLeast) set->behindLeast = n;
        if (n > set->behindMost) set->behindMost = n;
        AddByte(firstBytes, text->text[0], text->ignoreCase != 0);
    }
    set->behindRare = TextWeight(firstBytes) < kRareInText;
    if (set->behindRare) PrepareScan(firstBytes, set->behindScan);
    return true;
}

// The literal every match consumes, unless the kind of candidates already looks for it.
void StartFilter::ReadRequired(const RegexNode* root, bool backwards) {
    int visits = 0;
    const LiteralNode* text = RequiredIn(root, backwards, 0, visits);
    if (text == nullptr) {
        // Without a literal, forwards, a set rare in text (the digits): where none of its
        // bytes is left, no start can match.
        visits = 0;
        const CharSetNode* needed = backwards ? nullptr : RequiredSetIn(root, 0, visits);
        // (Not where a match may begin with one of its bytes, as [+-]?\d+ does: there the
        // candidates stand on them, and the check would rule out next to nothing.)
        bool overlaps = false;
        if (needed != nullptr && firstKnown) {
            const ByteTable members = needed->Members();
            for (int w = 0; w < 4; ++w)
                overlaps = overlaps || (members.bits[w] & first.bits[w]) != 0;
        }
        if (needed != nullptr && TextWeight(needed->Members()) < kRareInText && !overlaps &&
            !(firstKnown && TextWeight(first) <= TextWeight(needed->Members()))) {
            requiredSet = std::make_unique<SetScan>();
            PrepareScan(needed->Members(), *requiredSet);
        }
        return;
    }
    const bool folded = text->ignoreCase != 0;
    LiteralScan scan;
    PrepareLiteral(text->text.Data(), text->text.Count(), folded, scan);
    const int32_t back = kind == Kind::Literal ? literalBack : 0;
    bool letters = false;
    for (int32_t k = 0; k < scan.text.Count(); ++k)
        letters = letters || IsAsciiLetter(scan.text[k]);
    const bool found = (kind == Kind::Literal || kind == Kind::InnerLiteral) &&
                       (literal.folded == folded || !letters) &&
                       literal.text.Count() - back >= scan.text.Count() &&
                       std::memcmp(literal.text.Data() + back, scan.text.Data(),
                                   static_cast<size_t>(scan.text.Count())) == 0;
    const bool fixedByte =
        kind == Kind::FixedByte && !folded && scan.text.Count() == 1 && scan.text[0] == rareByte;
    // A byte as common as the space (every few bytes of text) would be looked for again at
    // nearly every start, and rules out none.
    const bool common = scan.text.Count() == 1 && Rarity(*text) >= kCommonByte;
    if (!found && !fixedByte && !common) required = scan;
}

int32_t StartFilter::NextCandidate(const uint8_t* subject, int32_t length, int32_t from,
                                   Cursor& cursor) const {
    for (;;) {
        const int32_t at = Find(subject, length, from, cursor);
        if (at > length) return length + 1;
        if (Passes(subject, length, at)) {
            if (at > cursor.requiredAt && !RequiredHolds(subject, length, at, cursor))
                return length + 1;
            return at;
        }
        from = at + 1;
        // Inside a run of word bytes no word boundary holds, so with \b in front no start
        // there can match.
        if (boundaryInFront && at < length && IsWordByte(subject[at])) {
            while (from < length && IsWordByte(subject[from])) ++from;
        }
    }
}

// Whether the required literal occurs at or after `at`; where it does not, no later start can
// match either. The occurrence found serves every start up to it.
bool StartFilter::RequiredHolds(const uint8_t* subject, int32_t length, int32_t at,
                                Cursor& cursor) const {
    if (requiredSet != nullptr) {
        cursor.requiredAt = FindMemberFar(*requiredSet, subject, length, at);
        return cursor.requiredAt < length;
    }
    if (required.text.Count() == 0) {
        cursor.requiredAt = INT32_MAX;  // nothing to check: every start up to the end passes
        return true;
    }
    cursor.requiredAt = FindLiteral(required, subject, length, at);
    return cursor.requiredAt >= 0;
}

int32_t StartFilter::PreviousCandidate(const uint8_t* subject, int32_t from, Cursor& cursor) const {
    if (required.text.Count() == 0 || cursor.requiredEnd <= from) return from;
    const int32_t at = FindLiteralBefore(required, subject, from);
    if (at < 0) return -1;
    cursor.requiredEnd = at + required.text.Count();
    return from;
}

int32_t StartFilter::AfterFailure(const uint8_t* subject, int32_t length, int32_t start) const {
    if (runSet == nullptr || start >= length) return start + 1;
    // Every start inside the run reaches the same continuations at fewer ends, all of which
    // the failed attempt tried, unless the run was longer than the repetition may take.
    const int64_t available = length - start;
    const int64_t limit = runBound < available ? runBound + 1 : available;
    const int64_t n = CountRun(*runScan, subject, length, start, static_cast<int32_t>(limit));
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
        case Kind::Literal:
        case Kind::LiteralSet:
        case Kind::BehindSet:
        case Kind::EqualPair:
        case Kind::RunPair:
            return FindLiterals(subject, length, from);
        case Kind::InnerLiteral:
            return FindAfterPrefix(subject, length, from, cursor);
        case Kind::SetAutomaton:
            return FindInAutomaton(subject, length, from);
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

// Literal, LiteralSet, BehindSet and the pairs: scans that go far, kept out of Find like the
// next (one call there for all of them keeps Find small enough to inline the scans of the
// others).
int32_t StartFilter::FindLiterals(const uint8_t* subject, int32_t length, int32_t from) const {
    if (kind == Kind::BehindSet) return FindAfterSet(subject, length, from);
    if (kind == Kind::EqualPair || kind == Kind::RunPair) return FindPair(subject, length, from);
    if (kind == Kind::LiteralSet) {
        const int32_t at = set->fingerprints != nullptr
                               ? FindFingerprinted(*set->fingerprints, subject, length, from)
                               : FindLiteralSet(set->texts, set->count, subject, length, from);
        return at < 0 ? length + 1 : at;
    }
    // The look-behind's bytes stand before the start.
    const int32_t at = FindLiteral(literal, subject, length, from - literalBack);
    return at < 0 ? length + 1 : at + literalBack;
}

// SetAutomaton: the leftmost start of one of the literals.
int32_t StartFilter::FindInAutomaton(const uint8_t* subject, int32_t length, int32_t from) const {
    if (atWordStarts) return FindAtWordStarts(subject, length, from);
    const int32_t at = automaton->FindStart(subject, length, from);
    return at < 0 ? length + 1 : at;
}

// The first start of a word at or after `from` where one of the literals occurs: a start
// inside a word or before a byte of no word has no \b before a literal.
int32_t StartFilter::FindAtWordStarts(const uint8_t* subject, int32_t length, int32_t from) const {
    for (int32_t p = from < 0 ? 0 : from; p < length; ++p) {
        if (p > 0 && IsWordByte(subject[p - 1])) {
            while (p < length && IsWordByte(subject[p])) ++p;
        }
        while (p < length && !IsWordByte(subject[p])) ++p;
        if (p >= length) break;
        if (automaton->OccursAt(subject, length, p)) return p;
    }
    return length + 1;
}

// BehindSet: the first end at or after `from` of an occurrence of one of the literals. Such an
// occurrence starts at from - behindMost or later; those are looked at in order until one
// starts too late for even the shortest literal to end before the least end found, each scan
// reaching only as far as an occurrence that could still end before it.
int32_t StartFilter::FindAfterSet(const uint8_t* subject, int32_t length, int32_t from) const {
    const SetLiterals& behind = *set;
    const int32_t behindLeast = behind.behindLeast;
    const int32_t behindMost = behind.behindMost;
    int64_t best = static_cast<int64_t>(length) + 1;
    int32_t at = from - behindMost < 0 ? 0 : from - behindMost;
    for (;;) {
        const int64_t reach = best - 1 - behindLeast + behindMost;
        const auto end = static_cast<int32_t>(reach < length ? reach : length);
        at = FindBehindLiteral(subject, end, at);
        if (at < 0 || at + behindLeast >= best) break;
        for (int32_t k = 0; k < behind.count; ++k) {
            const int32_t after = at + behind.texts[k].text.Count();
            if (after >= from && after < best && after <= end &&
                LiteralAt(behind.texts[k], subject, at))
                best = after;
        }
        ++at;
    }
    return static_cast<int32_t>(best);
}

// The first offset at or after `from` where one of the look-behind's literals occurs in the
// `length` bytes, or -1.
int32_t StartFilter::FindBehindLiteral(const uint8_t* subject, int32_t length, int32_t from) const {
    const SetLiterals& behind = *set;
    if (!behind.behindRare)
        return FindLiteralSet(behind.texts, behind.count, subject, length, from);
    for (int32_t at = from;; ++at) {
        at = FindMemberFar(behind.behindScan, subject, length, at);
        if (at >= length) return -1;
        for (int32_t k = 0; k < behind.count; ++k) {
            const LiteralScan& text = behind.texts[k];
            const bool lead = text.folded ? BytesEqualFolded(subject[at], text.text[0])
                                          : subject[at] == text.text[0];
            if (lead && text.text.Count() <= length - at && LiteralAt(text, subject, at)) return at;
        }
    }
}

// EqualPair and RunPair.
int32_t StartFilter::FindPair(const uint8_t* subject, int32_t length, int32_t from) const {
    return kind == Kind::EqualPair ? FindEqualPair(pairs->equal, subject, length, from)
                                   : FindRunPair(pairs->run, subject, length, from);
}

void StartFilter::MatchAtCandidate(const uint8_t* subject, int32_t length, int32_t start,
                                   int32_t* groupEnd, int32_t* end) const {
    RunPairMatch(pairs->run, subject, length, start, groupEnd, end);
}

// InnerLiteral: a match from `from` on has the literal at least prefixMin bytes further on,
// and at most prefixMost when that is bound, with nothing but prefix bytes before it. The
// first occurrence far enough on bounds every later start: a start with a byte the prefix
// cannot consume between it and that occurrence would have the same byte before any later
// one, and a start further before it than the prefix can reach has no occurrence in reach
// (none lies between the start's earliest and that one). Of the starts an occurrence serves,
// only those at a first byte are looked at, the first of them found by a scan, as the
// opening quote of "[^"]*", whose repetition consumes nearly any byte.
int32_t StartFilter::FindAfterPrefix(const uint8_t* subject, int32_t length, int32_t from,
                                     Cursor& cursor) const {
    const int32_t n = innerBranches != nullptr ? innerBranches->least : literal.text.Count();
    for (;;) {
        const int64_t earliest = static_cast<int64_t>(from) + prefixMin;
        if (earliest > length - n) return length + 1;
        if (cursor.literalAt < earliest) {
            const auto e = static_cast<int32_t>(earliest);
            const int32_t found = innerBranches != nullptr
                                      ? FindInnerBranch(subject, length, e)
                                      : FindLiteral(literal, subject, length, e);
            if (found < 0) return length + 1;
            cursor.literalAt = cursor.clearFrom = found;
            // Where the literal's byte is the only one the prefix cannot consume, none stands
            // between the earliest offset and the occurrence, the first from there.
            if (onlyLiteralStops) cursor.clearFrom = e;
        }
        if (prefixMost >= 0 && cursor.literalAt - prefixMost > from)
            from = static_cast<int32_t>(cursor.literalAt - prefixMost);
        // The first start at a first byte, up to the last start the occurrence serves; false
        // when there is none.
        auto toFirstByte = [&]() {
            if (!firstKnown || first.Has(subject[from])) return true;
            const int32_t last = cursor.literalAt - prefixMin;
            const int32_t at = FindMemberFar(firstScan, subject, last + 1, from);
            from = at > last ? last + 1 : at;
            return at <= last;
        };
        // Where the prefix consumes most bytes of text, the way back to `from` is long and the
        // first bytes are looked for first; else the way back ends soon, and bounds that scan.
        if (firstBeforeWalk && !toFirstByte()) continue;
        if (!prefixAll) {
            while (cursor.clearFrom > from && prefixBytes.Has(subject[cursor.clearFrom - 1]))
                --cursor.clearFrom;
            if (cursor.clearFrom > from) {
                from = cursor.clearFrom;  // the byte before it is none the prefix can consume
                continue;
            }
        }
        if (!firstBeforeWalk && !toFirstByte()) continue;
        return from;  // every byte from `from` up to the literal can be consumed
    }
}

// Whether the literal after the leading repetitions rules out more starts than the first bytes
// do. A literal of two bytes or more is rare wherever its bytes are; a single byte is not
// worth it where it is far more frequent in text than the first bytes, as the e of Q\w*e, or
// where one first byte, found as quickly, is as rare, as the < of <[^>]*>.
bool StartFilter::InnerLiteralPays(const Reading& reading) const {
    if (!firstKnown) return true;
    int32_t weight = 0;
    bool single = false;
    auto add = [&](const LiteralNode* text) {
        if (text->text.Count() > 1) return;
        single = true;
        weight += FoldedByteFrequency(text->text[0], text->ignoreCase != 0);
    };
    if (reading.inner != nullptr) {
        add(reading.inner);
    } else {
        for (int32_t k = 0; k < reading.innerBranches->alternatives.Count(); ++k)
            add(LeadingLiteral(reading.innerBranches->alternatives[k]));
    }
    if (!single) return true;
    const int32_t firstWeight = TextWeight(first);
    return firstCount == 1 ? weight < firstWeight : weight <= 4 * firstWeight;
}

// InnerLiteral after an alternation of literals: the literals the branches begin with.
void StartFilter::PrepareInnerBranches(const AlternationNode* alternation) {
    innerBranches = std::make_unique<InnerBranches>();
    innerBranches->count = alternation->alternatives.Count();
    innerBranches->least = INT32_MAX;
    for (int32_t k = 0; k < innerBranches->count; ++k) {
        const LiteralNode* text = LeadingLiteral(alternation->alternatives[k]);
        PrepareLiteral(text->text.Data(), text->text.Count(), text->ignoreCase != 0,
                       innerBranches->texts[k]);
        if (text->text.Count() < innerBranches->least) innerBranches->least = text->text.Count();
    }
}

// The first offset at or after `from` where one of the branches' literals occurs, or -1.
int32_t StartFilter::FindInnerBranch(const uint8_t* subject, int32_t length, int32_t from) const {
    return FindLiteralSet(innerBranches->texts, innerBranches->count, subject, length, from);
}

namespace {

// The range [low, low + span] that holds exactly the members of `set`, if there is one.
bool AsRange(const ByteTable& set, uint8_t* low, uint8_t* span) {
    const int32_t count = set.Count();
    if (count == 0) return false;
    int c = 0;
    while (!set.Has(static_cast<uint8_t>(c))) ++c;
    for (int k = c; k < c + count; ++k) {
        if (k > 255 || !set.Has(static_cast<uint8_t>(k))) return false;
    }
    *low = static_cast<uint8_t>(c);
    *span = static_cast<uint8_t>(count - 1);
    return true;
}

}  // namespace

void StartFilter::PrepareFixedLanes() {
    fixedLanes = false;
    if (fixedCount <= literalOffsets || fixedCount > kFixedLanes) return;
    for (int32_t k = 0; k < kFixedLanes; ++k) {
        fixedLow[k] = 0;
        fixedSpan[k] = 255;
        fixedOutside[k] = 0;
    }
    for (int32_t k = literalOffsets; k < fixedCount; ++k) {
        if (AsRange(fixed.get()[k], &fixedLow[k], &fixedSpan[k])) continue;
        ByteTable others;
        for (int w = 0; w < 4; ++w) others.bits[w] = ~fixed.get()[k].bits[w];
        if (!AsRange(others, &fixedLow[k], &fixedSpan[k])) return;
        fixedOutside[k] = 0xFF;
    }
    fixedLanes = true;
}

// Whether the bytes at offsets literalOffsets .. fixedCount - 1 from `at`, all within the
// subject, are in their sets, byte by byte.
inline bool StartFilter::FixedBytesHold(const uint8_t* subject, int32_t at) const {
    for (int32_t k = literalOffsets; k < fixedCount; ++k) {
        if (!fixed.get()[k].Has(subject[at + k])) return false;
    }
    return true;
}

// Whether the 16 bytes from `at`, all within the subject, hold in their lanes (see
// fixedLanes). Out of line, so that the byte-by-byte test stays small where it is inlined.
[[gnu::noinline]] bool StartFilter::FixedLanesHold(const uint8_t* subject, int32_t at) const {
#if defined(__SSE2__)
    auto load = [](const uint8_t* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    };
    const __m128i span = load(fixedSpan);
    const __m128i offset = _mm_sub_epi8(load(subject + at), load(fixedLow));
    const __m128i inside = _mm_cmpeq_epi8(_mm_max_epu8(offset, span), span);
    return _mm_movemask_epi8(_mm_xor_si128(inside, load(fixedOutside))) == 0xFFFF;
#else
    return FixedBytesHold(subject, at);
#endif
}

// The checks every candidate must pass: the fixed offsets' bytes, the first byte when the
// kind did not look at it, and the anchors.
bool StartFilter::Passes(const uint8_t* subject, int32_t length, int32_t at) const {
    if (fixedCount > 0) {
        if (fixedCount > length - at) return false;
        const bool held = fixedLanes && length - at >= kFixedLanes ? FixedLanesHold(subject, at)
                                                                   : FixedBytesHold(subject, at);
        if (!held) return false;
    } else if (firstKnown && kind != Kind::ByteSet) {
        if (at >= length || !first.Has(subject[at])) return false;
    }
    for (int32_t k = 0; k < anchorCount; ++k) {
        if (!Holds(anchors[k], subject, length, at)) return false;
    }
    return true;
}

}  // namespace vexora
