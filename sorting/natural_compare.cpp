// The comparison loop, the text order and the two number conversions of natural_compare.h.
#include "sorting/natural_compare.h"

#include <array>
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

// One number found by the pattern, as offsets into the whole text. It has a fraction (the
// pattern's group 1) when it holds a point.
struct FoundNumber {
    bool found = false;
    size_t start = 0;
    size_t end = 0;
};

// The unanchored search of FindNumber: on a match, spans[0] and spans[1] are where the number
// lies in the subject. The context and result are scratch storage kept per thread: they grow on
// the first searches and are reused by all later ones, so a search allocates nothing. Nothing
// in them carries over from one search to the next.
[[gnu::noinline]] bool SearchWithContext(const Regex& pattern, const char* subject, int32_t length,
                                         int32_t* spans) {
    struct Scratch {
        MatchContext context;
        MatchResult match;
    };
    thread_local Scratch scratch;
    MatchResult& match = scratch.match;
    if (!pattern.MatchInto(subject, length, 0, scratch.context, match)) return false;
    spans[0] = match.ValueAt(2, -1);
    spans[1] = match.ValueAt(3, -1);
    return true;
}

// Searches `text` from `from`, giving the engine the next `span` bytes as its own subject: the
// pattern has no anchors and no look-behind, so over the whole rest this finds the same leftmost
// number as a search of the whole text from `from`, and offsets stay within the engine's 32-bit
// range for the part it looks at (a text longer than 2 GiB past `from` is searched in its first
// 2 GiB). Where a number begins at `from`, the search's leftmost match begins there, so
// `anchored` asks the engine for the match at `from` only: that match, found without trying
// later starts, and read over the number's bytes and at most two after it. That match is the
// engine's cheapest attempt, MatchAtSpans without a context, asked for the match's span only:
// the number pattern is walked in one pass, with no context to prepare at every number.
// Inlined into the comparison loop, so that the number comes back in registers.
[[gnu::always_inline]] inline FoundNumber FindNumber(const Regex& pattern, std::string_view text,
                                                     size_t from, size_t span, bool anchored,
                                                     NaturalCompareWork* work) {
    if (work != nullptr) ++work->searches;
    if (span == 0) return {};  // the pattern cannot match an empty text
    const auto limit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    const auto length = static_cast<int32_t>(span < limit ? span : limit);
    const char* subject = text.data() + from;
    // Where the number lies: the whole match, which is all the comparison reads.
    int32_t spans[2] = {0, 0};
    const bool found = anchored ? pattern.MatchAtSpans(subject, length, 0, spans, 2)
                                : SearchWithContext(pattern, subject, length, spans);
    if (!found) return {};
    const int32_t start = spans[0];
    const int32_t end = spans[1];
    // A number always has a digit; refusing anything else keeps the loop finite and in bounds
    // whatever a search reports.
    if (start < 0 || end <= start || end > length) return {};
    return {true, from + static_cast<size_t>(start), from + static_cast<size_t>(end)};
}

// The bytes of `text` from `from` up to `to`, both within it: positions the loop keeps in range,
// taken without substr's range check.
std::string_view Bytes(std::string_view text, size_t from, size_t to) {
    return {text.data() + from, to - from};
}

