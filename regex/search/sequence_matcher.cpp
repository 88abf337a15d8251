#include "regex/search/sequence_matcher.h"

#include "regex/analysis/leading_path.h"
#include "regex/base/flags.h"
#include "regex/base/utf8.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/set_scan.h"

namespace vexora {

namespace {

// How many bytes of a run are tested one by one before the rest is counted by blocks.
constexpr int32_t kBytewiseRun = 16;

}  // namespace

void SequenceMatcher::Reset() {
    items = Buffer<Item>();
    behindBranches = Buffer<BehindBranch>();
    behindTables = Buffer<ByteTable>();
    scans = Buffer<SetScan>();
    groupCount = 0;
    skippedRun = -1;
    straight = false;
}

void SequenceMatcher::Build(const RegexNode* root, int32_t groups, int32_t flags) {
    Reset();
    if (root == nullptr || (flags & RightToLeft) != 0 || groups > kMaxGroups) return;
    groupCount = groups;
    utf8Mode = (flags & Utf8) != 0;
    int64_t width = 0;
    Item end;
    end.op = Op::End;
    if (!AddItems(root, Within::Top, &width) || !AddItem(end)) {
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
    for (int32_t k = 0; k < items.Count(); ++k) {
        if (items[k].op == Op::Run) items[k].scan = AddScan(items[k].set);
    }
    MarkAlwaysMatching();
    MarkRestoringGroups();
    FindSkippedRun();
    for (int32_t k = 0; k < items.Count(); ++k) {
        Item& item = items[k];
        if (item.op == Op::Optional || item.op == Op::Branch) FindLeads(item, k + 1, item.after);
    }
    GuardRuns();
    PrepareStops();
    straight = ReadStraight();
    // Built once and only read from here on: an item and a look-behind's tables are hundreds
    // of bytes, and a buffer keeps room for eight at least.
    items.ShrinkToFit();
    behindBranches.ShrinkToFit();
    behindTables.ShrinkToFit();
    scans.ShrinkToFit();
}

int32_t SequenceMatcher::AddScan(const ByteTable& set) {
    SetScan scan;
    PrepareScan(set, scan);
    scans.Push(scan);
    return scans.Count() - 1;
}

// What a guarded lazy run scans for: the bytes the next item may begin with and those the set
// lacks, where the run either has an end worth trying or has none past it.
void SequenceMatcher::PrepareStops() {
    for (int32_t k = 0; k < items.Count(); ++k) {
        Item& item = items[k];
        if (item.op != Op::Run || item.order != Order::Lazy || !item.guarded) continue;
        ByteTable stop = item.next;
        for (int32_t c = 0; c < 256; ++c) {
            if (!item.set.Has(static_cast<uint8_t>(c))) stop.Add(static_cast<uint8_t>(c));
        }
        item.stop = AddScan(stop);
    }
}

// Whether every item before the end is a literal or a set taken a fixed number of times.
bool SequenceMatcher::ReadStraight() const {
    for (int32_t k = 0; k + 1 < items.Count(); ++k) {
        const Item& item = items[k];
        if (item.op != Op::Literal && !(item.op == Op::Run && item.order == Order::Exact))
            return false;
    }
    return true;
}

// Which items match wherever they start, from the last one back.
void SequenceMatcher::MarkAlwaysMatching() {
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
            case Op::Jump:
                item.alwaysMatches = items[item.after].alwaysMatches;
                break;
            default:
                item.alwaysMatches = false;
                break;
        }
    }
}

void SequenceMatcher::MarkRestoringGroups() {
    bool nested[kMaxItems] = {};  // inside an optional group or a branch
    for (int32_t k = 0; k < items.Count(); ++k) {
        if (items[k].op != Op::Optional && items[k].op != Op::Alternation) continue;
        for (int32_t b = k + 1; b < items[k].after; ++b) nested[b] = true;
    }
    for (int32_t k = 0; k < items.Count(); ++k) {
        Item& item = items[k];
        if (item.op != Op::Open && item.op != Op::Close) continue;
        int32_t close = k;
        while (items[close].op != Op::Close || items[close].group != item.group) ++close;
        bool readBefore = false;
        for (int32_t r = 0; r < close && !readBefore; ++r)
            readBefore = items[r].op == Op::BackReference && items[r].group == item.group;
        item.restores = nested[k] || readBefore;
    }
}

