// Diagnose: how the grammar read a pattern text. Compiling never fails, because every text has
// a meaning, but some meanings are rarely what the writer intended: an unclosed group or
// bracket, a ')' that ends the pattern early, a '*' with nothing before it, and the constructs
// that other dialects read otherwise (\z, \p{L}, (?x), (?P=name), [:,] ...), each of which says
// how this engine reads it. Diagnose reads the text once more into a syntax tree of its own and
// lists where the lexer and the grammar took such a turn; it changes nothing about what
// Regex::Compile builds. Regex::TryCompile refuses a pattern with a finding that is an error
// (DiagnosticIsError). The pattern language is described in docs/syntax.md. Covered by
// tests/regex/diagnostics_test.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "regex/base/api.h"

namespace vexora {

enum class DiagnosticKind : int32_t {
    UnclosedGroup,       // '(' at the end of the pattern with no ')': it closes there
    UnclosedBracket,     // '[' with no ']': the set takes the rest of the pattern
    UnmatchedParen,      // ')' that closes no group: the rest of the pattern is not read
    NothingToRepeat,     // '*', '+', '?' or '{' where an item should start: a literal byte
    CountWithoutDigits,  // {}, {,m} or {text}: read as {0}, the item is left out
    CountTooLong,        // a count of more than three digits: only the first three are read
    ReversedCount,       // {n,m} with m below n: read as {n}
    ReversedRange,       // [z-a]: the range matches nothing (its ends compare as signed bytes)
    GroupZeroReference,  // \0, \k, \g or \k<0>: a back-reference to the match so far
    TooDeep,             // groups nested past kMaxNestingDepth: the pattern compiles to nothing
    UnknownClass,        // [:name:] with a name it does not know: matches no byte, even negated
    SetClosedAtOnce,     // [] or [^]: the ']' right after closes it (no byte, or any byte)
    BracketInSet,        // '[' inside a set: a member, and one more ']' is needed for the rest
    RepeatedModifier,    // (?i)*: a quantifier after an inline modifier repeats nothing
    // \2 (written with the digits after the backslash), \k<name>, (?3), (?R<name>) naming a
    // group the pattern lacks; numbers after \k or \g and conditions are not checked
    MissingGroup,
    TrailingBackslash,   // '\' as the last byte: a literal backslash
    UnclosedComment,     // (?# with no ')': the comment takes the rest of the pattern
    CountWithExtraText,  // {1,2,3}, {2x}: the bytes after the count are ignored
    UnclosedCount,       // '{' after an item with no '}': the count takes the rest of the pattern
    EndOfTextEscape,     // \z: the letter z (the end of the subject is $ or \Z)
    PropertyEscape,      // \p{..}, \P{..}: the letter p, then a count without digits
    UnknownEscape,       // \h, \K, \c, \x without digits ...: the letter after the backslash
    CodePointEscape,     // \u00E9, \x{141}: one byte, the value's low 8 bits
    UnknownModifier,     // (?x), (?n), (?U), (?J): letters that switch nothing here
    NotAReference,       // (?P=name), (?P>name), (?&name): a named group, or modifier letters
    DuplicateName,       // a name an earlier group bears: both are one group (not an error)
    // The Utf8 mode's: bytes that are no valid UTF-8, read as U+FFFD
    InvalidUtf8,
    CodePointOutOfRange,  // \x{110000}, \x{D800}: no code point, read as U+FFFD
    UnknownProperty,      // \p{Foo}, \p without a name: a class that matches nothing
};

struct PatternDiagnostic {
    int32_t offset = 0;  // the pattern byte where the construct begins
    DiagnosticKind kind = DiagnosticKind::UnclosedGroup;
    std::string_view message;  // one line of English, static text
};

// The diagnostics of `pattern` compiled with `flags`, in the order the grammar met them;
// empty when nothing was read in one of the ways above.
VEXORA_API std::vector<PatternDiagnostic> Diagnose(std::string_view pattern, int32_t flags = 0);

// The message of each kind, as Diagnose gives it.
VEXORA_API std::string_view DiagnosticMessage(DiagnosticKind kind);

// Whether a finding of this kind is an error, which Regex::TryCompile refuses: every kind is,
// the pattern text being malformed or read in a way that drops, misreads or never matches part
// of it, except DuplicateName, a reading this dialect gives on purpose (groups that share a
// name share one number).
VEXORA_API bool DiagnosticIsError(DiagnosticKind kind);

// Appends one diagnostic with its message; the grammar's way of recording them.
[[gnu::noinline]] void AppendDiagnostic(std::vector<PatternDiagnostic>& list, int32_t offset,
                                        DiagnosticKind kind);

}  // namespace vexora
