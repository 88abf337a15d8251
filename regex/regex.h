// The public face of the pattern engine: Regex (a compiled pattern), RegexFlags, MatchContext
// and MatchResult. Code outside the engine includes only this header, or <vexora/regex.h>,
// which includes it together with Diagnose.
//
//   vexora::Regex number("[+-]?\\d+(\\.\\d+)?");
//   vexora::MatchResult m = number.Match("COM10", 0);
//   if (m.ValueAt(0, 0)) { int start = m.ValueAt(2, -1), end = m.ValueAt(3, -1); ... }
//
// Beside this integer interface stands one over string_views (Match in regex/match.h):
//
//   for (const vexora::Match& m : number.FindAll(text)) use(m.Text(), m.Group(1));
//
// Compiling never fails: every pattern text has a meaning (docs/syntax.md describes the
// language). Regex::TryCompile is the checked form, which refuses a text that Diagnose finds an
// error in. A search that finds nothing returns an empty result, for which ValueAt gives the
// caller's default at every index.
//
//   std::vector<vexora::PatternDiagnostic> errors;
//   std::optional<vexora::Regex> date = vexora::Regex::TryCompile("(?<y>\\d{4})-(\\d\\d)", 0,
//   &errors); date->Replace("2024-05", "${y}/$1");   // "2024/05": the unnamed group is 1, y is 2
//   date->Split("a2024-05b");              // {"a", "b"}
//   date->FullMatch("2024-05");            // a Match with both groups
//
// Limits. No pattern text and no subject can make the engine overflow the machine stack,
// whoever the caller is, and a caller can bound the time a search takes:
// - Groups (every construct written with '(') nest at most kMaxNestingDepth (250) deep. A
//   pattern nested deeper compiles to a Regex without a tree, as a null pattern does: every
//   search returns an empty result. Patterns within the limit compile as they always did.
// - A recursion ((?R), (?1), (?R<name>) ...) goes at most kMaxRecursionDepth (500) deep in a
//   pattern whose pieces stand inside no group, and kMaxRecursionDepth / (d + 1) deep when the
//   deepest piece stands inside d groups. An attempt that would go deeper fails as a whole, and
//   the search goes on with the next start position.
// - At these limits compiling and searching need at most 192 KB of machine stack in a debug
//   build (-O0) with GCC, 256 KB with Clang (whose unoptimized frames are larger: about 230 KB
//   measured), 128 KB in an optimized one (-O2) and 384 KB under AddressSanitizer;
//   tests/regex/limits_test.cpp runs them on threads with exactly that much stack.
// - A caller that matches untrusted patterns can give its MatchContext a stepBudget; a search
//   that runs out of steps returns an empty result and sets budgetExhausted. A budget that
//   does not run out changes no result. The same holds for a memoryLimit on the backtracking
//   stacks (memoryExhausted).
//
// Time. Backtracking can take exponential time, as (a+)+b does on a run of a's. The engine
// records the states of a search that have failed (regex/nodes/memo.h), so that no state is
// tried twice. A state is a place where ways of the search meet again, at one position and
// under the modes of the repetitions around it (which iteration of a counted run, which count
// of a bounded repetition, and for a greedy one whether its iteration is on its first way):
// the extension of an unbounded repetition from a position (for a lazy one, the state where it
// ends), and the entry of an alternation and of a bounded repetition. MemoStates() counts them,
// together with the bytes of literals and the iterations of bounded repetitions over one byte,
// which a search may walk again from each state: a search takes at most a constant (the work
// between two states, which grows with the pattern's size) times MemoStates() times (subject
// length + 1) steps. IsLinearTime() tells whether that bound holds for every search with the
// pattern, with no budget. It does exactly when the pattern has
// - no back-reference, no recursion or subroutine call, and no condition on a group (with a
//   back-reference or a condition on a group, only the states inside a look-around, an atomic
//   group or a possessive repetition that reads no group are memoized, so that (x)(?!(x+x+)+y)\1
//   is not exponential, and those of the pattern's items before the first one that reads a
//   group or holds a group that is read, and after the last one that reads, as in
//   (?:a*a*)+b(c)\1; with a recursion, none);
// - no possessive repetition without an upper bound (*+ ++ {n,}+) over a child that holds or
//   reads a capture group: one over a child that holds none records, for each position where
//   an iteration begins, where it ends, as (?:ab|a)*+c does (and with shortcuts on one over a
//   set or one byte, where each run it counts ends, as a*+b does);
// - no repetition without an upper bound inside a look-around, an atomic group or a
//   possessive repetition, where a success is not recorded, so that such a repetition may run
//   in full at every entry, except where successes are recorded: a greedy or lazy repetition
//   inside a look-around, an atomic group or such a possessive repetition that holds no capture
//   group (a negative look-around may: its success drops them) records, for each of its
//   states, where the group ends (four bytes per state and position, beside the table's bit),
//   and the group succeeds at once from a state known to reach it, as in (?=(?:ab)*c) and
//   (?>(?:ab|a)*)c; with shortcuts on, a greedy repetition
//   over a set or one byte inside a look-around or an atomic group (with no greedy iteration
//   around it there) records where it ends on its way to the group's end, captures or not, as
//   in (\w+)(?=\s*=) and (?<!(\d)*x)y;
// - no state inside more than six repetitions, or inside repetitions whose modes multiply to
//   more than kMaxMemoContexts (4096): an exact repetition gives its iterations one mode per
//   count, another the same for its least count, then a lazy one one mode per further count
//   and a greedy one two (one and two in all when it is unbounded);
// - at most kMaxLinearStates (65,536) states, past which the factor would mean little:
//   (?:a{999}){999} has a million.
// That covers (a+)+$, (\w+\s?)+$, (.*a){12}, \s*#?\s*$, (?:a|b)*c, (?s)/\*.*?\*/, (a|a){30},
// a?a??a?a??..., (?:(a|b)*c){0,3}, (?:a*?b)+c, (?=(?:ab)*c), (?=.*?x)y, (?>a*)b, (?:ab)*+c,
// and with shortcuts on (?=(\w*)!); not (?:(a)b)*+c, (?=((?:ab)*)c), (?=(a)*?b) or
// (?:a{999}){999}. Every other
// pattern keeps the engine's plain backtracking where the memo does not reach, and relies on the
// step budget. The record of failed states is a table of one bit per (state, position) (two or four
// when greedy repetitions nest, so that a failure also holds how many of the iterations around it
// trying it moved on to later ways), made only once a search has taken many more steps (or
// tight loops have counted many more bytes) than the subject is long (ordinary searches never pay
// for it) and left off, the search going on without it and without the bound, when it would take
// more than the larger of 64 MB and twice the subject length (or more than memoryLimit).
// MatchContext::memoization can force it on or off; no result depends on it.
//
// Memory. A search holds a few integers per open choice on its stacks: per iteration of a
// repetition over anything but one byte (with shortcuts on, a repetition over a set, over groups
// around a set such as (.)* or (\w)+, or over an alternation of single bytes such as (?:.|\n)*,
// holds a few integers in all), and per byte of a lazy repetition's extra iterations. The memo
// table adds at most the bound above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regex/base/api.h"
#include "regex/base/buffer.h"
#include "regex/base/flags.h"
#include "regex/base/match_context.h"
#include "regex/match.h"
#include "regex/syntax/pattern_diagnostics.h"