// The leading run, when only group entries come before it and no back-reference reads a group
// entered before it (whose text would begin at the start).
void SequenceMatcher::FindSkippedRun() {
    bool references = false;
    for (int32_t r = 0; r < items.Count(); ++r) references |= items[r].op == Op::BackReference;
    if (!references) return;  // the start filter passes over the run then
    int32_t k = 0;
    while (items[k].op == Op::Open) ++k;
    if (items[k].op != Op::Run) return;
    for (int32_t r = k + 1; r < items.Count(); ++r) {
        if (items[r].op != Op::BackReference) continue;
        for (int32_t open = 0; open < k; ++open) {
            if (items[open].group == items[r].group) return;
        }
    }
    skippedRun = k;
}

// The sets of the first bytes of the body items[from .. to), as far as they are fixed.
void SequenceMatcher::FindLeads(Item& item, int32_t from, int32_t to) const {
    for (int32_t b = from; b < to && item.leadCount < 2; ++b) {
        const Item& body = items[b];
        if (body.op == Op::Open || body.op == Op::Close || body.op == Op::Anchor) continue;
        if (body.op == Op::Literal) {
            for (int32_t c = 0; c < body.textLength && item.leadCount < 2; ++c)
                AddByte(item.lead[item.leadCount++], body.text[c], body.ignoreCase);
            if (body.textLength >= 2) break;
            continue;
        }
        if (body.op != Op::Run || body.min == 0) break;
        for (int32_t c = 0; c < body.min && item.leadCount < 2; ++c)
            item.lead[item.leadCount++] = body.set;
        if (body.most != body.min) break;  // how far it goes is not fixed
    }
}

