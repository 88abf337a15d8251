// The comparison loop, the text order and the two number conversions of natural_compare.h.
#include "sorting/natural_compare.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace vexora {
namespace {

// Owner of the instance that serves callers outside any list.
struct StandaloneOwner {};

constexpr int32_t kEndOfText = -1;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The character at `at` under the double-byte rule, moving `at` past it. A lead byte in the
// last position has no trail and counts as the end, as it would directly before a terminator.
int32_t NextCharacter(std::string_view text, size_t& at, LeadByteTest isLeadByte) {
    if (at >= text.size()) return kEndOfText;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (!isLeadByte(lead)) {
        ++at;
        return lead;
    }
    if (at + 1 >= text.size()) {
        at = text.size();
        return kEndOfText;
    }
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    at += 2;
    return lead * 256 + trail;
}

// One number found by the pattern, as offsets into the whole text.
struct FoundNumber {
    bool found = false;
    size_t start = 0;
    size_t end = 0;
    bool hasFraction = false;
};

// Searches `text` from `from`. The search runs over the rest of the text as its own subject:
// the pattern has no anchors and no look-behind, so this finds the same leftmost number as a
// search of the whole text from `from`, and offsets stay within the engine's 32-bit range for
// the part it looks at (a text longer than 2 GiB past `from` is searched in its first 2 GiB).
FoundNumber FindNumber(const Regex& pattern, MatchContext& context, MatchResult& match,
                       std::string_view text, size_t from) {
    const size_t rest = text.size() - from;
    if (rest == 0) return {};  // the pattern cannot match an empty text
    const auto limit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    const auto length = static_cast<int32_t>(rest < limit ? rest : limit);
    if (!pattern.MatchInto(text.data() + from, length, 0, context, match)) return {};
    const int32_t start = match.ValueAt(2, -1);
    const int32_t end = match.ValueAt(3, -1);
    // A number always has a digit; refusing anything else keeps the loop finite and in bounds
    // whatever a search reports.
    if (start < 0 || end <= start || end > length) return {};
    return {true, from + static_cast<size_t>(start), from + static_cast<size_t>(end),
            match.ValueAt(4, -1) >= 0};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How many bytes the two texts agree on from their starts; eight bytes at a time where the
// machine's byte order lets the lowest differing byte be found from the lowest set bit.
size_t CommonPrefix(std::string_view a, std::string_view b) {
    const size_t shorter = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= shorter; i += 8) {
            uint64_t x = 0;
            uint64_t y = 0;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) return i + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (i < shorter && a[i] == b[i]) ++i;
    return i;
}

// Whether the rests of two texts, which agree on their first `common` bytes, are ordered
// before any number could matter, and how. A number begins with a digit, or with a sign that
// a digit follows. When the common bytes hold no digit, no number begins before the first
// difference, except one whose sign is the last common byte. Then:
// - when neither rest can begin a number at the difference (or ends there), both segments
//   before their numbers run at least up to the difference, so the plain order of the rests
//   is the order of the segments, which decides;
// - when only one of them can, its segment ends at the difference (or one byte before it, at
//   a sign), where the other's goes on: the one with the number comes first, unless the other
//   rest ends exactly where that number begins, so that the segments are equal and only one
//   text still holds a number, which puts it after.
// Single-byte texts only. When the order is not decided, `before` is where a search for the
// next number may start in both rests: no number begins in either before it.
bool OrderedBeforeNumbers(std::string_view a, std::string_view b, size_t common, int* order,
                          size_t* before) {
    size_t digit = 0;
    while (digit < common && !IsDigit(a[digit])) ++digit;
    *before = digit > 0 && (a[digit - 1] == '+' || a[digit - 1] == '-') ? digit - 1 : digit;
    if (digit < common) return false;
    auto mayBeginNumber = [common](std::string_view text) {
        if (common >= text.size()) return false;
        if (IsDigit(text[common])) return true;
        return (text[common] == '+' || text[common] == '-') && common + 1 < text.size() &&
               IsDigit(text[common + 1]);
    };
    const bool numberInA = mayBeginNumber(a);
    const bool numberInB = mayBeginNumber(b);
    if (numberInA && numberInB) return false;
    if (numberInA || numberInB) {
        const std::string_view with = numberInA ? a : b;
        const std::string_view without = numberInA ? b : a;
        // The number begins at the common sign before the difference, or at the difference.
        const bool atSign = common > 0 && (with[common - 1] == '+' || with[common - 1] == '-') &&
                            IsDigit(with[common]);
        const bool withFirst = !(without.size() == common && !atSign);
        *order = withFirst == numberInA ? -1 : 1;
        return true;
    }
    if (common == a.size() || common == b.size()) {
        *order = (a.size() > b.size()) - (a.size() < b.size());
    } else {
        *order =
            static_cast<unsigned char>(a[common]) < static_cast<unsigned char>(b[common]) ? -1 : 1;
    }
    return true;
}

// Whether the number found in one rest, from `start` to `end`, is also what a search of the
// other rest finds, the rests agreeing on their first `common` bytes. A search of the number
// pattern looks at no byte after the one that ends the number's digits, except, when that
// byte is a point and no fraction followed, the byte after the point. When the rests agree
// on all of these, the other search finds the same number, and the segments before the two
// numbers are the same text.
bool SameNumberInBoth(std::string_view rest, size_t common, size_t end, bool hasFraction) {
    if (end >= common) return false;
    return hasFraction || rest[end] != '.' || end + 1 < common;
}

// A number text taken apart: sign, integer digits without leading zeros, fraction digits.
struct DecimalParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool zero = true;
};

