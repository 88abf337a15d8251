// Word lists for the literal-set workloads, made deterministically from a seed: half of them
// (up to all 200) common English words, spread over CommonWords(), and the rest pseudo-words of
// 3 to 10 lower-case letters built from syllables, so that a fair share of the words occur in
// real text and the rest are plausible near misses. No word appears twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexora::bench {

std::vector<std::string> MakeWordList(size_t count, uint32_t seed);

// \b(?:w1|w2|...)\b over `words`.
std::string WordAlternation(const std::vector<std::string>& words);

}  // namespace vexora::bench
