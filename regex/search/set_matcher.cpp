/*
 * Matches an alternation of literals by one walk down the start filter's automaton. Build accepts
 * a pattern only if its flattened path is that alternation plus anchors and at most one group, and
 * sorts the anchors into those before and after it. MatchAt tests the former at the start and the
 * latter where a literal ends. Build needs a filter already built from the same tree, and MatchAt
 * needs Active() to be true, as it uses the automaton unchecked.
 */
#include "regex/search/set_matcher.h"

#include "regex/analysis/leading_path.h"
#include "regex/base/flags.h"
#include "regex/nodes/anchor_nodes.h"
#include "regex/nodes/group_nodes.h"
#include "regex/nodes/structure_nodes.h"
#include "regex/nodes/text_nodes.h"

namespace vexora {

namespace {

// Whether a forward subtree is one non-empty literal and nothing else that matters (empty
// items around it).
bool OnlyLiteral(const RegexNode* node) {
    LeadingPath path;
    FlattenLeadingPath(node, path);
    if (!path.complete) return false;
    int literals = 0;
    for (int k = 0; k < path.count; ++k) {
        if (As<EmptyNode>(path.items[k]) != nullptr) continue;
        auto* literal = As<LiteralNode>(path.items[k]);
        // The automaton knows a branch by its leading literal alone, so anything beside it, as the
        // \d of foo\d, would go unchecked.
        if (literal == nullptr || literal->rightToLeft != 0 || literal->text.Count() == 0)
            return false;
        ++literals;
    }
    return literals == 1;
}

}  // namespace

void SetMatcher::Build(const RegexNode* root, int32_t groupCount, int32_t flags,
                       const StartFilter& filter) {
    *this = SetMatcher{};
    const AlternationNode* set = filter.AutomatonSet();
    if (root == nullptr || set == nullptr || (flags & RightToLeft) != 0 || groupCount > 1) return;
    LeadingPath path;
    FlattenLeadingPath(root, path);
    if (!path.complete) return;
    bool seen = false;
    int32_t opened = 0;  // group 1's markers, before the set and after it
    int32_t closed = 0;
    for (int k = 0; k < path.count; ++k) {
        const RegexNode* item = path.items[k];
        if (As<EmptyNode>(item) != nullptr) continue;
        // Between the markers stand only the set and anchors, which consume nothing: the
        // group spans the match.
        if (auto* marker = As<CaptureMarkerNode>(item)) {
            if (marker->group != 1 || (marker->isClose != 0) != seen) return;
            ++(seen ? closed : opened);
            continue;
        }
        if (auto* anchor = As<AnchorNode>(item)) {
            AnchorCheck* checks = seen ? after : before;
            int32_t& count = seen ? afterCount : beforeCount;
            if (count == kMaxAnchors) return;
            checks[count++] = {static_cast<int32_t>(anchor->kind), anchor->positive != 0, 0};
            continue;
        }
        if (item != set || seen) return;
        seen = true;
    }
    if (!seen || opened != groupCount || closed != groupCount) return;
    captures = groupCount == 1;
    for (int32_t k = 0; k < set->alternatives.Count(); ++k) {
        if (!OnlyLiteral(set->alternatives[k])) return;
    }
    // Set last, so that every early return above leaves the matcher inactive. The filter keeps
    // ownership: once it is reset, this pointer dangles.
    automaton = filter.Automaton();
}

bool SetMatcher::MatchAt(const uint8_t* subject, int32_t length, int32_t start, int32_t* spans,
                         int32_t* end) const {
    for (int32_t k = 0; k < beforeCount; ++k) {
        if (!Holds(before[k], subject, length, start)) return false;
    }
    int32_t first = INT32_MAX;  // the first alternative found, in written order
    int32_t state = LiteralAutomaton::kRoot;
    for (int32_t p = start; p < length;) {
        state = automaton->Child(state, subject[p++]);
        if (state < 0) break;
        const int32_t literal = automaton->LiteralAt(state);
        // A lower index wins over length: on "ab", a|ab keeps "a" (0) and skips "ab" (1), while
        // ab|a takes "a" (1) first and then replaces it by "ab" (0).
        if (literal < 0 || literal > first) continue;
        bool holds = true;
        for (int32_t k = 0; k < afterCount && holds; ++k)
            holds = Holds(after[k], subject, length, p);
        // The walk goes on, as a longer literal may still hold: in \b(?:the|then)\b on "then",
        // "the" fails its \b and "then" matches.
        if (!holds) continue;
        first = literal;
        *end = p;
    }
    if (first == INT32_MAX) return false;
    if (captures) {
        spans[0] = start;
        spans[1] = *end;
    }
    return true;
}

}  // namespace vexora
