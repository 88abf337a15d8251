// With shortcuts on, the node assembly folds chains of repetitions that offer the same ends in the
// same order as one repetition, so that the ways of the chain do not multiply: x?x?x?...
// written k times tries 2^k ways to reach k + 1 ends, and (?:(?:x?)?)? tries every iteration
// once per level. The folded tree gives the same matches and captures in the same
// leftmost-first order; without shortcuts the tree keeps the pattern's shape, which
// tests/regex/repeat_chain_test.cpp and the fuzzer compare it with.
#include "regex/analysis/memo_plan.h"
#include "regex/compiler/node_assembly.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// The bytes a child matches when it matches exactly one byte in one way and nothing else
// (a set, a class or a one-byte literal), with its direction; false for any other child.
bool OneByteMembers(const RegexNode* node, uint64_t bits[4], int32_t& rightToLeft) {
    const auto* set = As<CharSetNode>(node);
    const auto* posix = As<PosixClassNode>(node);
    const auto* literal = As<LiteralNode>(node);
    if (set == nullptr && posix == nullptr && (literal == nullptr || literal->text.Count() != 1))
        return false;
    rightToLeft = set != nullptr     ? set->rightToLeft
                  : posix != nullptr ? posix->rightToLeft
                                     : literal->rightToLeft;
    for (int32_t k = 0; k < 4; ++k) bits[k] = 0;
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<uint8_t>(c);
        const bool member = set != nullptr        ? set->Contains(byte)
                            : posix != nullptr    ? posix->Contains(byte)
                            : literal->ignoreCase ? BytesEqualFolded(byte, literal->text[0])
                                                  : byte == literal->text[0];
        if (member) bits[c >> 6] |= uint64_t{1} << (c & 63);
    }
    return true;
}

bool SameOneByteChild(const RegexNode* a, const RegexNode* b) {
    uint64_t first[4];
    uint64_t second[4];
    int32_t firstDirection = 0;
    int32_t secondDirection = 0;
    if (!OneByteMembers(a, first, firstDirection) || !OneByteMembers(b, second, secondDirection))
        return false;
    if ((firstDirection != 0) != (secondDirection != 0)) return false;
    for (int32_t k = 0; k < 4; ++k) {
        if (first[k] != second[k]) return false;
    }
    return true;
}

// A joined repetition counts at most this many iterations, far below kUnbounded, which marks a
// repetition without an upper bound; a chain that would go past it goes on in a new one.
constexpr int64_t kMaxJoinedCount = kUnbounded / 2;

bool Unbounded(const RepeatBounds& repeat) {
    return repeat.extra == kUnbounded - repeat.min;
}

// Whether `next`, standing right after `repeat` in a sequence, joins it: both repetitions of
// the same kind over the same one-byte child. Such a child matches the same bytes wherever it
// stands, so the pair reaches every count from the sum of the least counts to the sum of the
// most; a greedy pair reaches them from the most down, a lazy one from the least up, as one
// repetition with the summed bounds does, and a way that reaches a count a former way reached
// has the same end and captures, so it fails as that one did. A possessive pair takes as many
// as it can, as one does, when the one tried second may take none (a?+a++ fails on one byte;
// a++ not). A sequence read right to left, as a look-behind's, tries `next` first.
template <typename Repeat>
bool Joins(const RegexNode* repeat, const RegexNode* next, bool possessive, bool rightToLeft) {
    const auto* first = As<Repeat>(repeat);
    const auto* second = As<Repeat>(next);
    if (first == nullptr || second == nullptr) return false;
    if (possessive && (rightToLeft ? first : second)->min != 0) return false;
    return SameOneByteChild(first->child, second->child);
}

// The summed bounds, false when they would not fit the counts (only a pattern of millions of
// pieces comes near).
bool Join(RepeatBounds& first, const RepeatBounds& second) {
    const bool unbounded = Unbounded(first) || Unbounded(second);
    const int64_t min = int64_t{first.min} + second.min;
    const int64_t extra = unbounded ? kUnbounded - min : int64_t{first.extra} + second.extra;
    if (min + (unbounded ? 0 : extra) > kMaxJoinedCount) return false;
    first.min = static_cast<int32_t>(min);
    first.extra = static_cast<int32_t>(extra);
    return true;
}

}  // namespace

void NodeAssembly::JoinRepeatChains(SequenceNode& sequence) const {
    if (!shortcuts) return;
    NodeList& items = sequence.items;
    const bool rightToLeft = sequence.rightToLeft != 0;
    int32_t kept = 0;
    for (int32_t k = 0; k < items.Count(); ++k) {
        RegexNode* item = items[k];
        if (kept > 0) {
            RegexNode* last = items[kept - 1];
            auto* bounds = BoundsOf(last);
            if (bounds != nullptr &&
                (Joins<GreedyRepeatNode>(last, item, false, rightToLeft) ||
                 Joins<LazyRepeatNode>(last, item, false, rightToLeft) ||
                 Joins<PossessiveRepeatNode>(last, item, true, rightToLeft)) &&
                Join(*bounds, *BoundsOf(item)))
                continue;  // the joined item stays in the node list, out of the tree
        }
        items[kept++] = item;
    }
    items.Truncate(kept);
}

// x? (greedy or lazy, min 0, extra 1) directly around another repetition `atom` with the
// least count 0, as (?:x?)?, (?:x??)? or (?:x*)?: what stands for the pair, or null when the
// pair stays. An iteration of either that matches nothing is passed over, so the outer one
// passes over the inner one's empty way: around y? or y?? it offers y's ways that match
// something, in their order, then (greedy) or before them (lazy) the empty way, which is its
// own kind of y?; around y{0,n} or y* of its own kind it offers that repetition's ways again.
// Mixed kinds around a wider repetition stay (lazy around x* gives 0, then n, n-1, ...).
RegexNode* NodeAssembly::FoldOptional(RegexNode* atom, bool lazy, int32_t min, int32_t max,
                                      int32_t f) {
    if (!shortcuts || min != 0 || max != 1) return nullptr;
    auto* greedyInner = As<GreedyRepeatNode>(atom);
    auto* lazyInner = As<LazyRepeatNode>(atom);
    RepeatBounds* inner = greedyInner != nullptr ? static_cast<RepeatBounds*>(greedyInner)
                                                 : static_cast<RepeatBounds*>(lazyInner);
    if (inner == nullptr || inner->min != 0) return nullptr;
    if ((lazyInner != nullptr) == lazy) return atom;
    // Greedy around y??, an iteration that y's later way leaves empty keeps what y's groups
    // captured where y? would drop it: with groups inside, the pair stays.
    if (inner->extra != 1 || (!lazy && HoldsGroups(inner->child))) return nullptr;
    if (lazy) return MakeRepeatOf<LazyRepeatNode>(inner->child, 0, 1, f);
    return MakeRepeatOf<GreedyRepeatNode>(inner->child, 0, 1, f);
}

}  // namespace vexora