// What a greedy or lazy run's next consuming item begins with. The items between them that
// consume nothing do not move the position, so they are looked past, a look-ahead's body with
// them unless the look-ahead is positive: then its body's first item must match there too.
void SequenceMatcher::GuardRuns() {
    for (int32_t k = 0; k + 1 < items.Count(); ++k) {
        Item& item = items[k];
        if (item.op != Op::Run || item.order == Order::Possessive || item.order == Order::Exact)
            continue;
        int32_t f = k + 1;
        for (;;) {
            const Op op = items[f].op;
            if (op == Op::Open || op == Op::Close || op == Op::Anchor || op == Op::LookBehind) {
                ++f;
            } else if (op == Op::Jump || (op == Op::LookAhead && !items[f].positive)) {
                f = items[f].after;
            } else if (op == Op::LookAhead) {
                ++f;
            } else {
                break;
            }
        }
        const Item& following = items[f];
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
    if (items.Count() == kMaxItems) return false;
    items.Push(item);
    return true;
}

// A forward set of code points taken once, or a repetition of one: the set, its order and
// bounds; null for anything else.
const CodePointSetNode* SequenceMatcher::UnitRepeat(const RegexNode* node, Order* order,
                                                    int64_t* min, int64_t* most) {
    auto forward = [](const RegexNode* child) {
        const auto* units = As<CodePointSetNode>(child);
        return units != nullptr && units->rightToLeft == 0 ? units : nullptr;
    };
    if (const auto* units = forward(node)) {
        *order = Order::Exact;
        *min = *most = 1;
        return units;
    }
    if (const auto* exact = As<ExactRepeatNode>(node)) {
        *order = Order::Exact;
        *min = *most = exact->count;
        return forward(exact->child);
    }
    const RepeatBounds* bounds = As<GreedyRepeatNode>(node);
    *order = Order::Greedy;
    if (bounds == nullptr) {
        bounds = As<PossessiveRepeatNode>(node);
        *order = Order::Possessive;
    }
    if (bounds == nullptr) {
        bounds = As<LazyRepeatNode>(node);
        *order = Order::Lazy;
    }
    if (bounds == nullptr) return nullptr;
    *min = bounds->min;
    *most = static_cast<int64_t>(bounds->min) + bounds->extra;
    return forward(bounds->child);
}

// Appends the items of a forward subtree, adding the fewest bytes they consume to `width`.
bool SequenceMatcher::AddItems(const RegexNode* node, Within within, int64_t* width) {
    LeadingPath path;
    FlattenLeadingPath(node, path);
    if (!path.complete) return false;
    for (int k = 0; k < path.count; ++k) {
        const RegexNode* part = path.items[k];
        Item item;
        ByteTable table;
        int64_t min = 0;
        int64_t most = 0;
        if (As<EmptyNode>(part) != nullptr) continue;
        if (auto* anchor = As<AnchorNode>(part)) {
            item.op = Op::Anchor;
            item.anchor = {static_cast<int32_t>(anchor->kind), anchor->positive != 0, 0};
        } else if (auto* marker = As<CaptureMarkerNode>(part)) {
            const int32_t g = marker->group;
            if (g < 1 || g > groupCount || within == Within::LookAhead) return false;
            item.op = marker->isClose ? Op::Close : Op::Open;
            item.group = g;
        } else if (auto* reference = As<BackReferenceNode>(part)) {
            if (reference->rightToLeft || reference->utf8 || reference->group < 1 ||
                reference->group > groupCount)
                return false;
            item.op = Op::BackReference;
            item.group = reference->group;
            item.ignoreCase = reference->ignoreCase != 0;
        } else if (auto* literal = As<LiteralNode>(part);
                   literal != nullptr && literal->text.Count() > 1 && !literal->rightToLeft) {
            item.op = Op::Literal;
            item.text = literal->text.Data();
            item.textLength = literal->text.Count();
            item.ignoreCase = literal->ignoreCase != 0;
            *width += item.textLength;
        } else if (const CodePointSetNode* units = UnitRepeat(part, &item.order, &min, &most);
                   utf8Mode && units != nullptr) {
            item.op = Op::UnitRun;
            item.units = units;
            item.min = static_cast<int32_t>(min);
            item.most = most;
            *width += min;
        } else if (OneByteSet(part, table)) {
            item.op = Op::Run;
            item.order = Order::Exact;
            item.set = table;
            item.min = 1;
            item.most = 1;
            *width += 1;
        } else if (RepeatOverSet(part, table, &min, &most)) {
            item.op = Op::Run;
            item.order = As<GreedyRepeatNode>(part) != nullptr ? Order::Greedy
                         : As<LazyRepeatNode>(part) != nullptr ? Order::Lazy
                                                               : Order::Possessive;
            item.set = table;
            item.min = static_cast<int32_t>(min);
            item.most = most;
            *width += min;
        } else if (auto* exact = As<ExactRepeatNode>(part);
                   exact != nullptr && OneByteSet(exact->child, table)) {
            item.op = Op::Run;
            item.order = Order::Exact;
            item.set = table;
            item.min = exact->count;
            item.most = exact->count;
            *width += exact->count;
        } else if (As<AlternationNode>(part) != nullptr) {
            if (!AddAlternation(part, within, width)) return false;
            continue;
        } else if (As<LookAroundNode>(part) != nullptr) {
            if (!AddLookAround(part, within)) return false;
            continue;
        } else {
            // (...)? or (...)?? over items that always consume: an optional group.
            const RepeatBounds* bounds = As<GreedyRepeatNode>(part);
            item.order = Order::Greedy;
            if (bounds == nullptr) {
                bounds = As<LazyRepeatNode>(part);
                item.order = Order::Lazy;
            }
            if (within != Within::Top || bounds == nullptr || bounds->min != 0 ||
                bounds->extra != 1)
                return false;
            item.op = Op::Optional;
            const int32_t at = items.Count();
            if (!AddItem(item)) return false;
            int64_t bodyWidth = 0;
            if (!AddItems(bounds->child, Within::Optional, &bodyWidth) || bodyWidth < 1)
                return false;
            items[at].after = items.Count();
            continue;
        }
        if (!AddItem(item)) return false;
    }
    return true;
}

// An alternation: [Alternation] then, per branch, [Branch] its items [Jump]. Its width is its
// narrowest branch's.
bool SequenceMatcher::AddAlternation(const RegexNode* node, Within within, int64_t* width) {
    if (within != Within::Top) return false;
    const auto* alternation = static_cast<const AlternationNode*>(node);
    if (alternation->alternatives.Count() == 0) return false;
    Item head;
    head.op = Op::Alternation;
    const int32_t at = items.Count();
    if (!AddItem(head)) return false;
    int64_t narrowest = INT64_MAX;
    int32_t previous = -1;
    Buffer<int32_t> jumps;
    for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
        Item branch;
        branch.op = Op::Branch;
        const int32_t b = items.Count();
        if (!AddItem(branch)) return false;
        if (previous >= 0) items[previous].nextBranch = b;
        previous = b;
        int64_t branchWidth = 0;
        if (!AddItems(alternation->alternatives[k], Within::Top, &branchWidth)) return false;
        if (branchWidth < narrowest) narrowest = branchWidth;
        Item jump;
        jump.op = Op::Jump;
        items[b].after = items.Count();
        jumps.Push(items.Count());
        if (!AddItem(jump)) return false;
    }
    const int32_t after = items.Count();
    items[at].after = after;
    for (int32_t k = 0; k < jumps.Count(); ++k) items[jumps[k]].after = after;
    *width += narrowest;
    return true;
}

