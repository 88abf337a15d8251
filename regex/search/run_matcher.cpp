#include "regex/search/run_matcher.h"

#include "regex/analysis/leading_path.h"
#include "regex/base/flags.h"
#include "regex/base/utf8.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/repeat_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"
#include "regex/scan/set_scan.h"

namespace vexora {

void RunMatcher::Reset() {
    set = nullptr;
    units = nullptr;
    asciiScan = SetScan{};
    scan = SetScan{};
    order = Order::Greedy;
    min = 0;
    most = 0;
    beforeCount = afterCount = 0;
}

void RunMatcher::Build(const RegexNode* root, int32_t groupCount, int32_t flags) {
    Reset();
    if (root == nullptr || (flags & RightToLeft) != 0 || groupCount != 0) return;
    LeadingPath path;
    FlattenLeadingPath(root, path);
    if (!path.complete) return;
    const CharSetNode* runSet = nullptr;
    for (int k = 0; k < path.count; ++k) {
        const RegexNode* item = path.items[k];
        if (As<EmptyNode>(item) != nullptr) continue;
        if (auto* anchor = As<AnchorNode>(item)) {
            const bool front = runSet == nullptr && units == nullptr;
            AnchorCheck* checks = front ? before : after;
            int32_t& count = front ? beforeCount : afterCount;
            if (count == kMaxAnchors) return;
            checks[count++] = {static_cast<int32_t>(anchor->kind), anchor->positive != 0, 0};
            continue;
        }
        if (runSet != nullptr) return;  // a second item that consumes
        const RepeatBounds* bounds = nullptr;
        if ((bounds = As<GreedyRepeatNode>(item)) != nullptr) {
            order = Order::Greedy;
        } else if ((bounds = As<LazyRepeatNode>(item)) != nullptr) {
            order = Order::Lazy;
        } else if ((bounds = As<PossessiveRepeatNode>(item)) != nullptr) {
            order = Order::Possessive;
        }
        const CodePointSetNode* unitSet =
            (flags & Utf8) != 0 && order != Order::Lazy && bounds != nullptr
                ? As<CodePointSetNode>(bounds->child)
                : nullptr;
        if (auto* exact = As<ExactRepeatNode>(item); (flags & Utf8) != 0 && exact != nullptr)
            unitSet = As<CodePointSetNode>(exact->child);
        if (unitSet != nullptr && runSet == nullptr && units == nullptr) {
            units = unitSet;
            if (bounds == nullptr) order = Order::Exact;
            min = bounds != nullptr ? bounds->min : As<ExactRepeatNode>(item)->count;
            most = bounds != nullptr ? static_cast<int64_t>(bounds->min) + bounds->extra : min;
            continue;
        }
        if (units != nullptr) {  // a second item that consumes
            units = nullptr;
            return;
        }
        if (bounds != nullptr) {
            if (bounds->byteSet == nullptr) return;
            runSet = bounds->byteSet;
            min = bounds->min;
            most = static_cast<int64_t>(bounds->min) + bounds->extra;
            continue;
        }
        auto* exact = As<ExactRepeatNode>(item);
        if (exact == nullptr || exact->byteSet == nullptr) return;
        order = Order::Exact;
        runSet = exact->byteSet;
        min = exact->count;
        most = exact->count;
    }
    if (units != nullptr) {
        ByteTable ascii;
        for (int c = 0; c < 0x80; ++c) {
            if (units->Contains(static_cast<char32_t>(c))) ascii.Add(static_cast<uint8_t>(c));
        }
        PrepareScan(ascii, asciiScan);
        return;
    }
    set = runSet;
    if (set == nullptr) {
        beforeCount = afterCount = 0;
        return;
    }
    PrepareScan(*set, scan);
}

bool RunMatcher::HoldsAfter(const uint8_t* subject, int32_t length, int64_t at) const {
    for (int32_t k = 0; k < afterCount; ++k) {
        if (!Holds(after[k], subject, length, static_cast<int32_t>(at))) return false;
    }
    return true;
}

bool RunMatcher::MatchUnitsAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* end,
                              int32_t* next) const {
    *next = start + 1;
    for (int32_t k = 0; k < beforeCount; ++k) {
        if (!Holds(before[k], subject, length, start)) return false;
    }
    // The run from start, counted one unit past the most the repetition takes.
    int64_t count = 0;
    int32_t at = start;
    int32_t takenEnd = start;
    while (at < length && count <= most) {
        // ASCII members many at a time, then one unit from 0x80 up, decoded.
        const int64_t room = most + 1 - count;
        const int32_t ascii =
            CountRun(asciiScan, subject, length, at,
                     room < length - at ? static_cast<int32_t>(room) : length - at);
        if (count + ascii > most) takenEnd = at + static_cast<int32_t>(most - count);
        at += ascii;
        count += ascii;
        if (count <= most) takenEnd = at;
        if (at >= length || count > most || subject[at] < 0x80) break;
        int32_t n = 1;
        if (!units->Contains(utf8::Decode(subject, length, at, &n))) break;
        at += n;
        ++count;
        if (count <= most) takenEnd = at;
    }
    const int64_t taken = count < most ? count : most;
    if (taken >= min) {
        int32_t e = takenEnd;
        for (int64_t k = taken;; --k) {
            if (HoldsAfter(subject, length, e)) {
                *end = e;
                return true;
            }
            if (k == min || order != Order::Greedy) break;
            e = utf8::UnitStartBefore(subject, length, e);
        }
    }
    if (count > most) return false;
    // Later starts inside the run have only ends this one tried.
    *next = at + 1;
    return false;
}

