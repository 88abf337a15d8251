// The option bits of a pattern and the limits on its nesting and recursion: what the grammar,
// the analyses and the searches all read. Included by <vexora/regex.h> through regex.h.
#pragma once

#include <cstdint>

namespace vexora {

// Option bits given to Compile; plain integers so that callers can combine them freely.
enum RegexFlags : int32_t {
    SingleLine = 1,    // the dot also matches a line feed
    MultiLine = 2,     // ^ and $ also match at line breaks
    Global = 4,        // \G holds only where the search started; without it \G is empty
    IgnoreCase = 8,    // literals and back-references fold ASCII letters; sets do not
    RightToLeft = 16,  // match backwards, ending at the start position
    Extended = 32,     // white space and # comments in the pattern are skipped
    // The pattern and the subject are read as UTF-8: literals and set members are code points,
    // the dot and the sets consume whole characters, \p{..} names Unicode properties, \w \d
    // \s \b follow Unicode and IgnoreCase folds by Unicode's simple case folding. Offsets stay
    // byte offsets. Inline (?u) and (?-u). docs/syntax.md has the whole of it.
    Utf8 = 64,
};

// The deepest nesting of groups in a pattern text. The grammar recurses once per group and the
// matcher goes a few frames deeper per group level, so without a limit a pattern of a million
// '(' would overflow the stack of whichever thread compiles or matches it. No hand-written
// pattern comes near 250 levels; a generated one that goes past them gets no tree rather than
// megabytes of stack.
inline constexpr int32_t kMaxNestingDepth = 250;

// How deep a recursion may go. Each recursion runs its target's frames again on top of the
// current ones, up to one set per group level of the pattern, so the depth allowed to a pattern
// is this value divided by (its nesting depth + 1): recursion then never adds more than about
// kMaxRecursionDepth group levels of stack. Without a limit (?R) as a first item would recurse
// forever. 500 levels match nested brackets far deeper than texts hold, and keep a search that
// retries a too-deep recursion at every start position quick.
inline constexpr int32_t kMaxRecursionDepth = 500;
static_assert(kMaxRecursionDepth > kMaxNestingDepth, "every pattern may recurse at least once");

}  // namespace vexora
