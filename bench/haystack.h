// The benchmark haystack: about 1 MB of English-like text made deterministically from a seed,
// with the detective names, numbers and doubled words the regex workloads look for.
#pragma once

#include <cstdint>
#include <string>

namespace vexora::bench {

std::string MakeHaystack(size_t bytes = 1 << 20, uint32_t seed = 2026);

}  // namespace vexora::bench
