// RunMatcher: a whole pattern that is one repetition over a set (of bytes, or in the Utf8 mode
// of code points), with nothing around it but
// anchors, such as [A-Za-z]{8,13}, \b\w+\b or ^\d*$. Its matches are runs of the set's bytes,
// so an attempt tries the repetition's ends in the order the repetition would against the
// anchors after it, without walking the tree: greedy, it counts the run and goes back from its
// longest end; possessive, it tries only that one; lazy, it goes on from the shortest one
// member at a time, never further than the end it matches at. The search uses it with
// shortcuts on and no step budget; it gives exactly the tree's results, which
// tests/regex/start_filter_test.cpp checks against searches without shortcuts (and
// tests/regex/lazy_run_test.cpp for lazy repetitions).
#pragma once

#include <cstdint>

#include "regex/search/start_filter.h"

namespace vexora {

class CodePointSetNode;

class RunMatcher {
  public:
    static constexpr int32_t kMaxAnchors = 4;  // on each side

    // Analyses a tree; anything but the shape above (and right-to-left trees, and patterns
    // with groups) leaves the matcher inactive.
    void Build(const RegexNode* root, int32_t groupCount, int32_t flags);
    void Reset();
    bool Active() const { return set != nullptr || units != nullptr; }

    // The attempt at `start`: true with the match's end, or false with the first later start
    // worth trying (a later start inside the same run has only ends this one tried; after a
    // run shorter than the repetition's least count, no start can match before the next place
    // where that many members follow one another).
    bool MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* end,
                 int32_t* next) const;

  private:
    enum class Order : int32_t { Greedy, Lazy, Possessive, Exact };

    // The attempt over a set of code points (Utf8 mode, greedy, possessive or exact): the run
    // is counted in units, and a greedy one goes back one unit at a time. Its starts are unit
    // boundaries, as every start of the mode's searches.
    bool MatchUnitsAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* end,
                      int32_t* next) const;
    bool HoldsAfter(const uint8_t* subject, int32_t length, int64_t at) const;

    const CharSetNode* set = nullptr;
    const CodePointSetNode* units = nullptr;
    SetScan asciiScan;  // the ASCII members of `units`, for counting their runs
    SetScan scan;       // the set, ready for counting runs
    Order order = Order::Greedy;
    int32_t min = 0;
    int64_t most = 0;
    AnchorCheck before[kMaxAnchors];
    int32_t beforeCount = 0;
    AnchorCheck after[kMaxAnchors];
    int32_t afterCount = 0;
};

}  // namespace vexora
