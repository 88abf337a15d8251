/*
 * Turns a short fuzz input into a pattern and a long subject, then checks that differently
 * configured searches agree on them. CheckLinearInput decodes the bytes into a LinearCase,
 * compiles the pattern and goes on only when the regex reports itself linear. It expands the
 * recipe twice, to the long length and to at most kCompareLength bytes, and searches each with its
 * own contexts. The first bad span or disagreement comes back as text. Time is not measured here:
 * a slow search just keeps the call from returning.
 */
#include "fuzz/regex_linear_check.h"

#include <memory>

#include "fuzz/regex_input_check.h"
#include "regex/regex.h"

namespace vexora::fuzzing {

namespace {

// Shape and spans only; the wider checks of every result are regex_input_check's business.
std::string CheckSpans(const MatchResult& result, int32_t groups, int32_t length) {
    // An empty result counts as no match, a valid outcome with no spans to check.
    if (result.Count() == 0) return {};
    if (result.Count() != 2 * groups + 4 || result[0] != 1 || result[1] != groups)
        return "a result that is not 1, G, then G + 1 spans: " + Describe(result);
    // With one group the result is 1, 1, start 0, end 0, start 1, end 1: six elements, 2 * 1 + 4.
    // The count is checked first so that these indexes stay inside the result.
    for (int32_t g = 0; g <= groups; ++g) {
        const int32_t from = result[2 + 2 * g];
        const int32_t to = result[3 + 2 * g];
        // Group 0 may not be unset, so -1 there reaches the fault below, as does a group with only
        // one end at -1.
        if (from == -1 && to == -1 && g > 0) continue;
        if (from < 0 || from > to || to > length)
            return "group " + std::to_string(g) +
                   " is not a span inside the subject: " + Describe(result);
    }
    return {};
}

std::string Quoted(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xe9 would be negative and index before kHex; as
        // unsigned it gives \xe9.
        const auto byte = static_cast<uint8_t>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out + "\"";
}

}  // namespace

LinearCase DecodeLinearInput(const uint8_t* data, size_t size) {
    LinearCase linearCase;
    // Header bytes that are not there read as 0, so an empty input decodes to no flags, Cycle and
    // length 0.
    auto at = [&](size_t k) -> uint8_t { return k < size ? data[k] : 0; };
    linearCase.flags = at(0) & 63;
    const uint8_t recipe = at(2);
    // For example 0x2e is 00101 1 10 in binary: shape 2 (HeadThenRun), a tail byte, and k = 5.
    linearCase.shape = static_cast<SubjectShape>(recipe & 3);
    linearCase.hasTail = (recipe & 4) != 0;
    linearCase.parameter = recipe >> 3;
    const uint64_t scaled = at(3) | static_cast<uint64_t>(at(4)) << 8;
    // The product can pass 32 bits (65535 * 100000), hence the 64-bit value. Bytes 00 80 give
    // 32768 and a length of 50000.
    const auto length = static_cast<int32_t>(scaled * kMaxSubjectLength / 0xffff);

    const size_t rest = size > 5 ? size - 5 : 0;
    const size_t patternLength = at(1) < rest ? at(1) : rest;
    linearCase.pattern.assign(reinterpret_cast<const char*>(data) + 5, patternLength);
    size_t seedLength = rest - patternLength;
    // The tail comes off the end of the seed, never off the pattern. A one-byte seed is thus used
    // up by the tail, which leaves an empty seed and length 0.
    if (linearCase.hasTail && seedLength > 0) {
        --seedLength;
        linearCase.tail = static_cast<char>(data[size - 1]);
    } else {
        linearCase.hasTail = false;
    }
    linearCase.seed.assign(reinterpret_cast<const char*>(data) + 5 + patternLength, seedLength);
    linearCase.length = linearCase.seed.empty() ? 0 : length;
    return linearCase;
}

void ExpandSubject(const LinearCase& linearCase, int32_t length, char* out) {
    const std::string& seed = linearCase.seed;
    const auto n = static_cast<int32_t>(seed.size());
    if (n == 0 || length <= 0) return;
    const int32_t k = linearCase.parameter;
    // Each shape depends only on the position, or on a generator restarted per call, so a shorter
    // expansion is a prefix of a longer one except for the tail byte.
    switch (linearCase.shape) {
        case SubjectShape::Cycle:
            for (int32_t i = 0; i < length; ++i) out[i] = seed[i % n];
            break;
        case SubjectShape::Mixed: {
            // A fixed generator, so that an input always gives the same subject.
            uint32_t state = 0x9e3779b9u ^ static_cast<uint32_t>(n * 33 + k);
            auto next = [&state] {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                return state;
            };
            // With k = 0 only 1 draw in 33 picks from the whole seed; with k = 31, 32 do. The
            // second draw happens only then, so the generator advances by one or two steps per
            // byte.
            for (int32_t i = 0; i < length; ++i)
                out[i] = static_cast<int32_t>(next() % 33) <= k ? seed[next() % n] : seed[0];
            break;
        }
        case SubjectShape::HeadThenRun:
            for (int32_t i = 0; i < length; ++i) out[i] = seed[i < n ? i : n - 1];
            break;
        case SubjectShape::Runs:
            // With k = 2 and seed abc, positions 0 to 2 give a, 3 to 5 give b, and position 9
            // wraps to a again.
            for (int32_t i = 0; i < length; ++i) out[i] = seed[(i / (k + 1)) % n];
            break;
    }
    if (linearCase.hasTail) out[length - 1] = linearCase.tail;
}

std::string DescribeLinearCase(const LinearCase& linearCase) {
    // Indexed by bit number, so the order must follow the flag bits: flags 33 print as
    // SingleLine|Extended.
    static const char* const kFlagNames[] = {"SingleLine", "MultiLine",   "Global",
                                             "IgnoreCase", "RightToLeft", "Extended"};
    std::string flags;
    for (int32_t bit = 0; bit < 6; ++bit) {
        if ((linearCase.flags & (1 << bit)) != 0)
            flags += (flags.empty() ? "" : "|") + std::string(kFlagNames[bit]);
    }
    // Indexed by the enum's value, so a new SubjectShape needs its name at the same place.
    static const char* const kShapeNames[] = {"Cycle", "Mixed", "HeadThenRun", "Runs"};
    std::string out =
        "pattern " + Quoted(linearCase.pattern) + " flags " + (flags.empty() ? "0" : flags) +
        ", subject " + kShapeNames[static_cast<int32_t>(linearCase.shape)] +
        " k=" + std::to_string(linearCase.parameter) + " of seed " + Quoted(linearCase.seed);
    if (linearCase.hasTail) out += " with tail " + Quoted(std::string(1, linearCase.tail));
    // This is the decoded length; CheckLinearInput may search fewer bytes when the pattern has
    // many states.
    return out + ", " + std::to_string(linearCase.length) + " bytes";
}

std::string CheckLinearInput(const uint8_t* data, size_t size) {
    const LinearCase linearCase = DecodeLinearInput(data, size);
    // Copies of exactly their size, so that reading past either end is caught.
    const auto patternLength = static_cast<int32_t>(linearCase.pattern.size());
    std::unique_ptr<char[]> pattern(new char[patternLength]);
    linearCase.pattern.copy(pattern.get(), patternLength);

    Regex regex;
    regex.Compile(pattern.get(), patternLength, linearCase.flags);
    // A pattern outside the claim passes with nothing searched.
    if (!regex.IsLinearTime()) return {};
    const int32_t groups = regex.GroupCount();

    // The searches the claim is about: no budget, the memo table left to start on its own.
    const int64_t states = regex.MemoStates() > 0 ? regex.MemoStates() : 1;
    // Taking at least one state avoids a division by zero. With 1422 states the cut is at 2097152
    // / 1422 = 1474 bytes; up to 20 states even the longest subject stays whole.
    const int32_t length = linearCase.length < kMaxMemoWork / states
                               ? linearCase.length
                               : static_cast<int32_t>(kMaxMemoWork / states);
    std::unique_ptr<char[]> subject(new char[length]);
    ExpandSubject(linearCase, length, subject.get());
    MatchContext context;
    const MatchResult first = regex.Match(subject.get(), length, -1, &context);
    if (std::string fault = CheckSpans(first, groups, length); !fault.empty())
        return fault + " (whole subject)";
    // Reusing the context lets anything left over from the first search show up here. This result
    // has no counterpart to compare with, so only its spans are checked.
    const MatchResult middle = regex.Match(subject.get(), length, length / 2, &context);
    if (std::string fault = CheckSpans(middle, groups, length); !fault.empty())
        return fault + " (whole subject, from the middle)";
    MatchContext forcedContext;
    forcedContext.memoization = MatchContext::Memoization::Always;
    const MatchResult forced = regex.Match(subject.get(), length, -1, &forcedContext);
    // Equality with the first result, whose spans have passed, covers the spans of this one too.
    if (!SameElements(first, forced))
        return "over the whole subject the memo table forced on gives " + Describe(forced) +
               " instead of " + Describe(first);

    // A short subject of the same recipe, where the search without the table can end within a
    // budget: the table must not change what is found.
    const int32_t shortLength = length < kCompareLength ? length : kCompareLength;
    std::unique_ptr<char[]> shortSubject(new char[shortLength]);
    ExpandSubject(linearCase, shortLength, shortSubject.get());
    MatchContext shortContext;
    const MatchResult shortFree = regex.Match(shortSubject.get(), shortLength, -1, &shortContext);
    MatchContext shortForcedContext;
    shortForcedContext.memoization = MatchContext::Memoization::Always;
    const MatchResult shortForced =
        regex.Match(shortSubject.get(), shortLength, -1, &shortForcedContext);
    if (!SameElements(shortFree, shortForced))
        return "over " + std::to_string(shortLength) + " bytes the memo table forced on gives " +
               Describe(shortForced) + " instead of " + Describe(shortFree);
    MatchContext bareContext;
    bareContext.memoization = MatchContext::Memoization::Never;
    bareContext.stepBudget = kCompareBudget;
    const MatchResult bare = regex.Match(shortSubject.get(), shortLength, -1, &bareContext);
    // A search that ran out of budget has no final answer, so it is not compared. Otherwise
    // matching shortFree is enough, since that already equals shortForced.
    if (!bareContext.budgetExhausted && !SameElements(bare, shortFree))
        return "over " + std::to_string(shortLength) + " bytes the memo table gives " +
               Describe(shortFree) + " instead of " + Describe(bare) + " (table off)";
    return {};
}

}  // namespace vexora::fuzzing
