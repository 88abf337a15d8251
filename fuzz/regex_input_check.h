// The checks of the pattern-engine fuzz target, shared with the test that replays its corpus
// (tests/regex/fuzz_corpus_test.cpp), so that every saved input is checked in every build.
//
// One input holds a whole case: byte 0 gives the flags (its low six bits), byte 1 the length of
// the pattern (cut to what is there), then come the pattern bytes and the rest is the subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "regex/regex.h"

namespace vexora::fuzzing {

// A result as {1, G, start, end, ...}, for the messages of the checks (this target's and the
// linear-time target's), and whether two results hold the same elements.
std::string Describe(const MatchResult& result);
bool SameElements(const MatchResult& a, const MatchResult& b);

// Steps allowed to each search, so that catastrophic backtracking ends quickly.
inline constexpr int64_t kSearchBudget = 20000;

// Compiles the input's pattern, searches its subject from several start positions with a
// reused, budgeted context, and again without a context when the budgeted search ended, and
// checks every result: 2G + 4 elements, start <= end, every span inside the subject, group spans
// -1 together, attempts only from the start position onwards, the same result with and without
// a context, with and without shortcuts, and with the memo table forced on and off. A pattern
// that Regex::IsLinearTime covers is also searched with no budget at all (with the table as it
// comes and forced on, with and without shortcuts), so that a search that runs away shows as a
// timeout. Returns an empty string when all holds, otherwise what did not.
std::string CheckRegexInput(const uint8_t* data, size_t size);

}  // namespace vexora::fuzzing
