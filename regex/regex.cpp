// Regex, the handle on a compiled pattern: every operation hands over to its CompiledRegex.
#include "regex/regex.h"

#include <cstring>
#include <utility>

#include "regex/search/compiled_regex.h"

namespace vexora {

// Gives callers a tree to read even when nothing is compiled: the handles without one share a
// single empty instance. Otherwise the reference lasts only as long as some Regex still holds that
// tree.
const CompiledRegex& Inside(const Regex& regex) {
    static const CompiledRegex empty;
    return regex.compiled != nullptr ? *regex.compiled : empty;
}

Regex::Regex() = default;

// The pattern ends at its first zero byte here; one that contains zero bytes needs the string_view
// constructor or Compile with a length.
Regex::Regex(const char* pattern, int32_t compileFlags) {
    if (pattern != nullptr)
        Compile(pattern, static_cast<int32_t>(std::strlen(pattern)), compileFlags);
}

Regex::~Regex() = default;
// Copies share one CompiledRegex. Compile builds a new object instead of changing the shared one,
// so recompiling one copy leaves the others as they were.
Regex::Regex(const Regex& other) = default;
Regex& Regex::operator=(const Regex& other) = default;

// The source is left without a tree and behaves as uncompiled, though it keeps its flags and
// shortcuts.
Regex::Regex(Regex&& other) noexcept
    : compiled(std::move(other.compiled)), flags(other.flags), shortcuts(other.shortcuts) {}

Regex& Regex::operator=(Regex&& other) noexcept {
    if (this != &other) {
        compiled = std::move(other.compiled);
        flags = other.flags;
        shortcuts = other.shortcuts;
    }
    return *this;
}

// The old tree goes first, so a null pattern or a failed Build leaves the handle empty, never with
// the previous pattern. Build reads the shortcuts member as it stands, so a change to it counts
// only from the next Compile.
void Regex::Compile(const char* pattern, int32_t length, int32_t compileFlags) {
    Clear();
    if (pattern == nullptr) return;
    flags = compileFlags;
    auto built = std::make_shared<CompiledRegex>();
    // Nested too deeply, the pattern gets no tree; the partial one goes with `built`.
    if (built->Build(reinterpret_cast<const uint8_t*>(pattern), length < 0 ? 0 : length,
                     compileFlags, shortcuts))
        compiled = std::move(built);
}

// Gives up this handle's share only; copies keep matching, and flags stay as they were.
void Regex::Clear() {
    compiled.reset();
}

int32_t Regex::GroupCount() const {
    return compiled != nullptr ? compiled->GroupCount() : 0;
}

bool Regex::IsLinearTime() const {
    return compiled != nullptr && compiled->IsLinearTime();
}

int64_t Regex::MemoStates() const {
    return compiled != nullptr ? compiled->MemoStates() : 0;
}

MatchResult Regex::Match(const char* subject, int32_t start, MatchContext* context) const {
    // A null subject counts as zero bytes long, and a subject with zero bytes inside needs the
    // overload that takes a length.
    const int32_t length = subject != nullptr ? static_cast<int32_t>(std::strlen(subject)) : 0;
    return Match(subject, length, start, context);
}

MatchResult Regex::Match(const char* subject, int32_t length, int32_t start,
                         MatchContext* context) const {
    MatchResult result;
    if (compiled == nullptr) return result;
    MatchInto(subject, length, start, context != nullptr ? *context : ThreadContext(), result);
    return result;
}

bool Regex::MatchInto(const char* subject, int32_t length, int32_t start, MatchContext& context,
                      MatchResult& result) const {
    // Emptied before the check, so a reused result can't show spans of an earlier call when there
    // is no tree.
    result.Truncate(0);
    if (compiled == nullptr) return false;
    return compiled->MatchInto(subject, length, start, context, result);
}

MatchResult Regex::Search(MatchContext& context) const {
    MatchResult result;
    SearchInto(context, result);
    return result;
}

bool Regex::SearchInto(MatchContext& context, MatchResult& result) const {
    if (compiled == nullptr) {
        result.Truncate(0);
        return false;
    }
    return compiled->SearchInto(context, result);
}

bool Regex::MatchAtInto(const char* subject, int32_t length, int32_t start, MatchContext& context,
                        MatchResult& result) const {
    if (compiled == nullptr) {
        result.Truncate(0);
        return false;
    }
    return compiled->MatchAtInto(subject, length, start, context, result);
}

bool Regex::MatchAtSpans(const char* subject, int32_t length, int32_t start, MatchContext& context,
                         int32_t* spans, int32_t spanCount) const {
    // Without a tree the spans are left untouched, so read them only after a true return.
    return compiled != nullptr &&
           compiled->MatchAtSpans(subject, length, start, context, spans, spanCount);
}

bool Regex::MatchAtSpans(const char* subject, int32_t length, int32_t start, int32_t* spans,
                         int32_t spanCount) const {
    return compiled != nullptr && compiled->MatchAtSpans(subject, length, start, spans, spanCount);
}

Regex::Regex(std::string_view pattern, int32_t compileFlags) {
    // The size is checked before it is narrowed to int32_t; a pattern that doesn't fit leaves the
    // handle uncompiled.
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
    // For a subject of 5 bytes this is 0 going forward and 5 going right to left.
    return Find(subject, (Flags() & RightToLeft) ? subject.size() : 0);
}

std::optional<Match> Regex::Find(std::string_view subject, size_t start) const& {
    return Find(subject, start, ThreadContext());
}

std::optional<Match> Regex::Find(std::string_view subject, size_t start,
                                 MatchContext& context) const& {
    if (!Fits(subject)) return std::nullopt;
    // Qualified because inside the class plain Match names the member function.
    vexora::Match found;
    // The pointer carries no ownership: the found Match depends on this Regex, or a copy of it,
    // holding on to the tree.
    found.compiled = compiled.get();
    found.subject = subject;
    // Past the end a forward search finds nothing, and a backward one starts at the end.
    const auto from = static_cast<int32_t>(start < kMaxViewLength ? start : kMaxViewLength);
    // The start was capped before its cast because a size_t of 4294967295 would turn into -1, and
    // a negative start has a meaning of its own. MatchInto also covers the case of no tree.
    if (!MatchInto(BytesOf(subject), static_cast<int32_t>(subject.size()), from, context,
                   found.spans))
        return std::nullopt;
    return found;
}

MatchRange Regex::FindAll(std::string_view subject) const& {
    return MatchRange(compiled.get(), subject);
}

MatchRange Regex::FindAll(std::string_view subject, MatchContext& context) const& {
    return MatchRange(compiled.get(), subject, &context);
}

std::optional<Match> Regex::FullMatch(std::string_view subject) const& {
    return FullMatch(subject, ThreadContext());
}

std::optional<Match> Regex::FullMatch(std::string_view subject, MatchContext& context) const& {
    // The tree is called directly below, so unlike Find this has to test for null itself.
    if (compiled == nullptr || !Fits(subject)) return std::nullopt;
    vexora::Match found;
    found.compiled = compiled.get();
    found.subject = subject;
    if (!compiled->FullMatchInto(BytesOf(subject), static_cast<int32_t>(subject.size()), context,
                                 found.spans))
        return std::nullopt;
    return found;
}

std::optional<Regex> Regex::TryCompile(std::string_view pattern, int32_t compileFlags,
                                       std::vector<PatternDiagnostic>* errors) {
    if (errors != nullptr) errors->clear();
    // A pattern that is too long fails with the error list empty, so callers must go by the
    // returned optional and not by the list.
    if (!Fits(pattern)) return std::nullopt;
    bool failed = false;
    for (const PatternDiagnostic& diagnostic : Diagnose(pattern, compileFlags)) {
        // Diagnostics that aren't errors neither stop the compile nor reach the caller's list.
        if (!DiagnosticIsError(diagnostic.kind)) continue;
        failed = true;
        // With no list to fill, the first error settles the answer.
        if (errors == nullptr) break;
        errors->push_back(diagnostic);
    }
    if (failed) return std::nullopt;
    return Regex(pattern, compileFlags);
}

int32_t Regex::GroupNumber(std::string_view name) const {
    // The answer without a tree is -1 and not 0, since 0 is a valid group index.
    return compiled != nullptr ? compiled->GroupNumber(name) : -1;
}

}  // namespace vexora
