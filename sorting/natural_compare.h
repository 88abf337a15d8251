// The natural-order comparison of two cell texts: numbers inside the texts compare by value,
// the text before, between and after them byte by byte. COM2 sorts before COM10, and file 007
// equals file 7. Covered by tests/sorting/natural_compare_test.cpp.
//
// What users will see, and may not expect, although it is intended: a number may carry a sign,
// so a hyphen directly before a digit is a minus sign. file-10 therefore sorts before file-9
// (-10 is lower than -9), and the date 2021-02-01 before 2021-01-15 (its month reads as -2,
// which is lower than -1).
//
// A number is what the pattern [+-]?\d+(\.\d+)? finds, searched with the pattern engine. Every
// number that takes part in the order is found that way; where the text bytes before any number
// at the first difference settle the order (no number there, or one in a single text), the
// comparison takes it from them without a search. When neither of two numbers has a fraction
// they compare as 64-bit integers built digit by digit with wrap-around modulo 2^64 (so a run of
// 20 digits can come out negative); otherwise both compare as the nearest double of their text.
// Texts are bytes; the default text order is plain unsigned byte order, which for UTF-8 is code
// point order. For a double-byte code page the caller passes a lead-byte test, and a lead byte
// with the byte after it then counts as one character of value lead x 256 + trail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "regex/regex.h"

namespace vexora {

// The pattern text of one number: optional sign, digits, optional point and digits (group 1).
inline constexpr const char* kNumberPatternText = "[+-]?\\d+(\\.\\d+)?";

// Tells whether a byte opens a two-byte character in the caller's code page. Null means a
// single-byte code page.
using LeadByteTest = bool (*)(unsigned char byte);

// Text order of two segments: -1, 0 or 1. Characters compare as unsigned values, the first
// difference decides, and a text that ends first is lower; no case folding. With a lead-byte
// test, a lead byte and the byte after it form one character, and a lead byte in the last
// position counts as the end of its text.
VEXORA_API int CompareTextOrder(std::string_view first, std::string_view second,
                                LeadByteTest isLeadByte = nullptr);

// The value of a number text as the pattern finds it (optional sign, then digits; anything
// after the digits is ignored): value x 10 + digit in unsigned 64-bit arithmetic, which wraps
// modulo 2^64, negated for a minus sign, then read as a signed 64-bit value.
VEXORA_API int64_t NumberTextToInteger(std::string_view numberText);

// The nearest double of a number text as the pattern finds it (optional sign, digits,
// optionally a point and digits): what strtod gives in the "C" locale, with +-infinity past the
// double range and +-0 below it, for a text of any length. Independent of the process locale.
VEXORA_API double NumberTextToDouble(std::string_view numberText);

// How many bytes from `from` on a number that begins there can span: the run of digits, signs
// and points that starts at `from` (0 past the end). The pattern takes nothing else, and every
// item of it that reads the byte after the run fails there, as it fails at the end of a text;
// so a search that begins where a number begins finds the same number when it is given only
// these bytes.
VEXORA_API size_t NumberSpan(std::string_view text, size_t from);

// What comparisons did, added up over the calls that are given it: the engine searches made,
// and the bytes the comparison read itself (measuring how far two texts agree, and looking at
// the bytes around their first difference). A comparison reads each byte of its two texts a
// bounded number of times, so both grow at most linearly with the texts' length. The benchmark
// reports them per comparison; the tests bound them.
struct NaturalCompareWork {
    int64_t searches = 0;
    int64_t bytesScanned = 0;
};

// The comparison with a given number pattern: -1, 0 or 1, antisymmetric. The pattern must be
// kNumberPatternText compiled with flags 0; an empty Regex (no tree) reduces the comparison to
// the text order of the two whole texts. With `work`, adds to its counts.
VEXORA_API int CompareNaturalWith(const Regex& numberPattern, std::string_view first,
                                  std::string_view second, LeadByteTest isLeadByte = nullptr,
                                  NaturalCompareWork* work = nullptr);

// One instance of the comparison per owner type (each sortable list class is an owner): each
// instance compiles its own NumberPattern on first use. The function-local static gives the
// guard on first use and the destruction by the exit-time handlers.
template <typename Owner>
class NaturalComparison {
  public:
    static int CompareNatural(std::string_view first, std::string_view second,
                              LeadByteTest isLeadByte = nullptr) {
        return CompareNaturalWith(NumberPattern(), first, second, isLeadByte);
    }

    static const Regex& NumberPattern() {
        static const Regex pattern(kNumberPatternText, 0);
        return pattern;
    }
};

// The comparison for callers outside any list (tools, tests, benchmarks), with a NumberPattern
// of its own: -1 when `first` sorts before `second`, 1 when after, 0 when they are equal.
VEXORA_API int CompareNatural(std::string_view first, std::string_view second);
VEXORA_API int CompareNatural(std::string_view first, std::string_view second,
                              LeadByteTest isLeadByte);

// The comparison as a transparent "less" for std::sort, std::map, std::set and their kin over
// std::string, std::string_view and C strings: `first` goes before `second` when
// CompareNatural gives -1. Texts that compare equal, such as file 007 and file 7, are
// equivalent: a std::set keeps only the first of them.
//
// It is a strict weak ordering, as those need, over any texts whose numbers without a fraction
// all lie within +-2^53 (9007199254740992), or that hold no number with a fraction. Past that,
// the two ways numbers compare disagree: two numbers without a fraction compare as wrapped
// 64-bit integers, a pair with a fraction as doubles, which hold integers exactly only up to
// 2^53. So 18446744073709551616 (2^64, which wraps to 0) is less than 1, 1 less than 1.5 and
// 1.5 less than 18446744073709551616; and 9007199254740993 is more than 9007199254740992 while
// both equal 9007199254740992.5 (all three have the same nearest double). Both follow from the
// two rules, which the comparison keeps; over such texts std::sort's result, and a container's
// lookups, are undefined. A sort that must stay safe over any texts needs one that tolerates
// an inconsistent order, as the list control's sort does.
struct NaturalLess {
    using is_transparent = void;
    bool operator()(std::string_view first, std::string_view second) const {
        return CompareNatural(first, second) < 0;
    }
};

}  // namespace vexora
