// The string_view surface of Regex (Find, FindAll, GroupNumber, the view constructor and
// search) and the Match and MatchRange it returns. Everything here runs through MatchInto,
// so it finds exactly what the integer interface finds.
#include "regex/core/match.h"

#include <cstring>
#include <limits>

#include "regex/core/compiled_regex.h"
#include "regex/core/regex.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/structure_nodes.h"

namespace vexora {

namespace {

constexpr size_t kMaxLength = static_cast<size_t>(std::numeric_limits<int32_t>::max());

bool Fits(std::string_view text) {
    return text.size() <= kMaxLength;
}

// A view's bytes, never null: an empty view may have no data, and a null pattern or subject
// means something else to the integer interface.
const char* BytesOf(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

uint8_t AsciiUpper(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

bool SameName(const ByteBuffer& name, std::string_view wanted) {
    if (name.Count() != static_cast<int32_t>(wanted.size())) return false;
    for (int32_t k = 0; k < name.Count(); ++k) {
        if (AsciiUpper(name[k]) != AsciiUpper(static_cast<uint8_t>(wanted[static_cast<size_t>(k)])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string_view> Match::Group(int group) const {
    if (group < 0 || group > GroupCount()) return std::nullopt;
    const int32_t start = spans[2 + 2 * group];
    const int32_t end = spans[3 + 2 * group];
    if (start < 0 || end < 0) return std::nullopt;
    return subject.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

std::optional<std::string_view> Match::Group(std::string_view name) const {
    if (regex == nullptr) return std::nullopt;
    const int32_t group = regex->GroupNumber(name);
    if (group < 0) return std::nullopt;
    return Group(group);
}

Regex::Regex(std::string_view pattern, int32_t compileFlags) {
    if (Fits(pattern))
        Compile(BytesOf(pattern), static_cast<int32_t>(pattern.size()), compileFlags);
}

MatchResult Regex::Match(std::string_view subject, int32_t start, MatchContext* context) const {
    if (!Fits(subject)) return MatchResult();
    return Match(BytesOf(subject), static_cast<int32_t>(subject.size()), start, context);
}

MatchResult Regex::MatchAt(std::string_view subject, int32_t start, MatchContext* context) const {
    MatchResult result;
    if (compiled == nullptr || !Fits(subject)) return result;
    MatchAtInto(BytesOf(subject), static_cast<int32_t>(subject.size()), start,
                context != nullptr ? *context : ThreadContext(), result);
    return result;
}

// From the start, or in right-to-left mode from the end: where a negative start puts MatchInto.
std::optional<Match> Regex::Find(std::string_view subject) const& {
    return Find(subject, (Flags() & RightToLeft) ? subject.size() : 0);
}

std::optional<Match> Regex::Find(std::string_view subject, size_t start) const& {
    if (!Fits(subject)) return std::nullopt;
    vexora::Match found;
    found.regex = this;
    found.subject = subject;
    // Past the end a forward search finds nothing, and a backward one starts at the end.
    const auto from = static_cast<int32_t>(start < kMaxLength ? start : kMaxLength);
    if (!MatchInto(BytesOf(subject), static_cast<int32_t>(subject.size()), from, ThreadContext(),
                   found.spans))
        return std::nullopt;
    return found;
}

MatchRange Regex::FindAll(std::string_view subject) const& {
    return MatchRange(*this, subject);
}

// The first group in table order that carries the name: unnamed groups have none, and a
// name used twice shares the number of its first group.
int32_t CompiledRegex::GroupNumber(std::string_view name) const {
    for (int32_t n = 1; n < groupTable.Count(); ++n) {
        const auto* container = As<SequenceNode>(groupTable[n]);
        if (container == nullptr || container->items.Count() == 0) continue;
        const auto* marker = As<CaptureMarkerNode>(container->items[0]);
        if (marker != nullptr && marker->name.Count() > 0 && SameName(marker->name, name))
            return marker->group;
    }
    return -1;
}

int32_t Regex::GroupNumber(std::string_view name) const {
    return compiled != nullptr ? compiled->GroupNumber(name) : -1;
}

MatchRange::MatchRange(const Regex& pattern, std::string_view text)
    : regex(&pattern), subject(text) {
    current.regex = &pattern;
    current.subject = text;
}

MatchRange::Iterator MatchRange::begin() {
    done = !Fits(subject);
    next = (regex->Flags() & RightToLeft) ? static_cast<int32_t>(subject.size()) : 0;
    if (!done) Advance();
    return Iterator(this);
}

void MatchRange::Advance() {
    const auto length = static_cast<int32_t>(subject.size());
    const bool backwards = (regex->Flags() & RightToLeft) != 0;
    if (done || next < 0 || next > length ||
        !regex->MatchInto(BytesOf(subject), length, next, context, current.spans)) {
        done = true;
        return;
    }
    const int32_t start = current.spans[2];
    const int32_t end = current.spans[3];
    if (backwards)
        next = start < end ? start : start - 1;
    else
        next = end > start ? end : end + 1;
}

}  // namespace vexora