bool IsSign(char c) {
    return (c == '+') | (c == '-');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a number text's digits begin: after its sign, if it has one; `negative` tells whether
// that sign is a minus.
size_t AfterSign(std::string_view numberText, bool& negative) {
    const bool signed_ = !numberText.empty() && IsSign(numberText[0]);
    negative = signed_ && numberText[0] == '-';
    return signed_ ? 1 : 0;
}

// The bytes of a word read from `at`, the first in its lowest bits (the machine's order where
// CommonPrefix reads words).
template <typename Word>
uint64_t WordAt(const char* at) {
    Word word = 0;
    std::memcpy(&word, at, sizeof(Word));
    return word;
}

// How many bytes two texts agree on, given that their first `from` bytes agree and that both
// hold at least `shorter` bytes, of which at most a word's lie past `from`: read from the word
// that ends at `shorter`, whose bytes before `from` are shifted out, so that the lowest
// differing bit left lies in the first differing byte.
template <typename Word>
size_t AgreeInLastWord(std::string_view a, std::string_view b, size_t from, size_t shorter) {
    constexpr size_t kSize = sizeof(Word);
    const uint64_t difference =
        (WordAt<Word>(a.data() + shorter - kSize) ^ WordAt<Word>(b.data() + shorter - kSize)) >>
        (8 * (from + kSize - shorter));
    return difference != 0 ? from + static_cast<size_t>(std::countr_zero(difference)) / 8 : shorter;
}

// How many bytes the two texts agree on from their starts; a word at a time where the machine's
// byte order lets the lowest differing byte be found from the lowest set bit. The bytes past
// the last whole word are compared in the last word of the shorter length, overlapping the
// words before it, so that a short text takes no loop whose length depends on where the texts
// differ.
[[gnu::always_inline]] inline size_t CommonPrefix(std::string_view a, std::string_view b) {
    const size_t shorter = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (shorter >= 8) {
            for (; i + 8 <= shorter; i += 8) {
                const uint64_t difference =
                    WordAt<uint64_t>(a.data() + i) ^ WordAt<uint64_t>(b.data() + i);
                if (difference != 0)
                    return i + static_cast<size_t>(std::countr_zero(difference)) / 8;
            }
            return i == shorter ? i : AgreeInLastWord<uint64_t>(a, b, i, shorter);
        }
        if (shorter >= 4) {
            const uint64_t difference = WordAt<uint32_t>(a.data()) ^ WordAt<uint32_t>(b.data());
            if (difference != 0) return static_cast<size_t>(std::countr_zero(difference)) / 8;
            return AgreeInLastWord<uint32_t>(a, b, 4, shorter);
        }
    }
    while (i < shorter && a[i] == b[i]) ++i;
    return i;
}

// Whether the number found in one rest, from `start` to `end`, is also what a search of the
// other rest finds, the rests agreeing on their first `common` bytes. A search of the number
// pattern looks at no byte after the one that ends the number's digits, except, when that
// byte is a point and no fraction followed, the byte after the point, where it only asks
// whether a digit stands there. When the rests agree on all of these, or the point is their
// last common byte and neither rest has a digit after it, the other search finds the same
// number, and the segments before the two numbers are the same text.
[[gnu::always_inline]] inline bool SameNumberInBoth(std::string_view rest1, std::string_view rest2,
                                                    size_t common, size_t start, size_t end) {
    if (end >= common) return false;
    if (rest1[end] != '.' || end + 1 < common) return true;
    const std::string_view number = Bytes(rest1, start, end);
    if (number.find('.') != std::string_view::npos) return true;  // a fraction followed
    auto digitAfterPoint = [common](std::string_view rest) {
        return common < rest.size() && IsDigit(rest[common]);
    };
    return !digitAfterPoint(rest1) && !digitAfterPoint(rest2);
}

// A number text read once: its sign, the value of its integer digits as NumberTextToInteger
// builds it (modulo 2^64), and where those digits lie; a fraction's digits follow the point at
// `wholeEnd`, when it has one.
struct NumberParts {
    bool negative = false;
    bool fraction = false;
    size_t wholeBegin = 0;
    size_t wholeEnd = 0;
    uint64_t magnitude = 0;
};

NumberParts ReadNumber(std::string_view numberText) {
    NumberParts parts;
    size_t i = AfterSign(numberText, parts.negative);
    parts.wholeBegin = i;
    // Unsigned arithmetic: the wrap modulo 2^64 is the defined behaviour, not an overflow.
    uint64_t value = 0;
    for (; i < numberText.size() && IsDigit(numberText[i]); ++i) {
        value = value * 10u + static_cast<uint64_t>(numberText[i] - '0');
    }
    parts.wholeEnd = i;
    parts.magnitude = value;
    parts.fraction = i < numberText.size() && numberText[i] == '.';
    return parts;
}