// A look-ahead over plain items: [LookAhead] its items [End]. A look-behind over items of
// fixed width, or an alternation of such branches: one LookBehind item.
bool SequenceMatcher::AddLookAround(const RegexNode* node, Within within) {
    const auto* look = static_cast<const LookAroundNode*>(node);
    if (within != Within::Top || look->child == nullptr) return false;
    Item item;
    item.positive = look->positive != 0;
    if (look->behind) {
        item.op = Op::LookBehind;
        item.firstBranch = behindBranches.Count();
        if (auto* alternation = As<AlternationNode>(look->child)) {
            for (int32_t k = 0; k < alternation->alternatives.Count(); ++k) {
                if (!AddBehindBranch(alternation->alternatives[k])) return false;
            }
        } else if (!AddBehindBranch(look->child)) {
            return false;
        }
        item.branchCount = behindBranches.Count() - item.firstBranch;
        return item.branchCount > 0 && AddItem(item);
    }
    item.op = Op::LookAhead;
    const int32_t at = items.Count();
    if (!AddItem(item)) return false;
    int64_t bodyWidth = 0;
    Item end;
    end.op = Op::End;
    if (!AddItems(look->child, Within::LookAhead, &bodyWidth) || !AddItem(end)) return false;
    items[at].after = items.Count();
    return true;
}

// A right-to-left branch of fixed width: a literal, a set, an exact repetition of one, or a
// sequence of these, read in subject order.
bool SequenceMatcher::AddBehindBranch(const RegexNode* branch) {
    FixedPrefix prefix;
    auto* sequence = As<SequenceNode>(branch);
    if (sequence != nullptr) {
        for (int32_t k = 0; k < sequence->items.Count(); ++k) {
            if (!AppendFixed(sequence->items[k], prefix)) return false;
        }
    } else if (!AppendFixed(branch, prefix)) {
        return false;
    }
    if (prefix.full || prefix.count == 0) return false;
    BehindBranch added;
    added.firstTable = behindTables.Count();
    added.width = prefix.count;
    for (int32_t k = 0; k < prefix.count; ++k) behindTables.Push(prefix.sets[k]);
    behindBranches.Push(added);
    return true;
}

