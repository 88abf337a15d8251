#include "regex/compiler/node_assembly.h"

#include "regex/analysis/first_bytes.h"
#include "regex/base/flags.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/set_scan.h"

namespace vexora {

static_assert(kNoUpperBound == kUnbounded, "the grammar's open bound is the nodes' one");

template <typename Repeat>
RegexNode* NodeAssembly::MakeRepeatOf(RegexNode* atom, int32_t min, int32_t max, int32_t f,
                                      bool literal) {
    auto* repeat = Make<Repeat>();
    repeat->child = atom;
    repeat->min = min;
    repeat->extra = max - min;
    AddShortcuts(*repeat, atom, f, literal);
    return repeat;
}

// The folding of repetition chains (repeat_chains.cpp) makes these two as well.
template RegexNode* NodeAssembly::MakeRepeatOf<LazyRepeatNode>(RegexNode*, int32_t, int32_t,
                                                               int32_t, bool);
template RegexNode* NodeAssembly::MakeRepeatOf<GreedyRepeatNode>(RegexNode*, int32_t, int32_t,
                                                                 int32_t, bool);

RegexNode* NodeAssembly::MakeRepeat(RegexNode* atom, int32_t min, int32_t max, RepeatMode mode,
                                    int32_t f) {
    switch (mode) {
        case RepeatMode::Lazy:
            if (RegexNode* folded = FoldOptional(atom, true, min, max, f)) return folded;
            return MakeRepeatOf<LazyRepeatNode>(atom, min, max, f);
        case RepeatMode::Possessive:
            // A possessive repetition over one byte (a++ as [a]++) counts its run at once, and
            // counts a run once for all the entries inside it (see TakeAllMembers).
            return MakeRepeatOf<PossessiveRepeatNode>(atom, min, max, f, true);
        case RepeatMode::Greedy:
            break;
    }
    if (RegexNode* folded = FoldOptional(atom, false, min, max, f)) return folded;
    return MakeRepeatOf<GreedyRepeatNode>(atom, min, max, f);
}

RegexNode* NodeAssembly::MakeExactRepeat(RegexNode* atom, int32_t count, int32_t f) {
    auto* exact = Make<ExactRepeatNode>();
    exact->child = atom;
    AddShortcuts(*exact, atom, f);
    // An exact count bounds what the iterations hold, so only a plain set gets the tight loop.
    if (exact->loopGroupCount > 0 || exact->byteSet != atom) {
        exact->byteSet = nullptr;
        exact->loopGroupCount = 0;
    }
    exact->count = count;
    return exact;
}

void NodeAssembly::FinishAlternation(AlternationNode& alternation, int32_t f) {
    if (shortcuts && (f & RightToLeft) == 0)
        alternation.dispatch = AlternativeDispatch::Make(alternation.alternatives);
}

RegexNode* NodeAssembly::FinishSequence(SequenceNode& sequence) {
    JoinRepeatChains(sequence);
    if (sequence.items.Count() == 1) return sequence.items[0];  // the chain was the branch
    GuardFollowers(sequence);
    return &sequence;
}

// SharedNode: slot 0 the empty node, 1-8 the forward classes (. with and without SingleLine,
// \w \W \s \S \d \D), 9-16 the same right-to-left.
RegexNode* NodeAssembly::SharedNode(int32_t slot) {
    if (slot < 0 || slot >= NodeTree::kSharedNodeCount) slot = 0;
    if (regex.sharedNodes[slot] != nullptr) return regex.sharedNodes[slot];
    if (slot == 0) return regex.sharedNodes[0] = Make<EmptyNode>();
    auto* set = Make<CharSetNode>();
    set->rightToLeft = slot >= 9 ? 1 : 0;
    const int32_t kind = (slot - 1) % 8;  // 0 any, 1 not LF, 2 \w, 3 \W, 4 \s, 5 \S, 6 \d, 7 \D
    set->positive = kind == 2 || kind == 4 || kind == 6 ? 1 : 0;
    static const uint8_t kWordRanges[] = {'A', 'Z', 'a', 'z', '0', '9'};
    static const uint8_t kSpaces[] = {' ', '\t', '\r', '\n', '\f', '\v'};
    static const uint8_t kDigits[] = {'0', '9'};
    static const uint8_t kLineFeed = '\n';
    static const uint8_t kUnderscore = '_';
    switch (kind) {
        case 1:
            set->singles.Append(&kLineFeed, 1, true);
            break;
        case 2:
        case 3:
            set->ranges.Append(kWordRanges, 6, true);
            set->singles.Append(&kUnderscore, 1, true);
            break;
        case 4:
        case 5:
            set->singles.Append(kSpaces, set->rightToLeft ? 6 : 4, true);
            break;
        case 6:
        case 7:
            set->ranges.Append(kDigits, 2, true);
            break;
        default:
            break;
    }
    set->Seal();
    return regex.sharedNodes[slot] = set;
}

// The set through which a repetition's child matches exactly one byte in one way, when it
// does: the child is a set, groups around one (which go into repeat.loopGroups, outermost
// first), or an alternation of sets, classes and one-byte literals with no group inside, for
// which one set of all their bytes is made here. Two alternatives that both match a byte give
// the same end and the same captures, so one way stands for both.
const CharSetNode* NodeAssembly::OneByteChild(const RegexNode* atom, RepeatShortcuts& repeat,
                                              int32_t f, bool lonelyLiteral) {
    const RegexNode* body = atom;
    repeat.loopGroupCount = 0;
    for (;;) {
        const auto* container = As<SequenceNode>(body);
        if (container == nullptr || container->items.Count() != 3) break;
        const auto* first = As<CaptureMarkerNode>(container->items[0]);
        const auto* last = As<CaptureMarkerNode>(container->items[2]);
        if (first == nullptr || last == nullptr || first->group != last->group ||
            first->group <= 0 || first->isClose == last->isClose ||
            (container->rightToLeft != 0) != (first->isClose != 0) ||
            repeat.loopGroupCount == kMaxLoopGroups) {
            repeat.loopGroupCount = 0;
            return nullptr;
        }
        repeat.loopGroups[repeat.loopGroupCount++] = first->group;
        body = container->items[1];
    }
    const int32_t backwards = (f & RightToLeft) ? 1 : 0;
    if (const auto* set = As<CharSetNode>(body)) {
        if ((set->rightToLeft != 0) == (backwards != 0)) return set;
    }
    // A one-byte literal counts as an alternation of one where the caller asks for it.
    const auto* alternation = As<AlternationNode>(body);
    const auto* lone = lonelyLiteral ? As<LiteralNode>(body) : nullptr;
    const int32_t count = alternation != nullptr ? alternation->alternatives.Count()
                          : lone != nullptr      ? 1
                                                 : 0;
    if (count == 0) {
        repeat.loopGroupCount = 0;
        return nullptr;
    }
    ByteBuffer members;
    for (int32_t k = 0; k < count; ++k) {
        const RegexNode* item = alternation != nullptr ? alternation->alternatives[k] : lone;
        const auto* set = As<CharSetNode>(item);
        const auto* posix = As<PosixClassNode>(item);
        const auto* literal = As<LiteralNode>(item);
        const int32_t direction = set != nullptr       ? set->rightToLeft
                                  : posix != nullptr   ? posix->rightToLeft
                                  : literal != nullptr ? literal->rightToLeft
                                                       : -1;
        if ((direction != 0) != (backwards != 0) || direction < 0 ||
            (literal != nullptr && literal->text.Count() != 1)) {
            repeat.loopGroupCount = 0;
            return nullptr;
        }
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<uint8_t>(c);
            const bool member =
                set != nullptr     ? set->Contains(byte)
                : posix != nullptr ? posix->Contains(byte)
                                   : (literal->ignoreCase ? BytesEqualFolded(byte, literal->text[0])
                                                          : byte == literal->text[0]);
            if (member) members.Push(byte);
        }
    }
    auto* union_ = Make<CharSetNode>();
    union_->rightToLeft = backwards;
    if (members.Count() > 0) union_->singles.Append(members.Data(), members.Count(), true);
    union_->Seal();
    return union_;
}