DecimalParts SplitDecimal(std::string_view text) {
    DecimalParts parts;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
    const size_t wholeStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    parts.whole = text.substr(wholeStart, i - wholeStart);
    if (i < text.size() && text[i] == '.') parts.fraction = text.substr(i + 1);
    while (!parts.whole.empty() && parts.whole.front() == '0') parts.whole.remove_prefix(1);
    parts.zero =
        parts.whole.empty() && parts.fraction.find_first_not_of('0') == parts.fraction.npos;
    return parts;
}

// The order of two number texts' nearest doubles, found from their digits when both are short:
// a decimal of at most 15 digits, leading zeros aside, between 1e-15 and 1e15, comes back from
// its nearest double unchanged, so two different ones have different doubles, in their own
// order. False when either text is longer.
bool CompareShortDecimals(std::string_view first, std::string_view second, int* order) {
    constexpr size_t kExactDigits = 15;
    const DecimalParts a = SplitDecimal(first);
    const DecimalParts b = SplitDecimal(second);
    if (a.whole.size() + a.fraction.size() > kExactDigits ||
        b.whole.size() + b.fraction.size() > kExactDigits)
        return false;
    // -0 and 0 are the same double.
    const int signA = a.zero ? 0 : a.negative ? -1 : 1;
    const int signB = b.zero ? 0 : b.negative ? -1 : 1;
    if (signA != signB || signA == 0) {
        *order = (signA > signB) - (signA < signB);
        return true;
    }
    int magnitude = (a.whole.size() > b.whole.size()) - (a.whole.size() < b.whole.size());
    if (magnitude == 0) magnitude = Sign(a.whole.compare(b.whole));
    const size_t digits =
        a.fraction.size() > b.fraction.size() ? a.fraction.size() : b.fraction.size();
    for (size_t k = 0; magnitude == 0 && k < digits; ++k) {
        const char x = k < a.fraction.size() ? a.fraction[k] : '0';
        const char y = k < b.fraction.size() ? b.fraction[k] : '0';
        magnitude = (x > y) - (x < y);
    }
    *order = signA * magnitude;
    return true;
}

int CompareNumbers(std::string_view first, bool firstHasFraction, std::string_view second,
                   bool secondHasFraction) {
    if (first == second) return 0;  // the same text has the same value on either path
    if (!firstHasFraction && !secondHasFraction) {
        const int64_t a = NumberTextToInteger(first);
        const int64_t b = NumberTextToInteger(second);
        return (a > b) - (a < b);
    }
    if (int order = 0; CompareShortDecimals(first, second, &order)) return order;
    const double a = NumberTextToDouble(first);
    const double b = NumberTextToDouble(second);
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;  // equal, or unordered: the texts after the numbers decide
}

}  // namespace

int CompareTextOrder(std::string_view first, std::string_view second, LeadByteTest isLeadByte) {
    // char_traits<char> compares as unsigned char, and a prefix is lower.
    if (isLeadByte == nullptr) return Sign(first.compare(second));
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        const int32_t a = NextCharacter(first, i, isLeadByte);
        const int32_t b = NextCharacter(second, j, isLeadByte);
        if (a != b) return a < b ? -1 : 1;
        if (a == kEndOfText) return 0;
    }
}

