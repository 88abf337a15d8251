// The compiled state of a pattern and its searches: Build reads the pattern into a syntax tree,
// lowers it to the node tree and works out the search plan; the searches run the plan.
#include "regex/search/compiled_regex.h"

#include <cstring>
#include <utility>

#include "regex/analysis/memo_plan.h"
#include "regex/base/flags.h"
#include "regex/base/utf8.h"
#include "regex/compiler/tree_lowering.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/memo.h"
#include "regex/nodes/regex_node.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/syntax/syntax_parser.h"

namespace vexora {

namespace {

static_assert(OnePassMatcher::kMaxGroups <= SequenceMatcher::kMaxGroups,
              "the spans of every fast matcher fit the sequence matcher's");

// A group's span in a result from its entry and exit in a fast matcher's spans: both -1 unless
// both are set, the lower first.
[[gnu::always_inline]] inline void GroupSpan(const int32_t* entryExit, int32_t* span) {
    const int32_t a = entryExit[0];
    const int32_t b = entryExit[1];
    const bool set = a >= 0 && b >= 0;
    span[0] = !set ? -1 : a < b ? a : b;
    span[1] = !set ? -1 : a < b ? b : a;
}

// A fast matcher's match from `start` to `end`, with its groups' entries and exits in `spans`
// (-1 when unset), as the result the tree's search gives; position and lastMatchEnd move to
// its end.
[[gnu::always_inline]] inline void WriteSpans(int32_t groupCount, int32_t start, int32_t end,
                                              const int32_t* spans, MatchContext& context,
                                              MatchResult& result) {
    context.position = context.lastMatchEnd = end;
    int32_t* out = result.GrowTo(2 * groupCount + 4);
    out[0] = 1;
    out[1] = groupCount;
    out[2] = start;
    out[3] = end;
    for (int32_t g = 1; g <= groupCount; ++g) GroupSpan(spans + 2 * g - 2, out + 2 + 2 * g);
}

// The start-position loop of the run, sequence and one-pass matchers: the start filter's
// candidates, each tried by attempt(subject, length, start, spans, &end, &next), which gives the
// match's end and its groups' entries and exits (-1 when unset), or the next start worth trying.
// Leaves position, lastMatchEnd and the result as the tree's search would (the stacks are
// scratch space between searches).
// `units`: in the Utf8 mode a match starts only on a unit boundary, never inside a valid
// sequence.
template <typename Attempt>
bool SearchCandidates(const StartFilter& filter, int32_t groupCount, bool units,
                      MatchContext& context, MatchResult& result, Attempt attempt) {
    const uint8_t* subject = context.subject;
    const int32_t length = context.length;
    StartFilter::Cursor cursor;
    int32_t spans[2 * SequenceMatcher::kMaxGroups];
    for (int32_t s = context.position < 0 ? 0 : context.position; s <= length;) {
        s = filter.NextCandidate(subject, length, s, cursor);
        if (s > length) break;
        if (units && !utf8::IsBoundary(subject, length, s)) {
            ++s;
            continue;
        }
        int32_t end = s;
        int32_t next = s + 1;
        if (!attempt(subject, length, s, spans, &end, &next)) {
            s = next;
            continue;
        }
        WriteSpans(groupCount, s, end, spans, context, result);
        return true;
    }
    return false;
}

// The repetition ends the sequence matcher may try in one search before it hands the search to
// the tree: many times the subject length, which ordinary searches never come near.
int64_t SequenceMatcherWork(int32_t length) {
    return 16 * (static_cast<int64_t>(length) + 1) + 65536;
}

}  // namespace

const RunMatcher CompiledRegex::kNoRunMatcher;

bool CompiledRegex::Build(const uint8_t* pattern, int32_t length, int32_t compileFlags,
                          bool withShortcuts) {
    flags = compileFlags;
    shortcuts = withShortcuts;
    SyntaxTree tree;
    if (!SyntaxParser().Parse(pattern, length, compileFlags, tree)) return false;  // too deep
    TreeLowering(*this, shortcuts).Lower(tree);
    const MemoPlan memo = PlanMemo(root, nodes);
    memoKeys = memo.keys;
    memoSlots = memo.modeSlots;
    memoShift = memo.memoShift;
    memoStates = memo.states;
    memoEndRows = memo.endRows;
    linearTime = memo.linear;
    for (int32_t k = 0; k < nodes.Count() && !readsSearchStart; ++k)
        readsSearchStart = As<LastMatchEndNode>(nodes[k]) != nullptr;
    if (shortcuts) {
        startFilter.Build(root, nodes, flags);
        // Built on the stack: most patterns are not one run, and keep no matcher for it.
        RunMatcher run;
        run.Build(root, groupCount, flags);
        if (run.Active())
            runMatcher = std::make_unique<RunMatcher>(run);
        else
            sequenceMatcher.Build(root, groupCount, flags);
        onePassMatcher.Build(root, groupCount, flags);
        setMatcher.Build(root, groupCount, flags, startFilter);
    }
    ChoosePlan();
    return true;
}

// A pattern the one-pass matcher serves walks its table, unless it is a fixed string (literals
// and sets taken a fixed number of times), which the sequence matcher checks in fewer steps.
// Either hands the search to the tree where its work runs out. An anchored attempt takes the
// one-pass walk wherever it serves, since callers that know where a match begins make many.
void CompiledRegex::ChoosePlan() {
    const bool run = runMatcher != nullptr;
    const bool sequence = sequenceMatcher.Active();
    const bool onePass = onePassMatcher.Active();
    const Matcher other = run ? Matcher::Run : sequence ? Matcher::Sequence : Matcher::Tree;
    plan.search = !run && onePass && !sequenceMatcher.IsStraight() ? Matcher::OnePass : other;
    // A set of literals that is the whole pattern is searched for by its automaton.
    if (setMatcher.Active()) plan.search = Matcher::Set;
    plan.limitedSearch = other;
    plan.attempt = onePass ? Matcher::OnePass : other;
}

MatchContext& ThreadContext() {
    thread_local MatchContext context;
    return context;
}

// Tries one start position after another (leftwards in right-to-left mode) and writes the
// first match into `result`. Each attempt starts from empty stacks with only group 0's record.
// The step budget covers the whole search; an attempt abandoned at the recursion limit counts
// as a failed one.
bool CompiledRegex::SearchInto(MatchContext& context, MatchResult& result) const {
    result.Truncate(0);
    if (root == nullptr) return false;
    const bool backwards = (flags & RightToLeft) != 0;
    const int32_t step = backwards ? -1 : 1;
    int32_t s = context.position;
    if (backwards && s > context.length) s = context.length;
    if (!backwards && s < 0) s = 0;
    context.budgetExhausted = false;
    context.memoryExhausted = false;
    const Matcher matcher = SearchMatcher(context);
    switch (matcher) {
        case Matcher::Run:
            return SearchCandidates(startFilter, 0, (flags & Utf8) != 0, context, result,
                                    [this](const uint8_t* subject, int32_t length, int32_t at,
                                           int32_t*, int32_t* end, int32_t* next) {
                                        return runMatcher->MatchAt(subject, length, at, end, next);
                                    });
        case Matcher::Set:
            return SearchCandidates(startFilter, groupCount, (flags & Utf8) != 0, context, result,
                                    [this](const uint8_t* subject, int32_t length, int32_t at,
                                           int32_t* spans, int32_t* end, int32_t*) {
                                        return setMatcher.MatchAt(subject, length, at, spans, end);
                                    });
        case Matcher::OnePass:
        case Matcher::Sequence: {
            if (startFilter.DecidesMatches() && startFilter.DecidedGroup() <= groupCount &&
                groupCount <= SequenceMatcher::kMaxGroups)
                return SearchDecided(context, result);
            int32_t resume = -1;
            if (matcher == Matcher::OnePass ? SearchOnePass(context, result, resume)
                                            : SearchSequence(context, result, resume))
                return true;
            if (resume < 0) return false;
            s = resume;  // the tree takes over where the matcher gave up
            break;
        }
        case Matcher::Tree:
            break;
    }
    PrepareTreeSearch(context);
    StartFilter::Cursor cursor;
    while (backwards ? s >= 0 : s <= context.length) {
        if (!backwards) {
            s = startFilter.NextCandidate(context.subject, context.length, s, cursor);
            if (s > context.length) break;
        } else {
            s = startFilter.PreviousCandidate(context.subject, s, cursor);
            if (s < 0) break;
        }
        if ((flags & Utf8) != 0 && !utf8::IsBoundary(context.subject, context.length, s)) {
            s += step;
            continue;
        }
        switch (TreeAttempt(context, s, result)) {
            case Attempt::Matched:
                return true;
            case Attempt::Stopped:
                return false;
            case Attempt::Abandoned:
                s += step;
                break;
            case Attempt::Failed:
                s = backwards ? s - 1
                              : startFilter.AfterFailure(context.subject, context.length, s);
                break;
        }
    }
    return false;
}

// The search by a matcher whose attempts spend `work`, which the search shares: `attempt` is
// tried at each candidate and, where it fails with no work left, the tree goes on. False
// without a match; `resume` is then where the tree must go on, or -1 when the search is over.
template <typename TryAt>
bool CompiledRegex::SearchWithWork(MatchContext& context, MatchResult& result, int32_t& resume,
                                   TryAt attempt) const {
    int64_t work = SequenceMatcherWork(context.length);
    return SearchCandidates(
        startFilter, groupCount, (flags & Utf8) != 0, context, result,
        [this, &work, &resume, &attempt](const uint8_t* subject, int32_t length, int32_t at,
                                         int32_t* spans, int32_t* end, int32_t* next) {
            if (attempt(subject, length, at, spans, end, work)) return true;
            *next = AfterFailedAttempt(subject, length, at, work, resume);
            return false;
        });
}

bool CompiledRegex::SearchSequence(MatchContext& context, MatchResult& result,
                                   int32_t& resume) const {
    return SearchWithWork(context, result, resume,
                          [this](const uint8_t* subject, int32_t length, int32_t at, int32_t* spans,
                                 int32_t* end, int64_t& work) {
                              return sequenceMatcher.MatchAt(subject, length, at, spans, end,
                                                             &work);
                          });
}

// A pattern whose start filter decides: each candidate is a match, whose group is the only
// one with a span.
bool CompiledRegex::SearchDecided(MatchContext& context, MatchResult& result) const {
    return SearchCandidates(startFilter, groupCount, (flags & Utf8) != 0, context, result,
                            [this](const uint8_t* subject, int32_t length, int32_t at,
                                   int32_t* spans, int32_t* end, int32_t*) {
                                for (int32_t k = 0; k < 2 * groupCount; ++k) spans[k] = -1;
                                int32_t groupEnd = at;
                                startFilter.MatchAtCandidate(subject, length, at, &groupEnd, end);
                                const int32_t group = startFilter.DecidedGroup();
                                spans[2 * group - 2] = at;
                                spans[2 * group - 1] = groupEnd;
                                return true;
                            });
}

// Each attempt of the one-pass matcher reads its bytes once, but attempts at many starts may
// read the same bytes again: the bytes they read count as the work of the sequence matcher's
// tries do.
bool CompiledRegex::SearchOnePass(MatchContext& context, MatchResult& result,
                                  int32_t& resume) const {
    return SearchWithWork(
        context, result, resume,
        [this](const uint8_t* subject, int32_t length, int32_t at, int32_t* spans, int32_t* end,
               int64_t& work) {
            int32_t reached = at;
            if (onePassMatcher.SearchAt(subject, length, at, groupCount > 0 ? spans : nullptr, end,
                                        &reached))
                return true;
            work -= static_cast<int64_t>(reached) - at + 1;
            return false;
        });
}

bool CompiledRegex::StartsUnit(const uint8_t* subject, int32_t length, int32_t at) const {
    return (flags & Utf8) == 0 || utf8::IsBoundary(subject, length, at);
}

// Where a matcher's search goes on after its attempt at `at` failed: with work left, at the
// next start worth trying; without, nowhere (past the end), the tree taking over at `at`.
int32_t CompiledRegex::AfterFailedAttempt(const uint8_t* subject, int32_t length, int32_t at,
                                          int64_t work, int32_t& resume) const {
    if (work < 0) {
        resume = at;
        return length + 1;
    }
    const int32_t next = startFilter.AfterFailure(subject, length, at);
    if (next != at + 1 || !sequenceMatcher.Active()) return next;
    return sequenceMatcher.AfterFailure(subject, length, at);
}

// The budget, recursion depth and memo of a search that walks the tree. The step budget covers
// the whole search.
void CompiledRegex::PrepareTreeSearch(MatchContext& context) const {
    int64_t stepsToTrigger = 0;
    if (context.memoState == MatchContext::kMemoPending &&
        __builtin_sub_overflow(context.stepsLeft, context.memoTrigger, &stepsToTrigger))
        stepsToTrigger = 0;
    context.attemptAbandoned = false;
    context.stepsLeft = context.stepBudget > 0 ? context.stepBudget : INT64_MAX;
    context.recursionDepth = 0;  // recursions count back down as they return
    // Failures recorded at one start position hold at every other: no memoized state depends
    // on where the attempt began, nor, but through \G, on where the search began.
    PrepareMemo(context, this, context.memoCarried && !readsSearchStart, stepsToTrigger, memoKeys,
                memoSlots, memoShift, memoEndRows);
}

// One attempt of the tree at `s`, from empty stacks with only group 0's record; on a match
// it writes the result.
CompiledRegex::Attempt CompiledRegex::TreeAttempt(MatchContext& context, int32_t s,
                                                  MatchResult& result, int32_t requiredEnd) const {
    context.backtrackStack.Truncate(0);
    context.memoStack.Truncate(0);
    context.successLog.Truncate(0);
    context.oneWayLogBase = 0;
    context.escapeEnd = -1;
    context.captureStack.Truncate(0);
    context.groupIndex.Truncate(0);
    context.groupIndex.Resize(groupCount + 1, -1);
    context.groupIndex[0] = 0;
    context.recordLinks.Truncate(0);
    IntBuffer& records = context.captureStack;
    records.Push(0);
    records.Push(s);
    records.Push(-1);
    records.Push(-1);
    context.position = s;
    bool matched = root->Match(context) != 0;
    while (matched && requiredEnd >= 0 && context.position != requiredEnd)
        matched = root->MatchNext(context) != 0;
    if (Halted(context)) {
        // Out of steps or memory: the search ends here. A recursion too deep: this attempt
        // fails.
        if (context.memoryExhausted) {
            context.attemptAbandoned = false;
            return Attempt::Stopped;
        }
        if (!context.attemptAbandoned) {
            context.budgetExhausted = true;
            return Attempt::Stopped;
        }
        context.attemptAbandoned = false;
        context.stepsLeft = context.heldSteps;
        return Attempt::Abandoned;
    }
    if (!matched) return Attempt::Failed;

    context.lastMatchEnd = context.position;
    records[2] = context.position;
    result.Resize(2 * groupCount + 4, -1);
    result[0] = 1;
    result[1] = groupCount;
    for (int32_t g = 0; g <= groupCount; ++g) {
        // The whole match is the record the search pushed. A group that its name numbers
        // 0, as in a(?<0>b)c, keeps records of its own, which references to group 0 see;
        // they do not change where the match lies.
        const int32_t i = g == 0 ? 0 : context.groupIndex.ValueAt(g, -1);
        if (i < 0 || i + 2 >= records.Count()) continue;
        const int32_t a = records[i + 1];
        const int32_t b = records[i + 2];
        result[2 + 2 * g] = a < b ? a : b;
        result[3 + 2 * g] = a < b ? b : a;
    }
    return Attempt::Matched;
}

// Points the context at the subject for the anchored attempt at `start`, which it makes the
// start the attempt takes; false when there is none to make (no tree, or a start past the end).
inline bool CompiledRegex::BeginAttemptAt(const char* subject, int32_t length, int32_t& start,
                                          MatchContext& context) const {
    if (root == nullptr) return false;
    start = TakeSubject(context, subject, length, start, (flags & RightToLeft) != 0);
    context.budgetExhausted = false;
    context.memoryExhausted = false;
    return start <= context.length && StartsUnit(context.subject, context.length, start);
}

// The anchored attempt: the one-pass, run or sequence matcher at `start` where one serves the
// pattern and no step budget is set, else the tree (also where the sequence matcher gives up).
// The one-pass matcher's way is kept short, since callers that know where a match begins make
// many such attempts; the others are out of line.
bool CompiledRegex::MatchAtInto(const char* subject, int32_t length, int32_t start,
                                MatchContext& context, MatchResult& result) const {
    result.Truncate(0);
    if (!BeginAttemptAt(subject, length, start, context)) return false;
    if (AttemptMatcher(context) != Matcher::OnePass) return OtherMatchAt(start, context, result);
    int32_t spans[2 * OnePassMatcher::kMaxGroups];
    int32_t end = start;
    const bool matched =
        groupCount == 0
            ? onePassMatcher.MatchEnd(context.subject, context.length, start, &end)
            : onePassMatcher.MatchAt(context.subject, context.length, start, spans, &end);
    if (!matched) return false;
    WriteSpans(groupCount, start, end, spans, context, result);
    return true;
}

bool CompiledRegex::FullMatchInto(const char* subject, int32_t length, MatchContext& context,
                                  MatchResult& result) const {
    result.Truncate(0);
    int32_t start = -1;
    if (!BeginAttemptAt(subject, length, start, context)) return false;
    PrepareTreeSearch(context);
    const int32_t end = (flags & RightToLeft) != 0 ? 0 : context.length;
    return TreeAttempt(context, start, result, end) == Attempt::Matched;
}

bool CompiledRegex::MatchAtSpans(const char* subject, int32_t length, int32_t start,
                                 MatchContext& context, int32_t* spans, int32_t spanCount) const {
    if (!BeginAttemptAt(subject, length, start, context)) return false;
    if (AttemptMatcher(context) != Matcher::OnePass)
        return OtherMatchAtSpans(start, context, spans, spanCount);
    int32_t end = start;
    if (!OnePassSpans(context.subject, context.length, start, spans, spanCount, &end)) return false;
    context.position = context.lastMatchEnd = end;
    return true;
}

// Where the one-pass matcher serves the pattern the attempt needs no context, and none is
// touched; else it runs through the thread's own.
bool CompiledRegex::MatchAtSpans(const char* subject, int32_t length, int32_t start, int32_t* spans,
                                 int32_t spanCount) const {
    if (plan.attempt != Matcher::OnePass)
        return MatchAtSpans(subject, length, start, ThreadContext(), spans, spanCount);
    if (subject == nullptr || length < 0) length = 0;
    if (start < 0) start = 0;  // the one-pass matcher serves no right-to-left pattern
    if (start > length) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(subject);
    if (!StartsUnit(bytes, length, start)) return false;
    int32_t end = start;
    return OnePassSpans(reinterpret_cast<const uint8_t*>(subject), length, start, spans, spanCount,
                        &end);
}

// The one-pass matcher's attempt at `start`, written into `spans` as MatchAtSpans gives them.
// Asked for no group, the walk keeps no spans.
inline bool CompiledRegex::OnePassSpans(const uint8_t* subject, int32_t length, int32_t start,
                                        int32_t* spans, int32_t spanCount, int32_t* end) const {
    const bool groupsAsked = spanCount > 2 && groupCount > 0;
    int32_t groups[2 * OnePassMatcher::kMaxGroups];
    const bool matched = groupsAsked ? onePassMatcher.MatchAt(subject, length, start, groups, end)
                                     : onePassMatcher.MatchEnd(subject, length, start, end);
    if (!matched) return false;
    if (spanCount > 0) spans[0] = start;
    if (spanCount > 1) spans[1] = *end;
    for (int32_t k = 2; k < spanCount; k += 2) {
        int32_t span[2] = {-1, -1};
        if (groupsAsked && k <= 2 * groupCount) GroupSpan(groups + k - 2, span);
        spans[k] = span[0];
        if (k + 1 < spanCount) spans[k + 1] = span[1];
    }
    return true;
}

bool CompiledRegex::OtherMatchAtSpans(int32_t start, MatchContext& context, int32_t* spans,
                                      int32_t spanCount) const {
    MatchResult& result = context.spanResult;
    result.Truncate(0);
    if (!OtherMatchAt(start, context, result)) return false;
    for (int32_t k = 0; k < spanCount; ++k) spans[k] = result.ValueAt(2 + k, -1);
    return true;
}

bool CompiledRegex::OtherMatchAt(int32_t start, MatchContext& context, MatchResult& result) const {
    int32_t spans[2 * SequenceMatcher::kMaxGroups];
    int32_t end = start;
    switch (AttemptMatcher(context)) {
        case Matcher::Run: {
            int32_t next = start;
            if (!runMatcher->MatchAt(context.subject, context.length, start, &end, &next))
                return false;
            WriteSpans(0, start, end, spans, context, result);
            return true;
        }
        case Matcher::Sequence: {
            int64_t work = SequenceMatcherWork(context.length);
            if (sequenceMatcher.MatchAt(context.subject, context.length, start, spans, &end,
                                        &work)) {
                WriteSpans(groupCount, start, end, spans, context, result);
                return true;
            }
            if (work >= 0) return false;  // failed; else the tree takes the attempt over
            break;
        }
        case Matcher::OnePass:  // MatchAtInto and MatchAtSpans walk it themselves
        case Matcher::Set:      // serves searches only
        case Matcher::Tree:
            break;
    }
    PrepareTreeSearch(context);
    return TreeAttempt(context, start, result) == Attempt::Matched;
}

namespace {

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

bool CompiledRegex::MatchInto(const char* subject, int32_t length, int32_t start,
                              MatchContext& context, MatchResult& result) const {
    TakeSubject(context, subject, length, start, (flags & RightToLeft) != 0);
    return SearchInto(context, result);
}

}  // namespace vexora
