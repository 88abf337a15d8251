// The checks of the linear-time fuzz target (regex_linear_fuzzer.cpp): a pattern that
// Regex::IsLinearTime covers is searched with no step budget over a long subject, so that a
// search that is not bounded linearly shows as a timeout of the fuzzer.
//
// Slow searches need long, repetitive subjects, which a fuzzer cannot write out byte by byte
// within a short input, so an input holds a recipe for the subject instead:
//
//   byte 0      flags (its low six bits)
//   byte 1      pattern length (cut to what is there)
//   byte 2      recipe: bits 0-1 the shape, bit 2 a tail byte, bits 3-7 a parameter k
//   bytes 3, 4  subject length, little-endian, scaled so that 0xffff is kMaxSubjectLength
//   then        the pattern bytes, then the seed bytes, then (with bit 2) the tail byte
//
// The shapes repeat the seed up to the length: Cycle repeats it as it is (abcabc...), Mixed
// draws each byte at random, the first seed byte with odds (32 - k) / 33 and any seed byte
// otherwise (aaabaaaaab...), HeadThenRun writes the seed once and repeats its last byte
// (xyzaaaa...), Runs repeats each seed byte k + 1 times in turn (aaabbbccc aaabbbccc...). A tail
// byte then replaces the last byte of the subject (aaaa...ab). An empty seed gives an empty
// subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexora::fuzzing {

inline constexpr int32_t kMaxSubjectLength = 100000;
// The bound is the subject length times a factor of the pattern, Regex::MemoStates: (.|a){711}
// has 1422 states, and a search over 100 KB may take seconds under the sanitizers however
// linear it is. The subject is cut to this many bytes over the states, so that a timeout points
// at a search that grows faster than its subject, not at a large factor.
inline constexpr int64_t kMaxMemoWork = 1 << 21;
// The same recipe expanded to this length is searched with the memo table off and a budget,
// and the result compared with the searches that use the table.
inline constexpr int32_t kCompareLength = 256;
inline constexpr int64_t kCompareBudget = 100000;

enum class SubjectShape : int32_t { Cycle, Mixed, HeadThenRun, Runs };

struct LinearCase {
    int32_t flags = 0;
    std::string pattern;
    SubjectShape shape = SubjectShape::Cycle;
    int32_t parameter = 0;  // k of the recipe byte, 0 to 31
    bool hasTail = false;
    char tail = 0;
    std::string seed;
    int32_t length = 0;  // of the subject; 0 when the seed is empty
};

LinearCase DecodeLinearInput(const uint8_t* data, size_t size);

// Writes the case's subject cut or grown to `length` bytes into `out`: the same shape, and the
// tail byte (if any) last, so that a short subject keeps the byte that makes a search fail.
void ExpandSubject(const LinearCase& linearCase, int32_t length, char* out);

// Pattern, flags and recipe in one line, for reading what an input that timed out holds.
std::string DescribeLinearCase(const LinearCase& linearCase);

// Compiles the case's pattern and, when Regex::IsLinearTime covers it, searches the whole
// subject (cut to kMaxMemoWork / Regex::MemoStates bytes) with no budget (default context, from the
// start and again from the middle through the same context, then with the memo table forced on) and
// checks the results' spans; then the subject of kCompareLength bytes is searched with the memo
// table off under kCompareBudget and, where the budget held, must give what the searches with the
// table give. Returns an empty string when all holds, otherwise what did not.
std::string CheckLinearInput(const uint8_t* data, size_t size);

}  // namespace vexora::fuzzing
