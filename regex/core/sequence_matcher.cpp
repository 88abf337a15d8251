/*
 * Turns a forward regex tree into a flat array of items and matches that array by backtracking,
 * with no walk over the nodes. Build fills the array through AddItems, which recurses once into an
 * optional group's body, then annotates the items with facts that let the matcher skip hopeless
 * tries. A tree it can't express leaves no items at all. MatchAt runs From on item 0, so it needs
 * a Build that kept its items. From moves along the array in place and recurses where a choice or
 * a group span may have to be undone.
 */
#include "regex/core/sequence_matcher.h"

#include "regex/core/leading_path.h"
#include "regex/core/regex.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

void SequenceMatcher::Reset() {
    // This is also the state in which Build leaves a tree it refuses: no items and no groups.
    items = Buffer<Item>();
    groupCount = 0;
}

void SequenceMatcher::Build(const RegexNode* root, int32_t groups, int32_t flags) {
    Reset();
    if (root == nullptr || (flags & RightToLeft) != 0 || groups > kMaxGroups) return;
    groupCount = groups;
    int64_t width = 0;
    Item end;
    // The End item closes the array, so every other item has a successor and items[k + 1] can be
    // read without a bounds check during matching.
    end.op = Op::End;
    if (!AddItems(root, false, &width) || !AddItem(end)) {
        Reset();
        return;
    }
    // A group that occurs twice (names shared by two groups) keeps records the flat spans do
    // not model.
    bool opened[kMaxGroups + 1] = {};
    for (int32_t k = 0; k < items.Count(); ++k) {
        if (items[k].op != Op::Open) continue;
        if (opened[items[k].group]) {
            Reset();
            return;
        }
        opened[items[k].group] = true;
    }
    // Runs from the back because each answer rests on later items: an Optional's `after` is always
    // a higher index than its own. For a* at the end of a pattern, End is true first, and then the
    // run is true since its minimum is 0.
    for (int32_t k = items.Count() - 1; k >= 0; --k) {
        Item& item = items[k];
        const bool restMatches = k + 1 < items.Count() && items[k + 1].alwaysMatches;
        switch (item.op) {
            case Op::End:
                item.alwaysMatches = true;
                break;
            case Op::Open:
            case Op::Close:
                item.alwaysMatches = restMatches;
                break;
            case Op::Run:
                item.alwaysMatches = item.min == 0 && restMatches;
                break;
            case Op::Optional:
                // The group can be skipped, so what follows it decides alone; the body's own
                // answer doesn't matter.
                item.alwaysMatches = items[item.after].alwaysMatches;
                break;
            default:
                item.alwaysMatches = false;
                break;
        }
    }
    // The first bytes of each optional group's body.
    for (int32_t k = 0; k < items.Count(); ++k) {
        Item& optional = items[k];
        if (optional.op != Op::Optional) continue;
        // Collects at most two byte sets that any match of the body must begin with. For (ab)?
        // they are {a} and {b}. For ([0-9]+x)? only the digit set is kept, since the second byte
        // may be a digit or x.
        for (int32_t b = k + 1; b < optional.after && optional.leadCount < 2; ++b) {
            const Item& body = items[b];
            if (body.op == Op::Open || body.op == Op::Close || body.op == Op::Anchor) continue;
            if (body.op == Op::Literal) {
                for (int32_t c = 0; c < body.textLength && optional.leadCount < 2; ++c)
                    AddByte(optional.lead[optional.leadCount++], body.text[c], body.ignoreCase);
                if (body.textLength >= 2) break;
                continue;
            }
            // A run that may take nothing, or a back-reference, doesn't fix which byte comes next,
            // so the collecting stops with what is certain.
            if (body.op != Op::Run || body.min == 0) break;
            for (int32_t c = 0; c < body.min && optional.leadCount < 2; ++c)
                optional.lead[optional.leadCount++] = body.set;
            if (body.most != body.min) break;  // how far it goes is not fixed
        }
    }
    // What a greedy or lazy run's next consuming item begins with.
    // Zero-width items between them do not move the position, so they are looked past.
    for (int32_t k = 0; k + 1 < items.Count(); ++k) {
        Item& item = items[k];
        // These two orders have a single length to offer, so there is no choice a guard could
        // prune.
        if (item.op != Op::Run || item.order == Order::Possessive || item.order == Order::Exact)
            continue;
        int32_t f = k + 1;
        // Ends at the latest on the End item, which is none of these three.
        while (items[f].op == Op::Open || items[f].op == Op::Close || items[f].op == Op::Anchor)
            ++f;
        const Item& following = items[f];
        // Only an item that must consume a byte gives a guard. After an optional group, a run with
        // minimum 0, a back-reference or End, more than one continuation is possible, and the run
        // stays unguarded.
        if (following.op == Op::Run && following.min > 0) {
            item.guarded = true;
            item.next = following.set;
        } else if (following.op == Op::Literal) {
            item.guarded = true;
            AddByte(item.next, following.text[0], following.ignoreCase);
        }
    }
}

