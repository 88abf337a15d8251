// SequenceMatcher: a pattern that is a plain sequence of simple items, matched by a loop over
// a flat list instead of the tree's node protocol. The items: repetitions over a one-byte set
// (greedy, lazy, possessive or exact; a lone set or one-byte literal counts as {1}), literal
// texts, anchors, capture groups, back-references to them, optional groups ((...)? and
// (...)??, capturing or not) over items of the same kinds that always consume at least one
// byte, alternations whose branches are such items, look-aheads over such items without
// groups, and look-behinds over items of fixed width (or an alternation of them), as in
// [+-]?\d+(\.\d+)?, \b(\w+) \1\b, \b(?:\d+|[A-Z]\w+)\b, \w+(?=ing\b) and
// (?<=Sherlock |Mr\. )Holmes; in the Utf8 mode also repetitions over sets of code points, as
// (\w+)@(\w+). It tries the same ways in the same order as the tree: a
// greedy repetition longest first, a lazy one shortest first (one member more at a time, so that it
// reads no further than the end it matches at), a greedy optional group with its body
// before without it, the branches of an alternation in written order, and a look-ahead's body
// only by its first way. Anything else (recursion, a group that occurs twice, a reference to
// group 0, a group inside a look-around) leaves it inactive.
//
// The search uses it with shortcuts on and no step budget; it gives exactly the tree's
// results, which tests/regex/start_filter_test.cpp checks against searches without shortcuts
// (and tests/regex/lazy_run_test.cpp for lazy repetitions).
// An attempt recurses once per choice it keeps open, always to a later item, so at most
// kMaxItems deep.
#pragma once

#include <cstdint>

#include "regex/base/buffer.h"
#include "regex/search/start_filter.h"

namespace vexora {

class CodePointSetNode;

class SequenceMatcher {
  public:
    static constexpr int32_t kMaxItems = 48;
    static constexpr int32_t kMaxGroups = 8;

    // Analyses a tree; right-to-left trees, and patterns with more than kMaxGroups groups,
    // leave the matcher inactive.
    void Build(const RegexNode* root, int32_t groupCount, int32_t flags);
    void Reset();
    bool Active() const { return items.Count() > 0; }
    // Whether the pattern is a fixed string of literals and byte sets, each taken a fixed
    // number of times: an attempt then checks item after item, with no choice to make.
    bool IsStraight() const { return straight; }

    // The attempt at `start`. On a match it gives the end and, in spans[2 g - 2] and
    // spans[2 g - 1] for each group g from 1, the group's entry and exit (-1 when unset).
    // `spans` holds 2 x kMaxGroups elements. `work` counts down the ends of repetitions it
    // tries; when it goes negative the attempt gives up and returns false, and the search goes
    // on through the tree, whose memo table bounds the time where this matcher would not.
    bool MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                 int32_t* end, int64_t* work) const;
    // After the attempt at `start` failed: the first later start worth trying, for a pattern
    // that begins with a repetition over a set (inside groups, perhaps) and refers back only
    // to groups that open after it. A later start inside that repetition's run has only ends
    // the failed attempt tried, with the same text captured after it, so it fails too. (The
    // start filter passes over such runs only in patterns without back-references.)
    // Kept out of line: it is rarely called, and inlined it would weigh on the search loop.
    [[gnu::noinline]] int32_t AfterFailure(const uint8_t* subject, int32_t length,
                                           int32_t start) const;

  private:
    bool ReadStraight() const;
    enum class Op : int32_t {
        End,
        Run,
        Literal,
        Anchor,
        Open,
        Close,
        Optional,
        BackReference,
        Alternation,  // followed by its branches, each opened by a Branch item
        Branch,
        Jump,  // closes a branch: goes on at `after`
        LookAhead,
        LookBehind,
        // Utf8 mode: a repetition over a set of code points, counted in units, given back
        // (greedy) or taken (lazy) one unit at a time.
        UnitRun,
    };
    enum class Order : int32_t { Greedy, Lazy, Possessive, Exact };
    // Where items are added: optional groups and look-arounds hold only plain items.
    enum class Within : int32_t { Top, Optional, LookAhead };

