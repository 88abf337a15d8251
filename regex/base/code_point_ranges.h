// Sets of code points as sorted, disjoint ranges, and the Unicode classes of the Utf8 mode in
// that form: \p{..} by general category or script, and \w \d \s by Unicode's definitions. The
// grammar checks property names through PropertyRanges, the lowering builds code-point sets
// with the rest. Covered by tests/regex/utf8_test.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vexora {

struct CodePointRange {
    char32_t low = 0;
    char32_t high = 0;
};
using CodePointRanges = std::vector<CodePointRange>;

// Sorts the ranges and joins those that overlap or touch; drops reversed ones.
void NormalizeRanges(CodePointRanges& ranges);
// The code points of 0 to U+10FFFF that the (normalized) ranges leave out.
void ComplementRanges(CodePointRanges& ranges);
// Whether the normalized ranges hold c.
bool RangesContain(const CodePointRanges& ranges, char32_t c);

// Appends the members of \p{name}: a general category (L, Lu, Letter, Uppercase_Letter, LC,
// gc=L), a script (Greek, sc=Greek, Script=Greek) or Any. Names compare without regard to
// case, blanks, '_' and '-'. False, appending nothing, for a name it does not know.
bool PropertyRanges(std::string_view name, CodePointRanges& ranges);

// \w \d \s of the Utf8 mode (Unicode's definitions for regular expressions).
void AppendUnicodeWord(CodePointRanges& ranges);
void AppendUnicodeDigit(CodePointRanges& ranges);
void AppendUnicodeSpace(CodePointRanges& ranges);

// Simple case folding: the one code point that stands for c's whole case orbit (K, k and
// KELVIN SIGN fold to k; Σ, σ and ς to σ).
char32_t FoldCase(char32_t c);
// Every code point whose simple case folding is c's, c among them; gives their count (at most
// kMaxFoldOrbit).
inline constexpr int32_t kMaxFoldOrbit = 4;
int32_t FoldOrbit(char32_t c, char32_t (&orbit)[kMaxFoldOrbit]);
// Whether folding can make c equal to a code point that the ASCII folding of bytes does not
// give: some other member of its orbit is not an ASCII letter of the same letter (é, k, s).
bool FoldsBeyondAscii(char32_t c);
// Whether c is a word character of \b and \w in the Utf8 mode.
bool IsUnicodeWord(char32_t c);

}  // namespace vexora