bool SequenceMatcher::AddItem(const Item& item) {
    // The false travels up through AddItems to Build, which then drops everything added so far.
    if (items.Count() == kMaxItems) return false;
    items.Push(item);
    return true;
}

// Appends the items of a forward subtree, adding the fewest bytes they consume to `width`.
bool SequenceMatcher::AddItems(const RegexNode* node, bool inOptional, int64_t* width) {
    LeadingPath path;
    FlattenLeadingPath(node, path);
    if (!path.complete) return false;
    for (int k = 0; k < path.count; ++k) {
        const RegexNode* part = path.items[k];
        Item item;
        ByteTable table;
        int64_t min = 0;
        int64_t most = 0;
        if (dynamic_cast<const EmptyNode*>(part) != nullptr) continue;
        if (auto* anchor = dynamic_cast<const AnchorNode*>(part)) {
            item.op = Op::Anchor;
            item.anchor = {static_cast<int32_t>(anchor->kind), anchor->positive != 0, 0};
        } else if (auto* marker = dynamic_cast<const CaptureMarkerNode*>(part)) {
            const int32_t g = marker->group;
            // Spans are stored at 2 * (group - 1), so a number outside 1..groupCount would index
            // outside the groups' slots.
            if (g < 1 || g > groupCount) return false;
            item.op = marker->isClose ? Op::Close : Op::Open;
            item.group = g;
        } else if (auto* reference = dynamic_cast<const BackReferenceNode*>(part)) {
            if (reference->rightToLeft || reference->group < 1 || reference->group > groupCount)
                return false;
            item.op = Op::BackReference;
            item.group = reference->group;
            item.ignoreCase = reference->ignoreCase != 0;
        } else if (auto* literal = dynamic_cast<const LiteralNode*>(part);
                   literal != nullptr && literal->text.Count() > 1 && !literal->rightToLeft) {
            item.op = Op::Literal;
            // Points into the node's own buffer, so the tree must outlive these items and keep its
            // text unchanged. A literal of one byte doesn't come here; it is left to the tests
            // below.
            item.text = literal->text.Data();
            item.textLength = literal->text.Count();
            item.ignoreCase = literal->ignoreCase != 0;
            *width += item.textLength;
        } else if (OneByteSet(part, table)) {
            item.op = Op::Run;
            // A single byte becomes a run of exactly one, so it shares the matcher's first branch.
            item.order = Order::Exact;
            item.set = table;
            item.min = 1;
            item.most = 1;
            *width += 1;
        } else if (RepeatOverSet(part, table, &min, &most)) {
            item.op = Op::Run;
            item.order = dynamic_cast<const GreedyRepeatNode*>(part) != nullptr ? Order::Greedy
                         : dynamic_cast<const LazyRepeatNode*>(part) != nullptr ? Order::Lazy
                                                                                : Order::Possessive;
            item.set = table;
            item.min = static_cast<int32_t>(min);
            item.most = most;
            *width += min;
        } else if (auto* exact = dynamic_cast<const ExactRepeatNode*>(part);
                   exact != nullptr && OneByteSet(exact->child, table)) {
            item.op = Op::Run;
            item.order = Order::Exact;
            item.set = table;
            item.min = exact->count;
            item.most = exact->count;
            *width += exact->count;
        } else {
            // (...)? or (...)?? over items that always consume: an optional group.
            const RepeatBounds* bounds = dynamic_cast<const GreedyRepeatNode*>(part);
            item.order = Order::Greedy;
            if (bounds == nullptr) {
                bounds = dynamic_cast<const LazyRepeatNode*>(part);
                item.order = Order::Lazy;
            }
            // Accepts only zero or one iteration, and no optional group inside another.
            if (inOptional || bounds == nullptr || bounds->min != 0 || bounds->extra != 1)
                return false;
            item.op = Op::Optional;
            // `after` is known only once the body's items are in, so the index is kept to fill it
            // in then.
            const int32_t at = items.Count();
            if (!AddItem(item)) return false;
            int64_t bodyWidth = 0;
            // The body must consume at least one byte. Back-references add nothing to the width,
            // as a group's text may be empty, so (\1)? is refused. bodyWidth isn't added to
            // `width` because the group may be skipped.
            if (!AddItems(bounds->child, true, &bodyWidth) || bodyWidth < 1) return false;
            items[at].after = items.Count();
            continue;
        }
        if (!AddItem(item)) return false;
    }
    return true;
}