namespace vexora {

// [0] 1 when found, [1] the highest group number G, [2]/[3] start and end of the match,
// [2+2g]/[3+2g] start and end of group g or -1. Empty when nothing was found.
using MatchResult = IntBuffer;

class CompiledRegex;

// A compiled pattern: a small handle on the compiled state (CompiledRegex, the engine's own),
// which never changes after Compile. So one Regex may be matched from several threads at
// once, each with its own MatchContext, and copying a Regex is cheap: the copy shares the
// compiled state, and Compile or Clear on either gives that one new state (or none) and leaves
// the other as it was.
class VEXORA_API Regex {
  public:
    Regex();
    // `pattern` is zero-terminated, or null for an empty pattern object.
    explicit Regex(const char* pattern, int32_t flags = 0);
    // The whole view is the pattern; an empty view is the empty pattern. A pattern longer than
    // INT32_MAX bytes, which offsets cannot address, leaves the Regex empty.
    explicit Regex(std::string_view pattern, int32_t flags = 0);
    ~Regex();
    Regex(const Regex& other);
    Regex& operator=(const Regex& other);
    // Moving hands the compiled state over; the Regex moved from is left empty, with the
    // settings it had.
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;

    // The checked compile: the Regex that Regex(pattern, flags) gives, or nothing when
    // Diagnose(pattern, flags) finds an error, that is any finding but a shared group name
    // (DiagnosticIsError). Then `errors`, when given, receives those errors, each with its
    // offset and message, in Diagnose's order (it is cleared first, and left empty on success).
    // A pattern longer than INT32_MAX bytes gives nothing, with no entry.
    static std::optional<Regex> TryCompile(std::string_view pattern, int32_t flags = 0,
                                           std::vector<PatternDiagnostic>* errors = nullptr);