int64_t NumberTextToInteger(std::string_view numberText) {
    size_t i = 0;
    bool negative = false;
    if (i < numberText.size() && (numberText[i] == '+' || numberText[i] == '-')) {
        negative = numberText[i] == '-';
        ++i;
    }
    // Unsigned arithmetic: the wrap modulo 2^64 is the defined behaviour, not an overflow.
    uint64_t value = 0;
    for (; i < numberText.size() && numberText[i] >= '0' && numberText[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint64_t>(numberText[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int64_t>(value);  // modulo 2^64, as every conversion is since C++20
}

double NumberTextToDouble(std::string_view numberText) {
    // std::from_chars, not strtod: strtod reads the decimal point of the process locale, which
    // the window programs set from the environment (a comma in many of them), and it needs a
    // zero-terminated copy. from_chars is locale-independent, reads the text in place whatever
    // its length, and gives the nearest double, as strtod does in the "C" locale.
    size_t i = 0;
    bool negative = false;
    if (i < numberText.size() && (numberText[i] == '+' || numberText[i] == '-')) {
        negative = numberText[i] == '-';
        ++i;
    }
    const char* begin = numberText.data() + i;
    const char* end = numberText.data() + numberText.size();
    // from_chars would take a second sign, strtod converts nothing then.
    if (begin == end || *begin == '+' || *begin == '-') return 0.0;
    double value = 0.0;
    const std::from_chars_result read =
        std::from_chars(begin, end, value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone where strtod gives infinity (the integer part is
        // not zero, so the value is too large) or zero (the value is too small).
        bool large = false;
        for (const char* c = begin; c != read.ptr && *c != '.'; ++c) large = large || *c != '0';
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (read.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

int CompareNaturalWith(const Regex& numberPattern, std::string_view first, std::string_view second,
                       LeadByteTest isLeadByte) {
    // The searches' context and result are scratch storage kept per thread: they grow on the
    // first searches and are reused by all later ones, so a comparison allocates nothing.
    // Nothing in them carries over from one search to the next.
    thread_local MatchContext context;
    thread_local MatchResult match;
    size_t p1 = 0;
    size_t p2 = 0;
    for (;;) {
        const std::string_view rest1 = first.substr(p1);
        const std::string_view rest2 = second.substr(p2);
        const size_t common = CommonPrefix(rest1, rest2);
        size_t skip = 0;  // bytes of both rests in which no number begins
        if (int order = 0; isLeadByte == nullptr && numberPattern.Root() != nullptr &&
                           OrderedBeforeNumbers(rest1, rest2, common, &order, &skip))
            return order;
        const FoundNumber n1 = FindNumber(numberPattern, context, match, first, p1 + skip);
        if (n1.found && SameNumberInBoth(rest1, common, n1.end - p1, n1.hasFraction)) {
            // Equal segments, then equal numbers: go on after them.
            p2 += n1.end - p1;
            p1 = n1.end;
            continue;
        }
        const FoundNumber n2 = FindNumber(numberPattern, context, match, second, p2 + skip);
        // Segments are compared in place: the text order of a view is that of a copy, since
        // a lead byte at the end of a view counts as the end, as it would in a copy.
        const std::string_view segment1 = first.substr(p1, n1.found ? n1.start - p1 : first.npos);
        const std::string_view segment2 = second.substr(p2, n2.found ? n2.start - p2 : second.npos);
        const int order = CompareTextOrder(segment1, segment2, isLeadByte);
        if (order != 0) return order;
        if (!n1.found && !n2.found) return 0;
        // Once the text before it is equal, a text that still holds a number sorts after one
        // that has none.
        if (!n2.found) return 1;
        if (!n1.found) return -1;
        const int byValue =
            CompareNumbers(first.substr(n1.start, n1.end - n1.start), n1.hasFraction,
                           second.substr(n2.start, n2.end - n2.start), n2.hasFraction);
        if (byValue != 0) return byValue;
        // Each pass moves both positions past at least one digit, so the loop ends.
        p1 = n1.end;
        p2 = n2.end;
    }
}

int CompareNatural(std::string_view first, std::string_view second) {
    return NaturalComparison<StandaloneOwner>::CompareNatural(first, second);
}

int CompareNatural(std::string_view first, std::string_view second, LeadByteTest isLeadByte) {
    return NaturalComparison<StandaloneOwner>::CompareNatural(first, second, isLeadByte);
}

}  // namespace vexora