// `spans` needs room for 2 * kMaxGroups integers, and `end` is written only on success. `work` is
// counted down by the tries of greedy and lazy runs; a false result can also mean it ran out,
// which leaves it negative. After a failure the spans are all -1 again, since From undoes each
// change it made.
bool SequenceMatcher::MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                              int32_t* end, int64_t* work) const {
    for (int32_t k = 0; k < 2 * kMaxGroups; ++k) spans[k] = -1;  // a fixed count: no call
    Attempt attempt{subject, length, spans, start, work};
    if (!From(0, start, attempt)) return false;
    *end = attempt.end;
    return true;
}

// Matches items[i] on at `position`, trying each open choice in the tree's order; recurses
// for every choice but the last, which it continues with in place.
bool SequenceMatcher::From(int32_t i, int32_t position, Attempt& attempt) const {
    // A recursive call returns true only after reaching End, so it has matched the whole rest of
    // the pattern and its caller can return true at once.
    const uint8_t* subject = attempt.subject;
    const int32_t length = attempt.length;
    for (;;) {
        const Item& item = items[i];
        if (item.op == Op::Run) {  // the most frequent item, tested before the others
            const int64_t available = length - position;
            const int64_t limit = item.most < available ? item.most : available;
            int64_t n = 0;
            while (n < limit && item.set.Has(subject[position + n])) ++n;
            if (n < item.min) return false;
            // A guarded run needs a following byte from `next`, so a length that ends at the
            // subject's end is rejected too.
            auto worthTrying = [&](int64_t taken) {
                if (!item.guarded) return true;
                const int64_t at = position + taken;
                return at < length && item.next.Has(subject[at]);
            };
            // A possessive run keeps n and passes all the branches below, so it never tries a
            // shorter length.
            int64_t taken = item.order == Order::Exact ? item.min : n;
            if (item.order == Order::Greedy && items[i + 1].alwaysMatches) {
                // The longest way succeeds: what follows matches anywhere.
            } else if (item.order == Order::Greedy) {
                // Longest first, one unit of work per length even when the guard rejects it. For
                // a+ab on "aaab", n is 3: taken 3 sees b and is skipped, taken 2 sees a and the
                // literal matches, ending at 4.
                for (; taken > item.min; --taken) {
                    if (--*attempt.work < 0) return false;
                    if (worthTrying(taken) &&
                        From(i + 1, position + static_cast<int32_t>(taken), attempt))
                        return true;
                }
                // Only the minimum is left here. It is the last choice, so it goes on in this
                // frame instead of recursing.
                if (!worthTrying(taken)) return false;
            } else if (item.order == Order::Lazy && items[i + 1].alwaysMatches) {
                taken = item.min;
            } else if (item.order == Order::Lazy) {
                // Shortest first, with n itself continued in place. For a*?b on "aab", taken 0 and
                // 1 see a and are skipped, then taken 2 sees b and goes on.
                for (taken = item.min; taken < n; ++taken) {
                    if (--*attempt.work < 0) return false;
                    if (worthTrying(taken) &&
                        From(i + 1, position + static_cast<int32_t>(taken), attempt))
                        return true;
                }
                if (!worthTrying(taken)) return false;
            }
            position += static_cast<int32_t>(taken);
            ++i;
            continue;
        }
        switch (item.op) {
            case Op::End:
                attempt.end = position;
                return true;
            case Op::Run:  // taken before the switch
                break;
            case Op::Anchor:
                if (!Holds(item.anchor, subject, length, position)) return false;
                ++i;
                break;
            case Op::Literal: {
                // Checked before any byte is read, so the comparison below stays inside the
                // subject.
                if (item.textLength > length - position) return false;
                const uint8_t* at = subject + position;
                for (int32_t k = 0; k < item.textLength; ++k) {
                    if (at[k] != item.text[k] &&
                        !(item.ignoreCase && BytesEqualFolded(at[k], item.text[k])))
                        return false;
                }
                position += item.textLength;
                ++i;
                break;
            }
            case Op::BackReference: {
                // The group's text, up to position while it is still open; none when unset.
                const int32_t* span = attempt.spans + 2 * (item.group - 1);
                if (span[0] < 0) return false;
                const int32_t a = span[0];
                const int32_t b = span[1] < 0 ? position : span[1];
                const int32_t from = a < b ? a : b;
                const int32_t n = (a < b ? b : a) - from;
                // An empty group gives n = 0 and passes without moving the position.
                if (n > length - position) return false;
                for (int32_t k = 0; k < n; ++k) {
                    const uint8_t c = subject[position + k];
                    const uint8_t d = subject[from + k];
                    if (c != d && !(item.ignoreCase && BytesEqualFolded(c, d))) return false;
                }
                position += n;
                ++i;
                break;
            }
            case Op::Open:
            case Op::Close: {
                int32_t* span = attempt.spans + 2 * (item.group - 1);
                const int32_t saved[2] = {span[0], span[1]};
                if (item.op == Op::Open) {
                    span[0] = position;
                    // Marks the group as open, so a back-reference inside it reads up to the
                    // current position and not to an end left from before.
                    span[1] = -1;
                } else {
                    span[1] = position;
                }
                // The rest is matched in a nested call because the span must be put back if it
                // fails. On success nothing is restored, and the spans keep the match's captures.
                if (From(i + 1, position, attempt)) return true;
                span[0] = saved[0];
                span[1] = saved[1];
                return false;
            }
            case Op::Optional: {
                // If the first bytes can't fit, the body can't match, and the group is skipped
                // without a recursive call, whatever its order. For (ab)? at "ax", the second set
                // lacks x.
                bool possible = item.leadCount <= length - position;
                for (int32_t k = 0; k < item.leadCount && possible; ++k)
                    possible = item.lead[k].Has(subject[position + k]);
                if (!possible) {
                    i = item.after;
                    break;
                }
                if (item.order == Order::Greedy) {
                    // Covers the body and everything after it, since the body's last item is
                    // followed by items[after]. A failure far beyond the group therefore still
                    // comes back here to try skipping it.
                    if (From(i + 1, position, attempt)) return true;
                    i = item.after;
                } else {
                    // The lazy order tries the pattern without the group first and enters the body
                    // only when that fails.
                    if (From(item.after, position, attempt)) return true;
                    ++i;
                }
                break;
            }
        }
    }
}

}  // namespace vexora