bool RunMatcher::MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* end,
                         int32_t* next) const {
    if (units != nullptr) return MatchUnitsAt(subject, length, start, end, next);
    *next = start + 1;
    for (int32_t k = 0; k < beforeCount; ++k) {
        if (!Holds(before[k], subject, length, start)) return false;
    }
    auto holdsAfter = [&](int64_t at) {
        for (int32_t k = 0; k < afterCount; ++k) {
            if (!Holds(after[k], subject, length, static_cast<int32_t>(at))) return false;
        }
        return true;
    };
    const int64_t available = length - start;
    int64_t run = 0;  // the run from start, as far as it was looked at
    int64_t taken = 0;
    if (order == Order::Lazy) {
        // Shortest first, one member more at a time: an attempt that matches reads no further
        // than its end. One that fails has read the whole run, up to one past the most the
        // repetition takes.
        run = CountRun(scan, subject, length, start, min);
        if (run == min) {
            const int64_t last = most < available ? most : available;
            for (;;) {
                if (holdsAfter(start + run)) {
                    *end = static_cast<int32_t>(start + run);
                    return true;
                }
                if (run == last || !scan.table.Has(subject[start + run])) break;
                ++run;
            }
            // A member past the most shows that later starts have ends this one did not try.
            if (run < available && scan.table.Has(subject[start + run])) ++run;
        }
        taken = run < most ? run : most;
    } else {
        // The run from start, counted one past the most the repetition takes, so that a run
        // longer than that shows.
        const int64_t limit = most < available ? most + 1 : available;
        run = CountRun(scan, subject, length, start, static_cast<int32_t>(limit));
        taken = run < most ? run : most;
        if (taken >= min) {
            const int64_t first = start + taken;
            const int64_t last = order == Order::Greedy ? start + min : first;
            for (int64_t at = first;; --at) {
                if (holdsAfter(at)) {
                    *end = static_cast<int32_t>(at);
                    return true;
                }
                if (at == last) break;
            }
        }
    }
    if (run > most) return false;
    *next = static_cast<int32_t>(start + run + 1);
    if (taken >= min) return false;
    // The run was too short, and so are those from the starts after it up to the next place
    // where min members follow one another: none of them can match, whatever the anchors.
    const int32_t at = FindRun(scan, subject, length, *next, min);
    *next = at < length ? at : length + 1;
    return false;
}

}  // namespace vexora