bool SequenceMatcher::MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                              int32_t* end, int64_t* work) const {
    for (int32_t k = 0; k < 2 * kMaxGroups; ++k) spans[k] = -1;  // a fixed count: no call
    Attempt attempt{subject, length, spans, start, work};
    if (!From(0, start, attempt)) return false;
    *end = attempt.end;
    return true;
}

// A greedy, possessive or exact repetition over a set: counts the run, then tries its ends in
// the repetition's order, each but the last by a recursive call; only ends where the next item
// can begin are tried. A lazy one goes its own way (LazyRunFrom).
inline SequenceMatcher::Outcome SequenceMatcher::RunFrom(int32_t& i, int32_t& position,
                                                         Attempt& attempt) const {
    const Item& item = items[i];
    if (item.order == Order::Lazy) return LazyRunFrom(i, position, attempt);
    const uint8_t* subject = attempt.subject;
    const int32_t length = attempt.length;
    const int64_t available = length - position;
    const int64_t limit = item.most < available ? item.most : available;
    // Byte by byte first, since most runs are short; a long one is counted by blocks.
    int64_t n = 0;
    const int64_t first = limit < kBytewiseRun ? limit : kBytewiseRun;
    while (n < first && item.set.Has(subject[position + n])) ++n;
    if (n == kBytewiseRun && limit > n) {
        n += CountRun(scans[item.scan], subject, length, position + kBytewiseRun,
                      static_cast<int32_t>(limit - kBytewiseRun));
    }
    // The bytes counted are work: a run counted again from every candidate, as the rest of
    // a line by .+ at each of its bytes, ends the search here and leaves it to the tree.
    *attempt.work -= n;
    if (*attempt.work < 0) return Outcome::Failed;
    if (n < item.min) return Outcome::Failed;
    auto worthTrying = [&](int64_t taken) {
        if (!item.guarded) return true;
        const int64_t at = position + taken;
        return at < length && item.next.Has(subject[at]);
    };
    int64_t taken = item.order == Order::Exact ? item.min : n;
    if (item.order == Order::Greedy && !items[i + 1].alwaysMatches) {
        for (; taken > item.min; --taken) {
            if (item.guarded) {
                // The ends where the next item cannot begin are passed over in one sweep, each
                // counted as an end tried.
                const int64_t from = taken;
                while (taken > item.min && !worthTrying(taken)) --taken;
                *attempt.work -= from - taken;
                if (*attempt.work < 0) return Outcome::Failed;
                if (taken == item.min) break;
            }
            if (--*attempt.work < 0) return Outcome::Failed;
            if (From(i + 1, position + static_cast<int32_t>(taken), attempt))
                return Outcome::Matched;
        }
        // The shortest end is the last way only when every longer one was tried to the end.
        if (!worthTrying(taken) || GaveUp(attempt)) return Outcome::Failed;
    }
    // A greedy run before items that match anywhere takes its longest way, which succeeds.
    position += static_cast<int32_t>(taken);
    ++i;
    return Outcome::GoOn;
}

