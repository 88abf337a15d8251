// PlainRegex(): a pattern compiled with the shortcuts off (no start filter, no tight loops),
// so that every search walks the plain node protocol; the reference a shortcut is compared
// against.
#pragma once

#include <cstdint>
#include <string_view>

#include "regex/regex.h"

namespace vexora::testing {

inline Regex PlainRegex(std::string_view pattern, int32_t flags) {
    Regex regex;
    regex.SetShortcuts(false);
    regex.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
    return regex;
}

}  // namespace vexora::testing