// With shortcuts on, a repetition over a set (or over a child that matches one byte in one
// way, see OneByteChild) gets the set's tight loop, and a forward one checks its child's
// possible first bytes before it tries an iteration.
void NodeAssembly::AddShortcuts(RepeatShortcuts& repeat, const RegexNode* atom, int32_t f,
                                bool literal) {
    if (!shortcuts) return;
    repeat.byteSet = OneByteChild(atom, repeat, f, literal);
    if (repeat.byteSet != nullptr) repeat.scan = &regex.LoopScan(*repeat.byteSet);
    repeat.guard.active = (f & RightToLeft) == 0 && FirstByteSet(atom, repeat.guard.bits);
}

// With shortcuts on, a forward repetition over a set learns what the next item of its
// sequence can begin with, so that it passes over ways where that item must fail.
void NodeAssembly::GuardFollowers(SequenceNode& sequence) const {
    if (!shortcuts || sequence.rightToLeft) return;
    for (int32_t k = 0; k + 1 < sequence.items.Count(); ++k) {
        IterationGuard* follow = nullptr;
        if (auto* greedy = As<GreedyRepeatNode>(sequence.items[k]);
            greedy != nullptr && greedy->byteSet != nullptr)
            follow = &greedy->follow;
        if (auto* lazy = As<LazyRepeatNode>(sequence.items[k]);
            lazy != nullptr && lazy->byteSet != nullptr)
            follow = &lazy->follow;
        if (follow != nullptr) follow->active = FirstByteSet(sequence.items[k + 1], follow->bits);
    }
}

// A recursion that goes too deep abandons its whole attempt, so a way that is bound to fail
// may end the attempt rather than let a later way match. The guards of repetitions and the
// dispatch of alternations pass over such ways without trying them (a look-ahead that recurses
// comes before the first byte they test), so in a pattern with a recursion they would change
// results; there they are switched off. The tight loops over sets stay: they skip no way.
void NodeAssembly::DropGuardsBesideRecursion() const {
    bool recursive = false;
    for (int32_t k = 0; k < regex.nodes.Count() && !recursive; ++k)
        recursive = As<RecursionNode>(regex.nodes[k]) != nullptr;
    if (!recursive) return;
    for (int32_t k = 0; k < regex.nodes.Count(); ++k) {
        if (auto* repeat = ShortcutsOf(regex.nodes[k])) {
            repeat->guard.active = false;
            repeat->follow.active = false;
            // A group entered again by a recursion from inside itself keeps one record with
            // a nesting count, which the records of a tight loop do not model.
            if (repeat->loopGroupCount > 0) {
                repeat->byteSet = nullptr;
                repeat->loopGroupCount = 0;
            }
        }
        if (auto* alternation = As<AlternationNode>(regex.nodes[k])) alternation->dispatch.reset();
    }
}

}  // namespace vexora
