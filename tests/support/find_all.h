// AllMatches(): every match of a find-all loop over a subject (the next search starts where
// the last match ended, one further after an empty one), the results one after another, for
// comparing two ways of searching.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "regex/regex.h"

namespace vexora::testing {

inline std::vector<int32_t> AllMatches(const Regex& regex, const std::string& subject,
                                       MatchContext& context) {
    std::vector<int32_t> found;
    MatchResult result;
    const auto length = static_cast<int32_t>(subject.size());
    for (int32_t at = 0; at <= length;) {
        if (!regex.MatchInto(subject.data(), length, at, context, result)) break;
        found.insert(found.end(), result.Data(), result.Data() + result.Count());
        at = result[3] > result[2] ? result[3] : result[2] + 1;
    }
    return found;
}

}  // namespace vexora::testing
