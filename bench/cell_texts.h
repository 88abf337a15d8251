// A fixed, generated set of list-cell texts for the sorting benchmarks: file names, dates,
// versions, COM ports, signed and decimal numbers and words, mixed as a report list holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexora::bench {

// `count` texts drawn from `seed`. The same seed gives the same texts on every platform: the
// generator is std::mt19937, whose output the language fixes, mapped to choices by our own code.
std::vector<std::string> MakeCellTexts(size_t count, uint32_t seed);

}  // namespace vexora::bench