// A repetition over a set of code points, from a unit boundary: greedy, the run counted unit
// by unit, then its ends tried longest first, stepping back one unit at a time; lazy, its
// least count, then one unit more at a time, reading no further than the end it matches at;
// each end but the last by a recursive call. A position inside a sequence, which only a
// byte-mode (?-u) item before it can reach, gives the attempt to the tree.
SequenceMatcher::Outcome SequenceMatcher::UnitRunFrom(int32_t& i, int32_t& position,
                                                      Attempt& attempt) const {
    const Item& item = items[i];
    const uint8_t* subject = attempt.subject;
    const int32_t length = attempt.length;
    if (!utf8::IsBoundary(subject, length, position)) {
        *attempt.work = -1;
        return Outcome::Failed;
    }
    // The length of the member unit at `at`, 0 when none begins there.
    auto member = [&](int32_t at) -> int32_t {
        if (at >= length) return 0;
        int32_t unit = 1;
        const uint8_t b = subject[at];
        const bool in = b < 0x80 ? item.units->Contains(b)
                                 : item.units->Contains(utf8::Decode(subject, length, at, &unit));
        return in ? unit : 0;
    };
    const bool lazy = item.order == Order::Lazy;
    const int64_t count = lazy ? item.min : item.most;
    int64_t n = 0;
    int32_t at = position;
    for (int32_t unit = 0; n < count && (unit = member(at)) > 0; ++n) at += unit;
    if (n < item.min) return Outcome::Failed;
    if (lazy && !items[i + 1].alwaysMatches) {
        // Shortest first, one unit more at a time; the last end is gone on with in place.
        for (int32_t unit = 0; n < item.most && (unit = member(at)) > 0; ++n) {
            if (--*attempt.work < 0) return Outcome::Failed;
            if (From(i + 1, at, attempt)) return Outcome::Matched;
            at += unit;
        }
        if (GaveUp(attempt)) return Outcome::Failed;
    } else if (item.order == Order::Greedy && !items[i + 1].alwaysMatches) {
        for (; n > item.min; --n) {
            if (--*attempt.work < 0) return Outcome::Failed;
            if (From(i + 1, at, attempt)) return Outcome::Matched;
            at = utf8::UnitStartBefore(subject, length, at);
        }
        if (GaveUp(attempt)) return Outcome::Failed;
    }
    position = at;
    ++i;
    return Outcome::GoOn;
}

// A lazy repetition over a set: its least count, then one member more at a time, each end but
// the last tried by a recursive call, the last gone on with in place. The run is never counted
// ahead, so an attempt reads no further than the end it matches at. Where the next item's
// first bytes are known, the ends where it cannot begin are passed over by one scan for the
// bytes that either it may begin with or the set lacks (`stop`), each counted as an end tried.
inline SequenceMatcher::Outcome SequenceMatcher::LazyRunFrom(int32_t& i, int32_t& position,
                                                             Attempt& attempt) const {
    const Item& item = items[i];
    const uint8_t* subject = attempt.subject;
    const int32_t length = attempt.length;
    const int64_t available = length - position;
    if (available < item.min) return Outcome::Failed;
    if (item.min > 0) {
        int32_t n = 0;
        if (item.min <= kBytewiseRun) {
            while (n < item.min && item.set.Has(subject[position + n])) ++n;
        } else {
            n = CountRun(scans[item.scan], subject, length, position, item.min);
        }
        if (n < item.min) return Outcome::Failed;
    }
    int64_t taken = item.min;
    if (!items[i + 1].alwaysMatches) {
        // The furthest end, as an offset in the subject.
        const int32_t last =
            static_cast<int32_t>(position + (item.most < available ? item.most : available));
        int32_t at = position + item.min;
        for (;;) {
            if (item.guarded) {
                const int32_t from = at;
                at = FindMember(scans[item.stop], subject, last, at);
                *attempt.work -= at - from;
                if (*attempt.work < 0) return Outcome::Failed;
            }
            if (at == last || !item.set.Has(subject[at])) {
                // The last end, which is tried only where the next item can begin, and only
                // when every shorter one was tried to the end.
                if (item.guarded && !(at < length && item.next.Has(subject[at])))
                    return Outcome::Failed;
                if (GaveUp(attempt)) return Outcome::Failed;
                break;
            }
            // A member follows; guarded, it is one the next item may begin with as well.
            if (--*attempt.work < 0) return Outcome::Failed;
            if (From(i + 1, at, attempt)) return Outcome::Matched;
            ++at;
        }
        taken = at - position;
    }
    position += static_cast<int32_t>(taken);
    ++i;
    return Outcome::GoOn;
}

