#include "fuzz/regex_input_check.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "regex/regex.h"
#include "regex/search/compiled_regex.h"

namespace vexora::fuzzing {

std::string Describe(const MatchResult& result) {
    std::string out = "{";
    for (int32_t k = 0; k < result.Count(); ++k)
        out += (k > 0 ? ", " : "") + std::to_string(result[k]);
    return out + "}";
}

bool SameElements(const MatchResult& a, const MatchResult& b) {
    if (a.Count() != b.Count()) return false;
    for (int32_t k = 0; k < a.Count(); ++k) {
        if (a[k] != b[k]) return false;
    }
    return true;
}

namespace {

// The result's shape and spans, for a search over `length` bytes from `start`.
std::string CheckResult(const MatchResult& result, int32_t groups, int32_t length, int32_t start,
                        bool backwards) {
    if (result.Count() == 0) return {};
    const std::string shown = " in " + Describe(result);
    if (result.Count() != 2 * groups + 4) return "element count is not 2G + 4" + shown;
    if (result[0] != 1 || result[1] != groups) return "elements 0 and 1 are not 1 and G" + shown;
    for (int32_t g = 0; g <= groups; ++g) {
        const int32_t from = result[2 + 2 * g];
        const int32_t to = result[3 + 2 * g];
        if (from == -1 && to == -1 && g > 0) continue;
        if (from < 0 || from > to || to > length)
            return "group " + std::to_string(g) + " is not a span inside the subject" + shown;
    }
    // Attempts run from the start position towards the end (the beginning, right-to-left).
    if (!backwards) {
        const int32_t first = start < 0 ? 0 : start;
        if (first > length) return "a match from beyond the end" + shown;
        if (result[2] < first) return "a match before the start position" + shown;
    } else {
        const int32_t first = start < 0 || start > length ? length : start;
        if (result[3] > first) return "a right-to-left match after the start position" + shown;
    }
    return {};
}

// FullMatch: a match covers the whole subject, it is the same with the memo table forced on
// and off and without shortcuts, and where the first way of the attempt at the subject's start
// (its end, right to left) covers the whole subject already, it is that attempt's match.
std::string CheckFullMatch(const Regex& regex, const Regex& plain, const char* subject,
                           int32_t length) {
    const std::string_view text(subject != nullptr ? subject : "", static_cast<size_t>(length));
    const bool backwards = (regex.Flags() & RightToLeft) != 0;
    MatchContext memo;
    memo.stepBudget = kSearchBudget;
    memo.memoization = MatchContext::Memoization::Always;
    MatchContext bare;
    bare.stepBudget = kSearchBudget;
    bare.memoization = MatchContext::Memoization::Never;
    const std::optional<Match> memoized = regex.FullMatch(text, memo);
    const std::optional<Match> walked = plain.FullMatch(text, bare);
    if (memo.recursionDepth != 0 || bare.recursionDepth != 0)
        return "recursion depth left over by a full match";
    if (memo.budgetExhausted || bare.budgetExhausted) return {};
    const MatchResult none;
    const MatchResult& a = memoized ? memoized->Result() : none;
    const MatchResult& b = walked ? walked->Result() : none;
    if (!SameElements(a, b))
        return "full match with the memo table " + Describe(a) + ", without it and shortcuts " +
               Describe(b);
    if (memoized && (memoized->Start() != 0 || memoized->End() != text.size()))
        return "a full match that does not cover the subject: " + Describe(a);
    MatchContext attempt;
    attempt.stepBudget = kSearchBudget;
    const MatchResult first = regex.MatchAt(text, backwards ? length : 0, &attempt);
    if (attempt.budgetExhausted || first.Count() == 0) return {};
    if (first[2] == 0 && first[3] == length && !SameElements(first, a))
        return "full match " + Describe(a) + " where the attempt covers the subject with " +
               Describe(first);
    return {};
}

}  // namespace

std::string CheckRegexInput(const uint8_t* data, size_t size) {
    const int32_t flags = size > 0 ? data[0] & 63 : 0;
    size_t patternLength = size > 1 ? data[1] : 0;
    const size_t rest = size > 2 ? size - 2 : 0;
    if (patternLength > rest) patternLength = rest;
    const size_t subjectLength = rest - patternLength;

    // Copies of exactly the input's size, so that reading past either end is caught.
    std::unique_ptr<char[]> pattern(new char[patternLength]);
    std::unique_ptr<char[]> subject(new char[subjectLength]);
    for (size_t k = 0; k < patternLength; ++k) pattern[k] = static_cast<char>(data[2 + k]);
    for (size_t k = 0; k < subjectLength; ++k)
        subject[k] = static_cast<char>(data[2 + patternLength + k]);
    const auto length = static_cast<int32_t>(subjectLength);

    Regex regex;
    regex.Compile(pattern.get(), static_cast<int32_t>(patternLength), flags);
    const int32_t groups = regex.GroupCount();
    if (groups < 0 || groups > 1000 + static_cast<int32_t>(patternLength))
        return "group count " + std::to_string(groups) + " out of range";
    const bool backwards = (flags & RightToLeft) != 0;

    // The same pattern without the engine's shortcuts: every result must be the same.
    Regex plain;
    plain.SetShortcuts(false);
    plain.Compile(pattern.get(), static_cast<int32_t>(patternLength), flags);
    MatchContext plainContext;
    plainContext.stepBudget = kSearchBudget;

    MatchContext context;  // reused by every search, as callers do
    context.stepBudget = kSearchBudget;
    // The memo table forced on from the first step, and off, each with the budget.
    MatchContext memoContext;
    memoContext.stepBudget = kSearchBudget;
    memoContext.memoization = MatchContext::Memoization::Always;
    MatchContext bareContext;
    bareContext.stepBudget = kSearchBudget;
    bareContext.memoization = MatchContext::Memoization::Never;
    // A pattern whose searches the memo bounds linearly is searched without any budget too:
    // a search that runs away shows as a timeout of the fuzzer.
    const bool linear = regex.IsLinearTime();
    MatchContext freeContext;
    MatchContext forcedFreeContext;
    forcedFreeContext.memoization = MatchContext::Memoization::Always;
    MatchContext plainMemoContext;
    plainMemoContext.stepBudget = kSearchBudget;
    plainMemoContext.memoization = MatchContext::Memoization::Always;
    std::vector<MatchResult> firsts;
    for (const int32_t start : {-1, 0, 1, length / 2, length - 1, length, length + 1}) {
        const std::string where = " (from " + std::to_string(start) + ")";
        const MatchResult result = regex.Match(subject.get(), length, start, &context);
        if (Inside(regex).Root() == nullptr && result.Count() != 0)
            return "a match without a tree" + where;
        if (context.recursionDepth != 0) return "recursion depth left over" + where;
        if (context.budgetExhausted) {
            if (result.Count() != 0) return "a match after the budget ran out" + where;
            continue;
        }
        if (std::string fault = CheckResult(result, groups, length, start, backwards);
            !fault.empty())
            return fault + where;
        if (result.Count() != 0) {
            const int32_t end = backwards ? result[2] : result[3];
            if (context.position != end || context.lastMatchEnd != end)
                return "the context does not hold the match end" + where;
        }
        const MatchResult unshortened = plain.Match(subject.get(), length, start, &plainContext);
        if (!plainContext.budgetExhausted && !SameElements(result, unshortened))
            return "without shortcuts " + Describe(unshortened) + " instead of " +
                   Describe(result) + where;
        // A search that ended within its budget ends without one too, with the same result.
        const MatchResult alone = regex.Match(subject.get(), length, start);
        if (!SameElements(result, alone))
            return "without a context " + Describe(alone) + " instead of " + Describe(result) +
                   where;
        if (start == -1) firsts.push_back(result);
    }

    for (const int32_t start : {-1, 0, 1, length / 2, length}) {
        const std::string where = " (from " + std::to_string(start) + ")";
        const MatchResult memoized = regex.Match(subject.get(), length, start, &memoContext);
        const MatchResult bare = regex.Match(subject.get(), length, start, &bareContext);
        if (!memoContext.budgetExhausted && !bareContext.budgetExhausted &&
            !SameElements(memoized, bare))
            return "with the memo table " + Describe(memoized) + " instead of " + Describe(bare) +
                   where;
        const MatchResult plainMemoized = plain.Match(subject.get(), length, start, &memoContext);
        if (!memoContext.budgetExhausted && !bareContext.budgetExhausted &&
            !SameElements(plainMemoized, bare))
            return "without shortcuts, with the memo table " + Describe(plainMemoized) +
                   " instead of " + Describe(bare) + where;
        if (!linear) continue;
        const MatchResult free = regex.Match(subject.get(), length, start, &freeContext);
        const MatchResult forced = regex.Match(subject.get(), length, start, &forcedFreeContext);
        if (!SameElements(free, forced))
            return "without a budget, with the memo table forced on " + Describe(forced) +
                   " instead of " + Describe(free) + where;
        if (!bareContext.budgetExhausted && !SameElements(free, bare))
            return "without a budget " + Describe(free) + " instead of " + Describe(bare) + where;
        // The tree without shortcuts keeps chains the builder folds (x?x?x?...), whose ways
        // multiply with the chain's length, so it searches with the budget.
        const MatchResult plainFree = plain.Match(subject.get(), length, start, &plainMemoContext);
        if (!plainMemoContext.budgetExhausted && !SameElements(plainFree, free))
            return "without shortcuts, memo table on " + Describe(plainFree) + " instead of " +
                   Describe(free) + where;
        // The attempt at this start only, by whichever matcher serves the pattern there (the
        // one-pass matcher among them), as the tree makes it.
        MatchResult anchored;
        MatchResult plainAnchored;
        regex.MatchAtInto(subject.get(), length, start, freeContext, anchored);
        plain.MatchAtInto(subject.get(), length, start, plainMemoContext, plainAnchored);
        if (!plainMemoContext.budgetExhausted && !SameElements(anchored, plainAnchored))
            return "anchored " + Describe(anchored) + " instead of " + Describe(plainAnchored) +
                   where;
    }

    if (std::string fault = CheckFullMatch(regex, plain, subject.get(), length); !fault.empty())
        return fault;

    // Compiling again into the same Regex gives the same tree.
    regex.Compile(pattern.get(), static_cast<int32_t>(patternLength), flags);
    const MatchResult again = regex.Match(subject.get(), length, -1, &context);
    if (!context.budgetExhausted && !firsts.empty() && !SameElements(again, firsts[0]))
        return "a second compile gives " + Describe(again) + " instead of " + Describe(firsts[0]);
    return {};
}

}  // namespace vexora::fuzzing
