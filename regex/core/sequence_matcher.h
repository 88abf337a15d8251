// SequenceMatcher: a pattern that is a plain sequence of simple items, matched by a loop over
// a flat list instead of the tree's node protocol. The items: repetitions over a one-byte set
// (greedy, lazy, possessive or exact; a lone set or one-byte literal counts as {1}), literal
// texts, anchors, capture groups, back-references to them, and optional groups ((...)? and
// (...)??, capturing or not) over items of the same kinds that always consume at least one
// byte. [+-]?\d+(\.\d+)?, \w+\s+Holmes\s+\w+ and \b(\w+) \1\b are such sequences. It tries the same
// ways in the same order as the tree: a greedy repetition longest first, a lazy one shortest first,
// a greedy optional group with its body before without it. Anything else (alternation, look-around,
// recursion, a group that occurs twice, a reference to group 0) leaves it inactive.
//
// The search uses it with shortcuts on and no step budget; it gives exactly the tree's
// results, which tests/regex/start_filter_test.cpp checks against searches without shortcuts.
// An attempt recurses once per choice it keeps open, so at most kMaxItems deep.
#pragma once

#include <cstdint>

#include "regex/core/buffer.h"
#include "regex/core/start_filter.h"

namespace vexora {

class SequenceMatcher {
  public:
    static constexpr int32_t kMaxItems = 32;
    static constexpr int32_t kMaxGroups = 8;

    // Analyses a tree; right-to-left trees, and patterns with more than kMaxGroups groups,
    // leave the matcher inactive.
    void Build(const RegexNode* root, int32_t groupCount, int32_t flags);
    void Reset();
    bool Active() const { return items.Count() > 0; }

    // The attempt at `start`. On a match it gives the end and, in spans[2 g - 2] and
    // spans[2 g - 1] for each group g from 1, the group's entry and exit (-1 when unset).
    // `spans` holds 2 x kMaxGroups elements. `work` counts down the ends of repetitions it
    // tries; when it goes negative the attempt gives up and returns false, and the search goes
    // on through the tree, whose memo table bounds the time where this matcher would not.
    bool MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                 int32_t* end, int64_t* work) const;

  private:
    enum class Op : int32_t { End, Run, Literal, Anchor, Open, Close, Optional, BackReference };
    enum class Order : int32_t { Greedy, Lazy, Possessive, Exact };

    struct Item {
        Op op = Op::End;
        Order order = Order::Greedy;  // Run; Optional: Greedy or Lazy
        ByteTable set;                // Run
        int32_t min = 0;              // Run
        int64_t most = 0;             // Run
        // Run, greedy or lazy: the bytes the next item must begin with, when that is known;
        // an end where it cannot begin is not tried.
        bool guarded = false;
        ByteTable next;
        // Whether the items from this one on match wherever they start (zero-width groups,
        // optional groups and runs that may take nothing, up to the end): a choice before
        // them then succeeds at its first way, with no need to keep the others open.
        bool alwaysMatches = false;
        const uint8_t* text = nullptr;  // Literal, borrowed from the tree
        int32_t textLength = 0;
        bool ignoreCase = false;  // Literal, BackReference
        AnchorCheck anchor;       // Anchor
        int32_t group = 0;        // Open, Close, BackReference: 1 .. groupCount
        int32_t after = 0;        // Optional: the item after the group's body
        // Optional: the sets of the body's first bytes (up to two); where they are not met the
        // body cannot match and is passed over.
        int32_t leadCount = 0;
        ByteTable lead[2];
    };

    struct Attempt {
        const uint8_t* subject;
        int32_t length;
        int32_t* spans;
        int32_t end;
        int64_t* work;
    };

    bool AddItems(const RegexNode* node, bool inOptional, int64_t* width);
    bool AddItem(const Item& item);
    bool From(int32_t i, int32_t position, Attempt& attempt) const;

    Buffer<Item> items;  // allocated only for a pattern the matcher takes
    int32_t groupCount = 0;
};

}  // namespace vexora
