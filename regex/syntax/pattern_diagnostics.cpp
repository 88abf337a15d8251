/*
 * Turns a pattern text into a list of findings, each an offset, a kind and a fixed message.
 * Diagnose hands its result vector to a SyntaxParser, which fills it during the parse, and then
 * returns that vector or cuts it down to one finding. AppendDiagnostic builds an entry by looking
 * up the text for its kind, so messages come from one table whose order must match the enum.
 */
#include "regex/syntax/pattern_diagnostics.h"

#include <limits>

#include "regex/syntax/syntax_parser.h"

namespace vexora {

namespace {

// Indexed by DiagnosticKind.
constexpr std::string_view kMessages[] = {
    "group not closed: it ends with the pattern",
    "bracket expression not closed: it takes the rest of the pattern",
    "')' closes no group: the rest of the pattern is ignored",
    "quantifier with nothing to repeat: read as a literal byte",
    "count without digits: read as {0}, so the item before it is left out ({,n} is no {0,n})",
    "count of more than three digits: only the first three are read",
    "count range reversed: the upper bound is raised to the lower one",
    "range reversed: it matches no byte",
    "read as a back-reference to group 0, the text matched so far",
    "groups nested too deeply: the pattern compiles to one that matches nothing",
    "unknown class name: the class matches no byte ('[:' opens a name such as [:alpha:], not a "
    "set holding ':')",
    "']' right after '[' or '[^' closes the set: [] matches no byte and [^] any byte (a ']' "
    "member is written \\])",
    "'[' inside a set is a member but opens a bracket level: until one more ']' the operators "
    "after the set are literal bytes (write \\[)",
    "quantifier after an inline modifier: it repeats nothing and matches the empty string",
    "reference to a group the pattern does not have: a back-reference or condition never holds, "
    "a recursion matches the empty string",
    "backslash at the end of the pattern: read as a literal backslash",
    "comment not closed: (?# takes the rest of the pattern",
    "text after the count is ignored: only {n}, {n,} and {n,m} are read",
    "count not closed: the '{' takes the rest of the pattern as its count",
    "\\z is the letter z here: the end of the subject is $ or \\Z, which hold only at the very end",
    "\\p{..} is no property class here: \\p is the letter p, and the {..} after it a count without "
    "digits, which leaves the p out",
    "escaped letter with no meaning here: read as the letter itself",
    "escape of a code point: the engine reads bytes and keeps the value's low byte (\\u00E9 is "
    "the byte E9, not the UTF-8 of the letter)",
    "modifier letter with no meaning here: only i, m, s and g switch anything (free spacing is "
    "the Extended flag)",
    "not a reference or call here: (?P=name) and (?P>name) open a group whose name runs to the "
    "next '>', and (?&name) is read as modifier letters",
    "name of an earlier group: the groups share one number, the earlier group's",
    "not valid UTF-8: the byte is read as U+FFFD",
    "no code point: a surrogate or a value above U+10FFFF, read as U+FFFD",
    "unknown property: \\p{..} takes a general category (L, Lu, Letter), a script (Greek) or "
    "Any, and one it does not know matches nothing, negated or not",
};
// Catches a message added or left out, but not two swapped ones. UnknownProperty stands for the
// last kind, so a kind appended after it has to take its place here.
static_assert(sizeof(kMessages) / sizeof(kMessages[0]) ==
              static_cast<size_t>(DiagnosticKind::UnknownProperty) + 1);

}  // namespace

std::string_view DiagnosticMessage(DiagnosticKind kind) {
    // The unsigned cast lets one comparison cover both ends: a kind of -1 becomes the largest
    // size_t and fails the test below just as 29 does, while 28 still reads the last message.
    const auto index = static_cast<size_t>(kind);
    return index < sizeof(kMessages) / sizeof(kMessages[0]) ? kMessages[index] : std::string_view();
}

bool DiagnosticIsError(DiagnosticKind kind) {
    // Written as an exclusion, so a newly added kind counts as an error unless it is named here.
    return kind != DiagnosticKind::DuplicateName;
}

void AppendDiagnostic(std::vector<PatternDiagnostic>& list, int32_t offset, DiagnosticKind kind) {
    // The view points at a string literal, so the entry may be copied freely and outlive the
    // parser.
    list.push_back({offset, kind, DiagnosticMessage(kind)});
}

// The pattern is read into a syntax tree of its own by a parser that records its turns; it
// reads the pattern exactly as Regex::Compile's does, and nothing more is built. Only the
// first turn of a pattern nested too deeply is kept: the rest of such a pattern is not read.
std::vector<PatternDiagnostic> Diagnose(std::string_view pattern, int32_t flags) {
    // Declared before the parser, which keeps a pointer to it.
    std::vector<PatternDiagnostic> found;
    // Lengths and offsets are int32_t, so a longer pattern is not parsed and yields an empty list.
    if (pattern.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return found;
    SyntaxTree tree;
    SyntaxParser parser(&found);
    // A default-constructed view has null data and size 0; the parser then gets a valid pointer to
    // zero bytes.
    const char* bytes = pattern.data() != nullptr ? pattern.data() : "";
    if (!parser.Parse(reinterpret_cast<const uint8_t*>(bytes), static_cast<int32_t>(pattern.size()),
                      flags, tree)) {
        for (const PatternDiagnostic& diagnostic : found) {
            // Drops whatever was recorded before and after it. A parse that fails without a
            // TooDeep finding falls through and returns the full list.
            if (diagnostic.kind == DiagnosticKind::TooDeep) return {diagnostic};
        }
    }
    return found;
}

}  // namespace vexora