    // Clears, then compiles `length` bytes of `pattern` (null leaves the Regex empty).
    void Compile(const char* pattern, int32_t length, int32_t flags);
    // Drops the tree; afterwards every search returns an empty result. The flags and the
    // shortcut setting stay.
    void Clear();
    // Whether the Regex has no tree: before the first Compile, after Clear, after Compile with
    // a null pattern or one nested deeper than kMaxNestingDepth.
    bool Empty() const { return compiled == nullptr; }

    // The leftmost match from `start` (negative: 0, or the end in right-to-left mode).
    // `subject` is zero-terminated; null counts as empty. Without a context the call uses one
    // of the calling thread's own, which it keeps for the thread's later calls.
    MatchResult Match(const char* subject, int32_t start, MatchContext* context = nullptr) const;
    MatchResult Match(const char* subject, int32_t length, int32_t start,
                      MatchContext* context = nullptr) const;
    // As Match, but writes into `result`, reusing its storage: a caller that keeps one result
    // and one context across calls makes searches allocate nothing once both have grown.
    // Returns whether a match was found; `result` is left empty when none was.
    bool MatchInto(const char* subject, int32_t length, int32_t start, MatchContext& context,
                   MatchResult& result) const;
    // As Match over exactly the bytes of the view; nothing past its end is read. A subject
    // longer than INT32_MAX bytes gives an empty result.
    MatchResult Match(std::string_view subject, int32_t start,
                      MatchContext* context = nullptr) const;

    // The match that begins exactly at `start` (right-to-left: that ends there), or an empty
    // result: one attempt, with no other start position tried and no start filter. It is the
    // match a search from `start` finds when that search's leftmost match begins at `start`,
    // with the same captures, and it keeps the same rules: a negative start is 0 (the end in
    // right-to-left mode), \G holds at `start`, the step budget and memory limit bound the
    // attempt, and position and lastMatchEnd are left as a search leaves them. A start past
    // the end gives an empty result. For a caller that knows where a match must begin, such as
    // one that reads a number where its first digit stands: it pays for one attempt only.
    bool MatchAtInto(const char* subject, int32_t length, int32_t start, MatchContext& context,
                     MatchResult& result) const;
    // MatchAtInto for a caller that reads only where the match and its first groups lie,
    // writing no result: on a match, spans[0] and spans[1] are its start and end and, for each
    // group g below spanCount / 2, spans[2 g] and spans[2 g + 1] are the group's (-1 for a
    // group that took no part or that the pattern does not have). Without a match `spans` is
    // left alone. The context is left as MatchAtInto leaves it. This is the cheapest attempt
    // the engine makes; a caller that reads numbers one by one, such as a comparison, calls it
    // millions of times.
    bool MatchAtSpans(const char* subject, int32_t length, int32_t start, MatchContext& context,
                      int32_t* spans, int32_t spanCount) const;
    // As MatchAtSpans with a context that has the default settings, without one: where the
    // pattern lets the engine walk it in one pass (as [+-]?\d+(\.\d+)?), the attempt touches no
    // context at all; else it runs through a context of the calling thread's own.
    bool MatchAtSpans(const char* subject, int32_t length, int32_t start, int32_t* spans,
                      int32_t spanCount) const;
    // As MatchAtInto over exactly the bytes of the view, with the thread's own context when
    // none is given. A subject longer than INT32_MAX bytes gives an empty result.
    MatchResult MatchAt(std::string_view subject, int32_t start,
                        MatchContext* context = nullptr) const;

    // The first match from the start of the subject (right-to-left: the first from its end),
    // or from `start`; nothing when there is none, and nothing for a subject longer than
    // INT32_MAX bytes. Find uses the calling thread's own context; FindAll keeps
    // one of its own. What they
    // return refers to this Regex, so a temporary Regex cannot give it.
    std::optional<vexora::Match> Find(std::string_view subject) const&;
    std::optional<vexora::Match> Find(std::string_view subject, size_t start) const&;
    std::optional<vexora::Match> Find(std::string_view subject) const&& = delete;
    std::optional<vexora::Match> Find(std::string_view subject, size_t start) const&& = delete;
    // Every match in the subject, for range-for (the rule for empty matches is in match.h).
    // The searches of one walk share the record of failed states (and the steps towards
    // making it), which holds for every search of the same subject unless the pattern reads
    // where a search starts (\G with the Global flag): a walk whose every search would scan
    // the rest of the subject, as (?!\w+=)\w does, takes time linear in it as a whole.
    MatchRange FindAll(std::string_view subject) const&;
    MatchRange FindAll(std::string_view subject) const&& = delete;

