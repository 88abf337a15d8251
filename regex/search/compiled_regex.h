// CompiledRegex: everything Compile works out from a pattern text, held by a Regex behind one
// pointer: the node tree and everything that points into it or was derived from it, and the
// searches over them. It never changes once built, so Regexes that copy one another share it
// and any number of searches may run on it at once, each with its own MatchContext. Only the
// engine and the tests that test its inside include this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "regex/base/buffer.h"
#include "regex/base/match_context.h"
#include "regex/nodes/node_tree.h"
#include "regex/search/one_pass_matcher.h"
#include "regex/search/run_matcher.h"
#include "regex/search/sequence_matcher.h"
#include "regex/search/set_matcher.h"
#include "regex/search/start_filter.h"

namespace vexora {

class Regex;
class CharSetNode;
class RegexNode;
using MatchResult = IntBuffer;

// The matchers that may serve a search or an attempt: the tree, which every pattern has, and
// the fast matchers for the patterns they take (Set only searches).
enum class Matcher : uint8_t { Tree, Run, OnePass, Sequence, Set };

// Which matcher serves a pattern's searches, chosen once when the pattern is compiled. A search
// with a step budget walks the tree, which counts the steps; the others take one of these by
// the context's settings.
struct SearchPlan {
    Matcher search = Matcher::Tree;  // a search through a context with the default settings
    // A search with a memory limit or a forced memoization, which are settings of the tree's
    // stacks and table: only the matchers that hand over to the tree within bounds serve it.
    Matcher limitedSearch = Matcher::Tree;
    Matcher attempt = Matcher::Tree;  // the anchored attempt at one start
};

class CompiledRegex : public NodeTree {
  public:
    static const RunMatcher kNoRunMatcher;

    CompiledRegex() = default;
    CompiledRegex(const CompiledRegex&) = delete;
    CompiledRegex& operator=(const CompiledRegex&) = delete;

    // Builds the tree of `length` bytes of `pattern` and what is derived from it. False when
    // the groups nest deeper than kMaxNestingDepth: then there is no tree.
    bool Build(const uint8_t* pattern, int32_t length, int32_t flags, bool shortcuts);

    // The searches of Regex: MatchInto points the context at the subject first, the others
    // take a context whose subject is set.
    bool MatchInto(const char* subject, int32_t length, int32_t start, MatchContext& context,
                   MatchResult& result) const;
    bool SearchInto(MatchContext& context, MatchResult& result) const;
    bool MatchAtInto(const char* subject, int32_t length, int32_t start, MatchContext& context,
                     MatchResult& result) const;
    // The attempt at the start of the subject (right to left: at its end) that must reach its
    // other end: the tree's first way, in its order of ways, that covers the whole subject. The
    // tree walks it, with the context's limits.
    bool FullMatchInto(const char* subject, int32_t length, MatchContext& context,
                       MatchResult& result) const;
    bool MatchAtSpans(const char* subject, int32_t length, int32_t start, MatchContext& context,
                      int32_t* spans, int32_t spanCount) const;
    bool MatchAtSpans(const char* subject, int32_t length, int32_t start, int32_t* spans,
                      int32_t spanCount) const;
    // The number of the first group in table order that carries the name, -1 when none does.
    int32_t GroupNumber(std::string_view name) const;

    // Read access, for the engine's own tools and tests.
    const RegexNode* Root() const { return root; }
    int32_t Flags() const { return flags; }
    int32_t GroupCount() const { return groupCount; }
    const NodeList& Nodes() const { return nodes; }
    const NodeList& GroupTable() const { return groupTable; }
    const RegexNode* SharedNodeAt(int32_t slot) const { return sharedNodes[slot]; }
    bool Shortcuts() const { return shortcuts; }
    const StartFilter& GetStartFilter() const { return startFilter; }
    const RunMatcher& GetRunMatcher() const { return runMatcher ? *runMatcher : kNoRunMatcher; }
    const SequenceMatcher& GetSequenceMatcher() const { return sequenceMatcher; }
    const OnePassMatcher& GetOnePassMatcher() const { return onePassMatcher; }
    const SetMatcher& GetSetMatcher() const { return setMatcher; }
    const SearchPlan& Plan() const { return plan; }
    bool IsLinearTime() const { return linearTime; }
    int32_t MemoKeys() const { return memoKeys; }
    int64_t MemoStates() const { return memoStates; }

