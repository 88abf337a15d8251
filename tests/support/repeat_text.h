// Repeat(): a text written `times` times, for building very long or very deep test patterns.
#pragma once

#include <cstdint>
#include <string>

namespace vexora::testing {

inline std::string Repeat(const std::string& text, int32_t times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int32_t k = 0; k < times; ++k) out += text;
    return out;
}

}  // namespace vexora::testing