// Enters or leaves a group, going on with the rest; the span is put back when that fails.
inline bool SequenceMatcher::GroupEndFrom(int32_t i, int32_t position, Attempt& attempt) const {
    const Item& item = items[i];
    int32_t* span = attempt.spans + 2 * (item.group - 1);
    const int32_t saved[2] = {span[0], span[1]};
    if (item.op == Op::Open) {
        span[0] = position;
        span[1] = -1;
    } else {
        span[1] = position;
    }
    if (From(i + 1, position, attempt)) return true;
    span[0] = saved[0];
    span[1] = saved[1];
    return false;
}

// An optional group: with its body first when greedy, without it first when lazy. A body
// whose first bytes are not met is passed over.
inline SequenceMatcher::Outcome SequenceMatcher::OptionalFrom(int32_t& i, int32_t position,
                                                              Attempt& attempt) const {
    const Item& item = items[i];
    if (!LeadsMet(item, position, attempt)) {
        i = item.after;
        return Outcome::GoOn;
    }
    const bool bodyFirst = item.order == Order::Greedy;
    if (From(bodyFirst ? i + 1 : item.after, position, attempt)) return Outcome::Matched;
    if (GaveUp(attempt)) return Outcome::Failed;  // the other way is not the tree's next one
    i = bodyFirst ? item.after : i + 1;
    return Outcome::GoOn;
}

// An alternation: each branch in written order whose first bytes are met, the last one
// worth trying in place.
SequenceMatcher::Outcome SequenceMatcher::AlternationFrom(int32_t& i, int32_t position,
                                                          Attempt& attempt) const {
    int32_t branch = i + 1;
    int32_t last = -1;
    for (; branch >= 0; branch = items[branch].nextBranch) {
        if (!LeadsMet(items[branch], position, attempt)) continue;
        if (last >= 0 && From(last + 1, position, attempt)) return Outcome::Matched;
        if (GaveUp(attempt)) return Outcome::Failed;
        last = branch;
    }
    if (last < 0) return Outcome::Failed;
    i = last + 1;
    return Outcome::GoOn;
}

// Whether the body of the look-ahead items[i] matches at position (by its first way: the
// rest after the look-ahead never comes back into it).
// A body that matches has read what it spans, which the ends it tried do not show when a run
// in it took its longest way: that counts as work too, so that a look-ahead over a long run
// entered at every position, as (?!.*) is, makes the search give up and the tree, which
// records where look-arounds succeed, go on.
bool SequenceMatcher::LookAheadMatches(int32_t i, int32_t position, Attempt& attempt) const {
    const int32_t end = attempt.end;
    const bool matched = From(i + 1, position, attempt);
    if (matched) *attempt.work -= attempt.end - position;
    attempt.end = end;
    return matched;
}

inline bool SequenceMatcher::LookBehindMatches(const Item& item, int32_t position,
                                               const Attempt& attempt) const {
    for (int32_t b = item.firstBranch; b < item.firstBranch + item.branchCount; ++b) {
        const BehindBranch& branch = behindBranches[b];
        if (branch.width > position || position > attempt.length) continue;
        const uint8_t* at = attempt.subject + position - branch.width;
        const ByteTable* sets = behindTables.Data() + branch.firstTable;
        int32_t k = 0;
        while (k < branch.width && sets[k].Has(at[k])) ++k;
        if (k == branch.width) return true;
    }
    return false;
}

inline bool SequenceMatcher::LeadsMet(const Item& item, int32_t position, const Attempt& attempt) {
    if (item.leadCount > attempt.length - position) return false;
    for (int32_t k = 0; k < item.leadCount; ++k) {
        if (!item.lead[k].Has(attempt.subject[position + k])) return false;
    }
    return true;
}

inline bool SequenceMatcher::LiteralAt(const Item& item, int32_t position, const Attempt& attempt) {
    if (item.textLength > attempt.length - position) return false;
    const uint8_t* at = attempt.subject + position;
    for (int32_t k = 0; k < item.textLength; ++k) {
        if (at[k] != item.text[k] && !(item.ignoreCase && BytesEqualFolded(at[k], item.text[k])))
            return false;
    }
    return true;
}

