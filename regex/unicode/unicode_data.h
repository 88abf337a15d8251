// What the engine knows of Unicode code points: general category, script, the \w, \d and \s
// properties, simple case folding, and the property value names that patterns spell. The data
// are tables generated from the Unicode Character Database (see kUnicodeVersion) by
// scripts/make_unicode_tables.py. Every lookup of one code point reads two tables and allocates
// nothing; a code point above kMaxCodePoint has no property (category Cn, script Unknown, not
// \w, \d or \s) and folds to itself.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vexora::unicode {

inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

// The version of the Unicode Character Database the tables come from, for example "15.0.0".
extern const char kUnicodeVersion[];

// General categories, in the order of their bits in a CategoryMask.
// clang-format off
enum class Category : uint8_t {
    Cn, Lu, Ll, Lt, Lm, Lo, Mn, Mc, Me, Nd, Nl, No, Pc, Pd, Ps,
    Pe, Pi, Pf, Po, Sm, Sc, Sk, So, Zs, Zl, Zp, Cc, Cf, Cs, Co
};
// clang-format on
inline constexpr int32_t kCategoryCount = 30;

// A set of general categories: bit (1u << Category).
using CategoryMask = uint32_t;
inline constexpr CategoryMask MaskOf(Category category) {
    return CategoryMask{1} << static_cast<uint8_t>(category);
}

Category CategoryOf(char32_t c);

// The categories a property value name stands for: every short and long name and alias of a
// general category or group of them ("Lu", "Uppercase_Letter", "L", "Letter", "LC" or
// "Cased_Letter" for Lu|Ll|Lt, "P", "punct", "Nd", "digit", ...), "L&" for LC, "Any" for every
// code point and "Assigned" for all but Cn. Names match loosely: case, white space, '_' and '-'
// do not count, so "uppercase letter" and "UPPERCASE-LETTER" name Lu. Returns false, and
// leaves `mask` as it was, for a name that is none of these.
bool FindCategory(std::string_view name, CategoryMask& mask);

// Scripts are numbered 0 (Unknown, Zzzz) to ScriptCount() - 1; a code point that Scripts.txt
// does not list is Unknown.
int32_t ScriptOf(char32_t c);
int32_t ScriptCount();
// The long name, as Scripts.txt spells it ("Old_Italic"); nullptr outside 0..ScriptCount()-1.
const char* ScriptName(int32_t script);
// Finds a script by its long name, short name or alias ("Latin", "Latn", "Qaai" for
// Inherited), matched loosely as FindCategory does. Returns false and leaves `script` as it was
// for an unknown name.
bool FindScript(std::string_view name, int32_t& script);

// \w: Alphabetic, general category M, Nd or Pc, or Join_Control.
bool IsWord(char32_t c);
// \d: general category Nd.
bool IsDigit(char32_t c);
// \s: White_Space.
bool IsSpace(char32_t c);

// Simple case folding (CaseFolding.txt status C and S); a code point with none folds to itself.
char32_t SimpleFold(char32_t c);

// The most code points that fold to one: K, k and U+212A KELVIN SIGN are three, θ, ϑ, ϴ and Θ
// four. The table generator checks the data against it.
inline constexpr int32_t kMaxOrbit = 4;
// Every code point whose simple fold equals c's (c included), ascending; returns the count.
int32_t CaseOrbit(char32_t c, char32_t (&out)[kMaxOrbit]);

// An inclusive range of code points.
struct Range {
    char32_t low;
    char32_t high;
};

// Adds to `set` every code point that folds like one of its own, so that it matches without
// regard to case, and leaves it sorted, disjoint and with no two ranges adjacent. The ranges
// given may come in any order and overlap; those beyond kMaxCodePoint are cut there.
void CloseOverCase(std::vector<Range>& set);

// Each appends to `out` the code points of its property as sorted, disjoint ranges with no two
// adjacent; what `out` held before stays as it was.
void AppendCategoryRanges(CategoryMask mask, std::vector<Range>& out);
// Nothing for a script outside 0..ScriptCount()-1.
void AppendScriptRanges(int32_t script, std::vector<Range>& out);
void AppendWordRanges(std::vector<Range>& out);
void AppendDigitRanges(std::vector<Range>& out);
void AppendSpaceRanges(std::vector<Range>& out);

}  // namespace vexora::unicode
