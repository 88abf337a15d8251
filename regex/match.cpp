// Match and MatchRange, what Regex::Find and Regex::FindAll return. The walk of a range runs
// through the compiled pattern's MatchInto, so it finds exactly what the integer interface
// finds.
#include "regex/match.h"

#include <cstring>

#include "regex/base/flags.h"
#include "regex/search/compiled_regex.h"

namespace vexora {

std::optional<std::string_view> Match::Group(int group) const {
    if (group < 0 || group > GroupCount()) return std::nullopt;
    const int32_t start = spans[2 + 2 * group];
    const int32_t end = spans[3 + 2 * group];
    if (start < 0 || end < 0) return std::nullopt;
    return subject.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

std::optional<std::string_view> Match::Group(std::string_view name) const {
    if (compiled == nullptr) return std::nullopt;
    const int32_t group = compiled->GroupNumber(name);
    if (group < 0) return std::nullopt;
    return Group(group);
}

MatchRange::MatchRange(const CompiledRegex* pattern, std::string_view text, MatchContext* callers)
    : compiled(pattern), subject(text), external(callers) {
    current.compiled = pattern;
    current.subject = text;
}

MatchRange::Iterator MatchRange::begin() {
    done = compiled == nullptr || !Fits(subject);
    stopped = false;
    next = !done && (compiled->Flags() & RightToLeft) ? static_cast<int32_t>(subject.size()) : 0;
    if (!done) Advance();
    return Iterator(this);
}

void MatchRange::Advance() {
    const auto length = static_cast<int32_t>(subject.size());
    if (done || next < 0 || next > length) {
        done = true;
        return;
    }
    MatchContext& searches = Context();
    // The searches after the first go on with the table of the one before (see memoCarried).
    searches.memoCarried = walking;
    walking = true;
    const bool found = compiled->MatchInto(BytesOf(subject), length, next, searches, current.spans);
    searches.memoCarried = false;
    if (!found) {
        done = true;
        stopped = searches.budgetExhausted || searches.memoryExhausted;
        return;
    }
    const int32_t start = current.spans[2];
    const int32_t end = current.spans[3];
    if ((compiled->Flags() & RightToLeft) != 0)
        next = start < end ? start : start - 1;
    else
        next = end > start ? end : end + 1;
}

}  // namespace vexora