// How many bytes the back-reference matches at position: the group's text, up to position
// while it is still open; -1 when it does not match or the group is unset.
inline int32_t SequenceMatcher::ReferenceAt(const Item& item, int32_t position,
                                            const Attempt& attempt) {
    const int32_t* span = attempt.spans + 2 * (item.group - 1);
    if (span[0] < 0) return -1;
    const int32_t a = span[0];
    const int32_t b = span[1] < 0 ? position : span[1];
    const int32_t from = a < b ? a : b;
    const int32_t n = (a < b ? b : a) - from;
    if (n > attempt.length - position) return -1;
    const uint8_t* subject = attempt.subject;
    for (int32_t k = 0; k < n; ++k) {
        const uint8_t c = subject[position + k];
        const uint8_t d = subject[from + k];
        if (c != d && !(item.ignoreCase && BytesEqualFolded(c, d))) return -1;
    }
    return n;
}

int32_t SequenceMatcher::AfterFailure(const uint8_t* subject, int32_t length, int32_t start) const {
    if (skippedRun < 0 || start >= length) return start + 1;
    // Counted one past the most the repetition takes: a longer run gives later starts ends
    // the attempt did not reach.
    const Item& run = items[skippedRun];
    const int64_t available = length - start;
    const int64_t limit = run.most < available ? run.most + 1 : available;
    int64_t n = 0;
    while (n < limit && run.set.Has(subject[start + n])) ++n;
    if (n > run.most) return start + 1;
    return static_cast<int32_t>(start + n + 1);
}

// Matches items[i] on at `position`, trying each open choice in the tree's order; recurses
// for every choice but the last, which it continues with in place.
bool SequenceMatcher::From(int32_t i, int32_t position, Attempt& attempt) const {
    for (;;) {
        const Item& item = items[i];
        Outcome outcome = Outcome::GoOn;
        // The most frequent item, tested before the others: a switch that takes it as well
        // dispatches by one indirect jump, which runs after runs mispredict.
        if (item.op == Op::Run) {
            outcome = RunFrom(i, position, attempt);
            if (outcome != Outcome::GoOn) return outcome == Outcome::Matched;
            continue;
        }
        switch (item.op) {
            case Op::End:
                attempt.end = position;
                return true;
            case Op::Run:  // taken before the switch
                break;
            case Op::Literal:
                if (!LiteralAt(item, position, attempt)) return false;
                position += item.textLength;
                ++i;
                break;
            case Op::BackReference: {
                const int32_t n = ReferenceAt(item, position, attempt);
                if (n < 0) return false;
                position += n;
                ++i;
                break;
            }
            case Op::Anchor:
                if (!Holds(item.anchor, attempt.subject, attempt.length, position)) return false;
                ++i;
                break;
            case Op::Open:
                if (item.restores) return GroupEndFrom(i, position, attempt);
                attempt.spans[2 * item.group - 2] = position;
                attempt.spans[2 * item.group - 1] = -1;
                ++i;
                break;
            case Op::Close:
                if (item.restores) return GroupEndFrom(i, position, attempt);
                attempt.spans[2 * item.group - 1] = position;
                ++i;
                break;
            case Op::Optional:
                outcome = OptionalFrom(i, position, attempt);
                break;
            case Op::Alternation:
                outcome = AlternationFrom(i, position, attempt);
                break;
            case Op::Branch:  // entered by its alternation, which steps past it
                ++i;
                break;
            case Op::Jump:
                i = item.after;
                break;
            case Op::LookAhead:
                if (LookAheadMatches(i, position, attempt) != item.positive || GaveUp(attempt))
                    return false;
                i = item.after;
                break;
            case Op::LookBehind:
                if (LookBehindMatches(item, position, attempt) != item.positive) return false;
                ++i;
                break;
            case Op::UnitRun:
                outcome = UnitRunFrom(i, position, attempt);
                break;
        }
        if (outcome != Outcome::GoOn) return outcome == Outcome::Matched;
    }
}

}  // namespace vexora