  private:
    // How one attempt of the tree ended: Stopped when the steps or the memory ran out (the
    // search ends), Abandoned when a recursion went too deep (the attempt fails as a whole).
    enum class Attempt : int32_t { Matched, Failed, Abandoned, Stopped };
    void ChoosePlan();
    Matcher SearchMatcher(const MatchContext& context) const {
        if (context.stepBudget > 0) return Matcher::Tree;
        const bool plain =
            context.memoryLimit == 0 && context.memoization == MatchContext::Memoization::Auto;
        return plain ? plan.search : plan.limitedSearch;
    }
    Matcher AttemptMatcher(const MatchContext& context) const {
        return context.stepBudget > 0 ? Matcher::Tree : plan.attempt;
    }
    template <typename TryAt>
    bool SearchWithWork(MatchContext& context, MatchResult& result, int32_t& resume,
                        TryAt attempt) const;
    bool SearchSequence(MatchContext& context, MatchResult& result, int32_t& resume) const;
    bool SearchOnePass(MatchContext& context, MatchResult& result, int32_t& resume) const;
    bool SearchDecided(MatchContext& context, MatchResult& result) const;
    // Whether a match may start at `at`: anywhere in the byte mode, on a unit boundary in the
    // Utf8 mode (an attempt from inside a valid sequence finds nothing).
    bool StartsUnit(const uint8_t* subject, int32_t length, int32_t at) const;
    int32_t AfterFailedAttempt(const uint8_t* subject, int32_t length, int32_t at, int64_t work,
                               int32_t& resume) const;
    void PrepareTreeSearch(MatchContext& context) const;
    // With a requiredEnd of 0 or more, a match that ends elsewhere is passed over for the
    // tree's next way, as a search passes over a way the rest of the pattern refuses.
    Attempt TreeAttempt(MatchContext& context, int32_t s, MatchResult& result,
                        int32_t requiredEnd = -1) const;
    // MatchAtInto by the run or sequence matcher or the tree, the context being prepared.
    [[gnu::noinline]] bool OtherMatchAt(int32_t start, MatchContext& context,
                                        MatchResult& result) const;
    bool BeginAttemptAt(const char* subject, int32_t length, int32_t& start,
                        MatchContext& context) const;
    bool OnePassSpans(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                      int32_t spanCount, int32_t* end) const;
    // MatchAtSpans by OtherMatchAt, through the context's whole result.
    [[gnu::noinline]] bool OtherMatchAtSpans(int32_t start, MatchContext& context, int32_t* spans,
                                             int32_t spanCount) const;

    int32_t flags = 0;
    bool shortcuts = true;
    int32_t memoKeys = 0;
    int32_t memoSlots = 0;
    int64_t memoStates = 0;
    int32_t memoEndRows = 0;
    int32_t memoShift = 0;  // bits a state of the memo table holds, as a power of 2 (memo.h)
    bool linearTime = false;
    bool readsSearchStart = false;  // \G with the Global flag
    StartFilter startFilter;
    // The run matcher is made only for the patterns it serves: most patterns have none, and
    // it holds tables of several hundred bytes. The one-pass matcher stays in place, where
    // the attempts of callers that read one number after another find it at once.
    std::unique_ptr<const RunMatcher> runMatcher;
    SequenceMatcher sequenceMatcher;
    OnePassMatcher onePassMatcher;
    SetMatcher setMatcher;  // points into the start filter's automaton
    SearchPlan plan;
};

// Points the context at the subject for a search or an attempt from `start`; a negative start
// means the beginning (the end, right to left). Gives the start.
inline int32_t TakeSubject(MatchContext& context, const char* subject, int32_t length,
                           int32_t start, bool backwards) {
    context.subject = reinterpret_cast<const uint8_t*>(subject);
    context.length = subject != nullptr && length > 0 ? length : 0;
    if (start < 0) start = backwards ? context.length : 0;
    context.position = context.lastMatchEnd = start;
    return start;
}

// The longest view the integer interface can address: offsets are 32-bit.
inline constexpr size_t kMaxViewLength = static_cast<size_t>(INT32_MAX);
inline bool Fits(std::string_view text) {
    return text.size() <= kMaxViewLength;
}

// A view's bytes, never null: an empty view may have no data, and a null pattern or subject
// means something else to the integer interface.
inline const char* BytesOf(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

// A context of the calling thread's own, for the searches that take none: it grows on the
// first searches and is reused by all later ones. Its settings stay the defaults.
MatchContext& ThreadContext();

// The compiled state of a Regex, for the engine's tools and tests: an empty one (no tree) for
// a Regex that has none.
const CompiledRegex& Inside(const Regex& regex);

}  // namespace vexora