// The integer a number text stands for when it has no fraction: the magnitude, negated for a
// minus sign, read as a signed 64-bit value (modulo 2^64, as every conversion is since C++20).
int64_t IntegerValue(const NumberParts& parts) {
    return static_cast<int64_t>(parts.negative ? 0u - parts.magnitude : parts.magnitude);
}

// The fraction digits of a number text that has them, else none.
std::string_view FractionDigits(std::string_view numberText, const NumberParts& parts) {
    if (!parts.fraction) return {};
    return Bytes(numberText, parts.wholeEnd + 1, numberText.size());
}

bool AllZeros(std::string_view digits) {
    for (const char c : digits) {
        if (c != '0') return false;
    }
    return true;
}

// The order of two number texts' nearest doubles, found from their digits when both are short:
// a decimal of at most 15 digits, leading zeros aside, between 1e-15 and 1e15, comes back from
// its nearest double unchanged, so two different ones have different doubles, in their own
// order. False when either text is longer (or has more than 19 integer digits with its leading
// zeros, past which the magnitude may have wrapped).
[[gnu::always_inline]] inline bool CompareShortDecimals(std::string_view first,
                                                        const NumberParts& a,
                                                        std::string_view second,
                                                        const NumberParts& b, int* order) {
    constexpr size_t kExactDigits = 15;
    constexpr size_t kUnwrappedDigits = 19;  // 10^19 - 1 < 2^64
    constexpr std::array<uint64_t, kExactDigits + 1> kPowers = [] {
        std::array<uint64_t, kExactDigits + 1> powers{};
        uint64_t power = 1;
        for (uint64_t& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    const std::string_view fractionA = FractionDigits(first, a);
    const std::string_view fractionB = FractionDigits(second, b);
    // At most 15 digits: the integer digits' value has fewer than 15 - fraction digits.
    auto isShort = [&](const NumberParts& parts, std::string_view fraction) {
        return parts.wholeEnd - parts.wholeBegin <= kUnwrappedDigits &&
               fraction.size() <= kExactDigits &&
               parts.magnitude < kPowers[kExactDigits - fraction.size()];
    };
    if (!isShort(a, fractionA) || !isShort(b, fractionB)) return false;
    if (a.negative != b.negative) {
        // -0 and 0 are the same double; otherwise the negative one is lower.
        const bool bothZero =
            a.magnitude == 0 && b.magnitude == 0 && AllZeros(fractionA) && AllZeros(fractionB);
        *order = bothZero ? 0 : a.negative ? -1 : 1;
        return true;
    }
    int magnitude = (a.magnitude > b.magnitude) - (a.magnitude < b.magnitude);
    const size_t digits = fractionA.size() > fractionB.size() ? fractionA.size() : fractionB.size();
    for (size_t k = 0; magnitude == 0 && k < digits; ++k) {
        const char x = k < fractionA.size() ? fractionA[k] : '0';
        const char y = k < fractionB.size() ? fractionB[k] : '0';
        magnitude = (x > y) - (x < y);
    }
    *order = a.negative ? -magnitude : magnitude;
    return true;
}

// The order of two number texts of the same length that agree on their first `same` bytes and
// differ at the next, found from that byte, when neither has a fraction and a sign, if any, is
// one they share: equally long runs of at most 18 digits, leading zeros included, are in the
// order of their values (which no wrap reaches) where they first differ, reversed under a
// minus. False where that does not apply; the values then decide.
[[gnu::always_inline]] inline bool CompareAlignedIntegers(std::string_view first,
                                                          std::string_view second, size_t same,
                                                          int* order) {
    constexpr size_t kMostBytes = 18;  // at most 18 digits: 10^18 - 1 < 2^63
    const size_t n = first.size();
    if (second.size() != n || n > kMostBytes || same >= n) return false;
    if (same == 0 && (IsSign(first[0]) || IsSign(second[0]))) return false;
    // Without a branch per byte: both tests are taken at every byte.
    unsigned points = 0;
    for (size_t k = 0; k < n; ++k)
        points |= static_cast<unsigned>(first[k] == '.') | static_cast<unsigned>(second[k] == '.');
    if (points != 0) return false;
    const int byDigit = first[same] < second[same] ? -1 : 1;
    *order = first[0] == '-' ? -byDigit : byDigit;
    return true;
}

[[gnu::always_inline]] inline int CompareNumbers(std::string_view first, std::string_view second) {
    const NumberParts a = ReadNumber(first);
    const NumberParts b = ReadNumber(second);
    if (!a.fraction && !b.fraction) {
        const int64_t x = IntegerValue(a);
        const int64_t y = IntegerValue(b);
        return (x > y) - (x < y);
    }
    if (int order = 0; CompareShortDecimals(first, a, second, b, &order)) return order;
    if (first == second) return 0;  // the same text has the same double
    const double x = NumberTextToDouble(first);
    const double y = NumberTextToDouble(second);
    if (x < y) return -1;
    if (x > y) return 1;
    return 0;  // equal, or unordered: the texts after the numbers decide
}

// The bytes a number can hold: digits, signs and the point; a table, since the runs of them
// are read once per number searched for.
constexpr std::array<bool, 256> kNumberBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("0123456789+-."))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool MayBelongToNumber(char c) {
    return kNumberBytes[static_cast<unsigned char>(c)];
}

// Where the run of bytes that a number can hold, from `from` on, ends.
size_t EndOfNumberBytes(std::string_view text, size_t from) {
    while (from < text.size() && MayBelongToNumber(text[from])) ++from;
    return from;
}

// Whether a number begins at `at`: a digit, or a sign that a digit follows.
bool BeginsNumber(std::string_view text, size_t at) {
    if (at >= text.size()) return false;
    return IsDigit(text[at]) || (IsSign(text[at]) && at + 1 < text.size() && IsDigit(text[at + 1]));
}

// Where the passes over the first `common` bytes of two rests, which agree on them, may be taken
// up again: the last place before the end of these bytes where one pass ends and the next
// begins in both rests for a reason that the bytes alone give, or 0. Such a place is
//  - one past a byte that no number can hold (neither digit, sign nor point): every number
//    before it ends before it, and the search for the number after it looks at no byte before
//    it, so the pass that reaches it finds its number after it, and its segments begin with the
//    same bytes before that byte, which do not change their byte order;
//  - a sign after a digit: every digit is in a number that a pass finds, and a number has its
//    sign only first, so the number that holds the digit ends at the sign (its search reads no
//    byte after the sign) and the next pass begins there.
// The passes up to that place find the same numbers in both rests (the bytes they depend on are
// common), all equal. So in single-byte order the comparison from there is the comparison from
// the starts, and every common byte after it may belong to a number.
size_t ResumePoint(std::string_view text, size_t common) {
    size_t at = common;
    while (at > 0 && MayBelongToNumber(text[at - 1])) {
        if (IsSign(text[at - 1]) && at >= 2 && IsDigit(text[at - 2])) return at - 1;
        --at;
    }
    return at;
}

// What looking at the first difference of two rests gave: the order, or where the search for
// the next number begins in both rests.
struct LocalStep {
    bool decided = false;
    int order = 0;       // when decided: the result
    size_t before = 0;   // when not: a number begins here in both rests, and none before it
    size_t scanned = 0;  // bytes read
};

// The pass over two rests that agree on their first `common` bytes and differ after them
// (single-byte order; every common byte may belong to a number, see ResumePoint), decided from
// the segment bytes where they settle it as the searches would. A number begins at a digit, or
// at a sign that a digit follows.
// - When a number begins inside the common bytes, it begins there in both rests, after the
//   same segment, and none begins before it: the search finds it (and then the number in the
//   other rest, where they differ).
// - Otherwise no number begins before the difference, except one at a common last sign where a
//   digit follows it. Where neither rest has a number there, both segments reach the difference
//   (or end there): the byte there decides. Where one has it, its segment ends first and is a
//   prefix of the other, which comes later, unless the other rest ends where the number begins:
//   then the segments are equal, and only one rest holds a number, which puts it after. Where
//   both have one at the same place, the search finds both; at different places (a sign at the
//   difference in one, a digit after the last common sign in the other) the earlier number ends
//   the shorter segment.
[[gnu::always_inline]] inline LocalStep AtFirstDifference(std::string_view a, std::string_view b,
                                                          size_t common) {
    LocalStep step;
    const std::string_view shared = Bytes(a, 0, common);
    size_t at = 0;
    while (at < common && !BeginsNumber(shared, at)) ++at;
    if (at < common) {
        step.before = at;
        step.scanned = at + 2;
        return step;
    }
    constexpr size_t kNone = std::string_view::npos;
    auto numberStart = [common](std::string_view text) {
        if (common > 0 && IsSign(text[common - 1]) && common < text.size() && IsDigit(text[common]))
            return common - 1;
        return BeginsNumber(text, common) ? common : kNone;
    };
    const size_t start1 = numberStart(a);
    const size_t start2 = numberStart(b);
    step.scanned = common + 2;
    if (start1 == start2 && start1 != kNone) {
        step.before = start1;
        return step;
    }
    step.decided = true;
    if (start1 == kNone && start2 == kNone) {
        const int byte1 = common < a.size() ? static_cast<unsigned char>(a[common]) : -1;
        const int byte2 = common < b.size() ? static_cast<unsigned char>(b[common]) : -1;
        step.order = byte1 < byte2 ? -1 : 1;
    } else if (start1 != kNone && start2 != kNone) {
        step.order = start1 < start2 ? -1 : 1;
    } else {
        const size_t start = start1 != kNone ? start1 : start2;
        const std::string_view without = start1 != kNone ? b : a;
        const bool withFirst = !(start == common && without.size() == common);
        step.order = withFirst == (start1 != kNone) ? -1 : 1;
    }
    return step;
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
    return IntegerValue(ReadNumber(numberText));
}

double NumberTextToDouble(std::string_view numberText) {
    // std::from_chars, not strtod: strtod reads the decimal point of the process locale, which
    // the window programs set from the environment (a comma in many of them), and it needs a
    // zero-terminated copy. from_chars is locale-independent, reads the text in place whatever
    // its length, and gives the nearest double, as strtod does in the "C" locale.
    bool negative = false;
    const char* begin = numberText.data() + AfterSign(numberText, negative);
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

size_t NumberSpan(std::string_view text, size_t from) {
    return from < text.size() ? EndOfNumberBytes(text, from) - from : 0;
}

namespace {

// The comparison of CompareNaturalWith, inlined where it is called: a caller that passes no
// lead-byte test and no counts gets a loop without them. The helpers of a pass are marked to be
// inlined too: where a build also holds the loop with counts, the compiler would otherwise
// keep one copy of each for both loops and call it, which cost the sort about an eighth more
// instructions.
[[gnu::always_inline]] inline int CompareLoop(const Regex& numberPattern, std::string_view first,
                                              std::string_view second, LeadByteTest isLeadByte,
                                              NaturalCompareWork* work) {
    // The shortcuts read single-byte order and the number pattern's own rule; without a tree
    // no search finds a number, so they stay off.
    const bool shortcuts = isLeadByte == nullptr && !numberPattern.Empty();
    size_t p1 = 0;
    size_t p2 = 0;
    // How many bytes the rests from p1 and p2 agree on, once measured. Passes that move both
    // positions alike keep it up to date, so that the common bytes are read once, not once per
    // number in them.
    size_t common = 0;
    bool measured = false;
    // Each search is given the whole rest from where it begins. With the shortcuts a number
    // begins there in both rests, and the search is anchored: the engine reads that number and
    // at most the two bytes after it, so the bytes of a text full of numbers are each read a
    // bounded number of times.
    for (;;) {
        std::string_view rest1 = Bytes(first, p1, first.size());
        std::string_view rest2 = Bytes(second, p2, second.size());
        if (!measured) {
            common = CommonPrefix(rest1, rest2);
            measured = true;
            if (work != nullptr) work->bytesScanned += static_cast<int64_t>(common + 1);
            if (shortcuts) {
                if (common == rest1.size() && common == rest2.size()) return 0;  // equal rests
                const size_t resume = ResumePoint(rest1, common);
                if (work != nullptr) work->bytesScanned += static_cast<int64_t>(common - resume);
                p1 += resume;
                p2 += resume;
                common -= resume;
                rest1.remove_prefix(resume);
                rest2.remove_prefix(resume);
            }
        }
        size_t skip = 0;  // bytes of both rests in which no number begins
        if (shortcuts) {
            const LocalStep step = AtFirstDifference(rest1, rest2, common);
            if (work != nullptr) work->bytesScanned += static_cast<int64_t>(step.scanned);
            if (step.decided) return step.order;
            skip = step.before;
        }
        const FoundNumber n1 =
            FindNumber(numberPattern, first, p1 + skip, rest1.size() - skip, shortcuts, work);
        if (n1.found && SameNumberInBoth(rest1, rest2, common, n1.start - p1, n1.end - p1)) {
            // Equal segments, then equal numbers: go on after them.
            const size_t taken = n1.end - p1;
            p1 += taken;
            p2 += taken;
            common -= taken;
            continue;
        }
        const FoundNumber n2 =
            FindNumber(numberPattern, second, p2 + skip, rest2.size() - skip, shortcuts, work);
        // Segments are compared in place: the text order of a view is that of a copy, since
        // a lead byte at the end of a view counts as the end, as it would in a copy.
        const std::string_view segment1 = Bytes(first, p1, n1.found ? n1.start : first.size());
        const std::string_view segment2 = Bytes(second, p2, n2.found ? n2.start : second.size());
        // With the shortcuts, both numbers begin at `skip`, within the common bytes or at the
        // difference: then the segments are the same bytes.
        const bool sameSegments = shortcuts && n1.found && n2.found && n1.start == p1 + skip &&
                                  n2.start == p2 + skip && skip <= common;
        const int order = sameSegments ? 0 : CompareTextOrder(segment1, segment2, isLeadByte);
        if (order != 0) return order;
        if (!n1.found && !n2.found) return 0;
        // Once the text before it is equal, a text that still holds a number sorts after one
        // that has none.
        if (!n2.found) return 1;
        if (!n1.found) return -1;
        const std::string_view number1 = Bytes(first, n1.start, n1.end);
        const std::string_view number2 = Bytes(second, n2.start, n2.end);
        // Where both numbers begin at `skip`, the first `common` bytes, which the rests share,
        // hold their first common - skip bytes.
        if (int aligned = 0;
            sameSegments && CompareAlignedIntegers(number1, number2, common - skip, &aligned))
            return aligned;
        const int byValue = CompareNumbers(number1, number2);
        if (byValue != 0) return byValue;
        // Each pass moves both positions past at least one digit, so the loop ends.
        p1 = n1.end;
        p2 = n2.end;
        measured = false;
    }
}

}  // namespace

int CompareNaturalWith(const Regex& numberPattern, std::string_view first, std::string_view second,
                       LeadByteTest isLeadByte, NaturalCompareWork* work) {
    if (isLeadByte == nullptr && work == nullptr)
        return CompareLoop(numberPattern, first, second, nullptr, nullptr);
    return CompareLoop(numberPattern, first, second, isLeadByte, work);
}

int CompareNatural(std::string_view first, std::string_view second) {
    return CompareLoop(NaturalComparison<StandaloneOwner>::NumberPattern(), first, second, nullptr,
                       nullptr);
}

int CompareNatural(std::string_view first, std::string_view second, LeadByteTest isLeadByte) {
    return NaturalComparison<StandaloneOwner>::CompareNatural(first, second, isLeadByte);
}

}  // namespace vexora
