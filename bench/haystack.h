// The benchmark haystacks, made deterministically from a seed.
// - MakeHaystack: about 1 MB of English-like text from a small vocabulary, with the detective
//   names, numbers and doubled words the first regex workloads look for.
// - MakeProse: English-like text whose word frequencies fall off as in real prose: about half
//   of the words come from the 200 of CommonWords(), the rest from a larger vocabulary (many
//   words ending in -ing, many with doubled letters), with names and titles, numbers, web
//   addresses and now and then a word in capitals. With lineBreaks false it is one line.
// - MakeLongLines: lines of prose of `lineBytes` each, every one with a single '=' somewhere.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vexora::bench {

// The generators' random numbers: a fixed linear congruential sequence from the seed.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t Next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }

  private:
    uint32_t state;
};

std::string MakeHaystack(size_t bytes = 1 << 20, uint32_t seed = 2026);

std::span<const std::string_view> CommonWords();
std::string MakeProse(size_t bytes, uint32_t seed, bool lineBreaks);
std::string MakeLongLines(int lines, size_t lineBytes, uint32_t seed);

}  // namespace vexora::bench
