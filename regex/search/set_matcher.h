// SetMatcher: a whole pattern that is an alternation of literals with nothing around it but
// anchors, such as \b(?:the|of|and|...)\b with hundreds of words, when the start filter holds
// the automaton of those literals (StartFilter::Kind::SetAutomaton). An attempt at a start
// walks the automaton's trie along the subject from there: every literal that occurs at the
// start ends at a state of that walk, and the first alternative in written order among those
// whose anchors hold at its end is the match, as the tree would find it, without trying the
// alternatives one by one. The alternation may be a capture group, as in \b(the|of|and)\b,
// when it is the pattern's only one. The search uses it with shortcuts on and no step budget;
// tests/regex/literal_automaton_test.cpp compares its searches with searches without
// shortcuts.
#pragma once

#include <cstdint>

#include "regex/search/start_filter.h"

namespace vexora {

class SetMatcher {
  public:
    static constexpr int32_t kMaxAnchors = 4;  // on each side

    // Analyses a tree against the filter built from it; anything but the shape above (and
    // right-to-left trees, and patterns with other groups) leaves the matcher inactive.
    void Build(const RegexNode* root, int32_t groupCount, int32_t flags, const StartFilter& filter);
    bool Active() const { return automaton != nullptr; }

    // The attempt at `start`: true with the match's end, and the group's entry and exit in
    // spans[0] and spans[1] when the alternation is one.
    bool MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                 int32_t* end) const;

  private:
    const LiteralAutomaton* automaton = nullptr;  // the filter's
    bool captures = false;                        // the alternation is group 1
    AnchorCheck before[kMaxAnchors];
    int32_t beforeCount = 0;
    AnchorCheck after[kMaxAnchors];
    int32_t afterCount = 0;
};

}  // namespace vexora