    struct Item {
        Op op = Op::End;
        Order order = Order::Greedy;              // Run; Optional: Greedy or Lazy
        ByteTable set;                            // Run
        const CodePointSetNode* units = nullptr;  // UnitRun
        int32_t scan = -1;  // Run: the set, ready for counting long runs (in scans)
        int32_t min = 0;    // Run
        int64_t most = 0;   // Run
        // Run, greedy or lazy: the bytes the next item must begin with, when that is known;
        // an end where it cannot begin is not tried.
        bool guarded = false;
        ByteTable next;
        // Run, lazy and guarded: `next` and the bytes not in the set, ready for scanning (in
        // scans).
        int32_t stop = -1;
        // Whether the items from this one on match wherever they start (zero-width groups,
        // optional groups and runs that may take nothing, up to the end): a choice before
        // them then succeeds at its first way, with no need to keep the others open.
        bool alwaysMatches = false;
        // Open, Close: whether a failure after it must put the group's span back. Not for a
        // group that every way passes through again (outside optional groups and branches)
        // and that no back-reference reads before its end: its span is set anew first.
        bool restores = true;
        const uint8_t* text = nullptr;  // Literal, borrowed from the tree
        int32_t textLength = 0;
        bool ignoreCase = false;  // Literal, BackReference
        bool positive = true;     // LookAhead, LookBehind
        AnchorCheck anchor;       // Anchor
        int32_t group = 0;        // Open, Close, BackReference: 1 .. groupCount
        // Optional, LookAhead: the item after the body; Jump: where to go on; Branch: its
        // Jump; Alternation: the item after the last branch.
        int32_t after = 0;
        int32_t nextBranch = -1;  // Branch: the next branch's Branch item, or -1
        // LookBehind: its branches, behindBranches[firstBranch .. firstBranch + branchCount)
        int32_t firstBranch = 0;
        int32_t branchCount = 0;
        // Optional, Branch: the sets of the body's first bytes (up to two); where they are
        // not met the body cannot match and is passed over.
        int32_t leadCount = 0;
        ByteTable lead[2];
    };

    // One branch of a look-behind: the sets of the `width` bytes before the position, in
    // subject order, at behindTables[firstTable ..].
    struct BehindBranch {
        int32_t firstTable = 0;
        int32_t width = 0;
    };

    struct Attempt {
        const uint8_t* subject;
        int32_t length;
        int32_t* spans;
        int32_t end;
        int64_t* work;
    };
    // Whether the attempt ran out of work: every choice then fails at once, so that no later
    // way is taken for one that was not tried.
    static bool GaveUp(const Attempt& attempt) { return *attempt.work < 0; }

    bool AddItems(const RegexNode* node, Within within, int64_t* width);
    // A forward set of code points taken once, or a repetition of one: the set, with the
    // order and bounds; null for anything else.
    static const CodePointSetNode* UnitRepeat(const RegexNode* node, Order* order, int64_t* min,
                                              int64_t* most);
    bool AddItem(const Item& item);
    bool AddAlternation(const RegexNode* node, Within within, int64_t* width);
    bool AddLookAround(const RegexNode* node, Within within);
    bool AddBehindBranch(const RegexNode* branch);
    void MarkAlwaysMatching();
    void FindLeads(Item& item, int32_t from, int32_t to) const;
    void GuardRuns();
    void PrepareStops();
    void MarkRestoringGroups();
    void FindSkippedRun();

    // An attempt: From walks the items, and each step that keeps choices open either finishes
    // the attempt through recursive calls to From, or leaves the way to go on with in i and
    // position.
    enum class Outcome : int32_t { GoOn, Matched, Failed };
    bool From(int32_t i, int32_t position, Attempt& attempt) const;
    // The steps on the hot path are inlined into From (they are defined in its file).
    [[gnu::always_inline]] Outcome RunFrom(int32_t& i, int32_t& position, Attempt& attempt) const;
    Outcome UnitRunFrom(int32_t& i, int32_t& position, Attempt& attempt) const;
    [[gnu::always_inline]] Outcome LazyRunFrom(int32_t& i, int32_t& position,
                                               Attempt& attempt) const;
    [[gnu::always_inline]] bool GroupEndFrom(int32_t i, int32_t position, Attempt& attempt) const;
    [[gnu::always_inline]] Outcome OptionalFrom(int32_t& i, int32_t position,
                                                Attempt& attempt) const;
    Outcome AlternationFrom(int32_t& i, int32_t position, Attempt& attempt) const;
    bool LookAheadMatches(int32_t i, int32_t position, Attempt& attempt) const;
    bool LookBehindMatches(const Item& item, int32_t position, const Attempt& attempt) const;
    [[gnu::always_inline]] static bool LeadsMet(const Item& item, int32_t position,
                                                const Attempt& attempt);
    [[gnu::always_inline]] static bool LiteralAt(const Item& item, int32_t position,
                                                 const Attempt& attempt);
    [[gnu::always_inline]] static int32_t ReferenceAt(const Item& item, int32_t position,
                                                      const Attempt& attempt);

    int32_t AddScan(const ByteTable& set);  // the index of the set's new scan in `scans`

    Buffer<Item> items;  // allocated only for a pattern the matcher takes
    Buffer<BehindBranch> behindBranches;
    Buffer<ByteTable> behindTables;
    // The scans of the runs, apart from the items: a scan is a few hundred bytes, and only
    // runs have one.
    Buffer<SetScan> scans;
    int32_t groupCount = 0;
    bool utf8Mode = false;    // the pattern's flags have Utf8: its starts are unit boundaries
    bool straight = false;    // see IsStraight; set when the matcher is built
    int32_t skippedRun = -1;  // the leading Run whose run AfterFailure passes over, or -1
};

}  // namespace vexora
