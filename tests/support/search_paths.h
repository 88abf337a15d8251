// SearchOnEveryPath(): one search run on each way the engine can answer it, so that a table
// row written for a node reaches that node and not only a shortcut: with the shortcuts on (as
// callers get it), with them off (the plain node protocol), and on the plain protocol with the
// memo table forced on from the first step and kept off. Each path gives its label and its
// result; every result must be the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "regex/regex.h"

namespace vexora::testing {

struct PathResult {
    std::string path;
    std::vector<int32_t> elements;
};

inline std::vector<int32_t> ElementsOf(const MatchResult& result) {
    return std::vector<int32_t>(result.Data(), result.Data() + result.Count());
}

inline std::vector<PathResult> SearchOnEveryPath(const std::string& pattern, int32_t flags,
                                                 const std::string& subject, int32_t start) {
    struct Path {
        const char* label;
        bool shortcuts;
        MatchContext::Memoization memoization;
    };
    static const Path kPaths[] = {
        {"shortcuts on", true, MatchContext::Memoization::Auto},
        {"shortcuts off", false, MatchContext::Memoization::Auto},
        {"shortcuts on, memo forced on", true, MatchContext::Memoization::Always},
        {"shortcuts off, memo forced on", false, MatchContext::Memoization::Always},
        {"shortcuts off, memo off", false, MatchContext::Memoization::Never},
    };
    std::vector<PathResult> out;
    for (const Path& path : kPaths) {
        Regex regex;
        regex.SetShortcuts(path.shortcuts);
        regex.Compile(pattern.data(), static_cast<int32_t>(pattern.size()), flags);
        MatchContext context;
        context.memoization = path.memoization;
        out.push_back({path.label,
                       ElementsOf(regex.Match(subject.data(), static_cast<int32_t>(subject.size()),
                                              start, &context))});
    }
    return out;
}

}  // namespace vexora::testing