    // Find and FindAll through the caller's context, whose stepBudget and memoryLimit bound
    // each search (FindAll: each search of its walk, which then ends). When a limit ended the
    // search the result is nothing and the context's budgetExhausted or memoryExhausted is set;
    // MatchRange::Stopped() says the same of a walk. The context must outlive the range.
    std::optional<vexora::Match> Find(std::string_view subject, size_t start,
                                      MatchContext& context) const&;
    std::optional<vexora::Match> Find(std::string_view subject, size_t start,
                                      MatchContext& context) const&& = delete;
    MatchRange FindAll(std::string_view subject, MatchContext& context) const&;
    MatchRange FindAll(std::string_view subject, MatchContext& context) const&& = delete;

    // The match that covers the whole subject, with its groups: the first way of the pattern,
    // in its order of trying, that begins at the start of the subject and ends at its end
    // (right to left: that begins at the end and reaches the start), as (?:pattern)\Z would
    // give where that text reads the same. A shorter leftmost match does not hide it: (a|ab)
    // on "ab" gives the whole "ab". Nothing when there is none. The tree walks the attempt,
    // with the record of failed states, so it takes time linear in the subject where
    // IsLinearTime() holds. With a context, its limits bound the attempt as they bound a search.
    std::optional<vexora::Match> FullMatch(std::string_view subject) const&;
    std::optional<vexora::Match> FullMatch(std::string_view subject, MatchContext& context) const&;
    std::optional<vexora::Match> FullMatch(std::string_view subject) const&& = delete;
    std::optional<vexora::Match> FullMatch(std::string_view subject,
                                           MatchContext& context) const&& = delete;

    // The subject with every match of FindAll (empty ones too: x* over "ab" gives "-a-b-" for
    // "-") replaced by `replacement`, in which $0 to $99 stand for a group's text (two digits
    // are read when two follow: "${1}0" is group 1 and a 0), ${name} or ${12} for a group by
    // name or number, $$ for one '$'; a '$' before anything else is itself. A group that took
    // no part in the match, or that the pattern does not have, gives the empty text.
    // ReplaceFirst replaces the first match only. Without a match the subject comes back as it
    // was.
    std::string Replace(std::string_view subject, std::string_view replacement) const;
    std::string ReplaceFirst(std::string_view subject, std::string_view replacement) const;
    // The same through the caller's context: nothing when a limit ended a search (the context
    // says which), rather than a text replaced in part.
    std::optional<std::string> Replace(std::string_view subject, std::string_view replacement,
                                       MatchContext& context) const;
    std::optional<std::string> ReplaceFirst(std::string_view subject, std::string_view replacement,
                                            MatchContext& context) const;

    // The fields of the subject between the matches, by Perl's rules for split without a
    // limit: the separators are the matches of FindAll, except an empty match at the start of
    // the subject or where the previous separator ended; the fields are the texts before,
    // between and after the separators; a leading empty field is kept (it comes only from a
    // separator that is not empty at the start), every trailing empty field is removed, and an
    // empty subject has no fields. So "," splits "a,b,,c,," into "a" "b" "" "c", and the empty
    // pattern splits "abc" into "a" "b" "c". Groups do not become fields. The views point into
    // the subject. Right to left, the separators are those FindAll finds from the end, taken in
    // the subject's order.
    std::vector<std::string_view> Split(std::string_view subject) const;

    // The number of the group with this name, -1 when there is none. Names compare without
    // regard to ASCII case; named groups are numbered after the unnamed ones.
    int32_t GroupNumber(std::string_view name) const;

    // The start-position loop over a prepared context (subject, length, position set).
    MatchResult Search(MatchContext& context) const;
    bool SearchInto(MatchContext& context, MatchResult& result) const;

    // Shortcuts skip work without changing any result: the start filter that passes over
    // positions where no match can begin, the tight loops of repetitions over a single byte
    // class, the dispatch that tries only the alternatives of an alternation that can begin
    // at the next byte, and the matchers for patterns of simple items and for patterns that
    // the next byte always leads one way (searches with a step budget walk the tree, which
    // counts the steps). They are on by default; turned off (before Compile), every search
    // walks the plain node protocol, which is what the tests compare them with.
    void SetShortcuts(bool enabled) { shortcuts = enabled; }
    bool Shortcuts() const { return shortcuts; }

    // The flags of the last Compile.
    int32_t Flags() const { return flags; }
    // The highest group number of the pattern; 0 when it has none or no tree.
    int32_t GroupCount() const;

    // Whether every search with this pattern takes time linear in the subject length without
    // a step budget (see Time at the top of this header).
    bool IsLinearTime() const;
    // The states of the time bound above (0: the pattern is not memoized).
    int64_t MemoStates() const;

  private:
    friend const CompiledRegex& Inside(const Regex& regex);

    std::shared_ptr<const CompiledRegex> compiled;  // null: no tree
    int32_t flags = 0;
    bool shortcuts = true;
};

}  // namespace vexora
