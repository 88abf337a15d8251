// What a node tree can consume first, for the prefilters, the repetitions' guards and the
// alternations' dispatch.
#pragma once

#include <cstdint>

namespace vexora {

class RegexNode;

// Trees are as deep as the pattern nests; past this depth an analysis simply gives up. It
// also gives up after visiting kMaxAnalysisNodes nodes, since every repetition analyses its
// child: nested repetitions over a huge alternation would otherwise cost time in proportion
// to the pattern for each level.
inline constexpr int kMaxAnalysisDepth = 64;
inline constexpr int kMaxAnalysisNodes = 4096;

// The bytes that the first consumed byte of any match of the forward subtree `node` must be
// one of. False when that is not known, or when the subtree can match without consuming.
bool FirstByteSet(const RegexNode* node, uint64_t (&bits)[4]);

}  // namespace vexora
