// The natural-order comparison: tables of {first, second, result} rows in labelled sections, the
// double-byte text order with a made-up set of lead bytes, the per-owner number patterns, and
// properties over many generated short texts.
#include "sorting/natural_compare.h"
#include "regex/search/compiled_regex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vexora {
namespace {

struct CompareCase {
    std::string first;
    std::string second;
    int expected;
};

// Shows bytes outside printable ASCII as \xHH so that a failing row can be read.
std::string Printable(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out + "\"";
}

std::string Row(const CompareCase& c) {
    return Printable(c.first) + " vs " + Printable(c.second);
}

// Every row is also checked with the arguments exchanged, which must negate the result.
void RunTable(const std::vector<CompareCase>& cases, LeadByteTest isLeadByte = nullptr) {
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(Row(c));
        EXPECT_EQ(CompareNatural(c.first, c.second, isLeadByte), c.expected);
        EXPECT_EQ(CompareNatural(c.second, c.first, isLeadByte), -c.expected);
    }
}

TEST(NaturalCompareTest, NumbersAndSegments) {
    RunTable({
        // Numbers compare by value, wherever they stand.
        {"COM2", "COM10", -1},
        {"COM10", "COM2", 1},
        {"file 007", "file 7", 0},
        {"a01", "a1", 0},
        {"+5", "5", 0},
        {"-3", "2", -1},
        {"a+5", "a5", 0},
        // The texts after equal numbers decide.
        {"v10a", "v10b", -1},
        {"3 apples", "3 apples and 2 pears", -1},
        {"1.2.3", "1.2.4", -1},
        // A text that still holds a number sorts after one that has none.
        {"a", "a5", -1},
        {"a5", "a", 1},
        {"", "", 0},
        {"", "0", -1},
        // The segments before the numbers decide first.
        {"b", "a5", 1},
        {"a 5", "a5", 1},
        {"x.5", "x0.5", 1},  // "x." against "x": the point is no part of a number without a digit
        {"+-5", "-5", 1},    // the plus has no digit after it: segment "+" against ""
        {"5.", "5", 1},      // the point starts the next segment
        // Segments compare bytes: no case folding, and bytes from 0x80 up are higher than ASCII.
        {"abc", "ABC", 1},
        {"\xC3\xA9t\xC3\xA9", "zoo", 1},
        {"COM", "COM", 0},
    });
}

TEST(NaturalCompareTest, FractionsCompareAsDoubles) {
    RunTable({
        {"1.0", "1", 0},
        {"x1.5", "x1.25", 1},
        {"1.2.3", "1.10.3", 1},  // 1.2 against 1.10
        {"1.5", "1.50", 0},
        {"-1.5", "-1.25", -1},
        {"2", "10.5", -1},
        {"0.1", "0.10000000000000001", 0},  // both are the double nearest to 0.1
        {"+2.5", "2.5", 0},
        {"-0.0", "0", 0},
        {"-0.000", "0.0", 0},
        {"-0.001", "0", -1},
        {"-0.5", "-0.25", -1},
        // Past 15 digits (leading zeros aside), and past 19 integer digits with them, the
        // doubles decide: these have the same nearest double, or different ones.
        {"0000000000000000000001.5", "1.5", 0},
        {"123456789012345.5", "123456789012345.25", 1},
        {"1234567890123456.3", "1234567890123456.2", 0},
    });
}

// A hyphen before a digit is a minus sign, as the header tells users.
TEST(NaturalCompareTest, HyphenBeforeADigitIsAMinusSign) {
    RunTable({
        {"2007-4-9", "2007-4-10", 1},  // -9 is higher than -10
        {"2007-4-11", "2007-4-1", -1},
        {"file-10", "file-9", -1},
        {"2021-02-01", "2021-01-15", -1},  // month -2 is lower than -1
        {"a-b", "a-c", -1},                // no digit after it: a plain hyphen
    });
}

// Without a fraction the digits build a 64-bit value that wraps modulo 2^64.
TEST(NaturalCompareTest, IntegersWrapModulo2To64) {
    RunTable({
        {"9223372036854775807", "9223372036854775806", 1},  // the largest value, no wrap yet
        {"9223372036854775808", "-5", -1},                  // 2^63 reads as -2^63
        {"12345678901234567890", "1", -1},  // 20 digits: 12345678901234567890 - 2^64 < 0
        {"18446744073709551615", "0", -1},  // 2^64 - 1 reads as -1
        {"18446744073709551617", "2", -1},  // 2^64 + 1 reads as 1
        {"18446744073709551618", "2", 0},   // 2^64 + 2 reads as 2
        {"-9223372036854775808", "9223372036854775808", 0},  // both -2^63
        {"-18446744073709551617", "-1", 0},                  // -(2^64 + 1) reads as -1
        // Equally long numbers that first differ in a digit: below 19 digits the digit there
        // decides (reversed under a minus); at 19 the wrap may turn the order round.
        {"file0123.txt", "file0124.txt", -1},
        {"a-0124", "a-0123", -1},
        {"x-123456789012345678", "x-123456789012345679", 1},
        {"x123456789012345679", "x123456789012345678", 1},
        {"x9300000000000000000", "x9100000000000000000", -1},  // 9.3e18 reads as negative
        {"+12", "-12", 1},
        // With a point they compare as doubles, however alike their digits.
        {"12.5", "13.5", -1},
        {"12.5", "12.6", -1},
        // With a fraction on either side both compare as doubles, and nothing wraps.
        {"18446744073709551617.0", "2", 1},
        {"12345678901234567890", "1.5", 1},
    });
}

TEST(NaturalCompareTest, NumbersBeyondTheDoubleRange) {
    const std::string huge = "1" + std::string(400, '0') + ".5";  // strtod gives infinity
    const std::string larger = "9" + std::string(450, '0') + ".5";
    const std::string tiny = "0." + std::string(400, '0') + "1";  // strtod gives 0
    RunTable({
        {huge, larger, 0},  // both infinite
        {huge + "b", larger + "a", 1},
        {"-" + huge, "1", -1},
        {tiny, "0", 0},
        {tiny, "0.5", -1},
    });
}

// Lead bytes of a made-up double-byte code page: 0x81 to 0x83.
bool MadeUpLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0x83;
}

struct TextOrderCase {
    std::string first;
    std::string second;
    int singleByte;  // plain unsigned byte order
    int doubleByte;  // with MadeUpLeadByte
};

TEST(NaturalCompareTest, DoubleByteTextOrder) {
    // A byte escape that a letter or digit follows has to end its literal.
    // clang-format off
    const std::vector<TextOrderCase> cases = {
        {"Ab", "AB", 1, 1},
        {"\x81\x41", "\x81\x41", 0, 0},
        {"\x81\x41" "b", "\x81\x41" "c", -1, -1},
        {"\x82\x30", "\x81\xFF", 1, 1},
        // A double-byte character is worth lead x 256 + trail: 0x8141 is higher than 0xA0.
        {"\x81\x41", "\xA0", -1, 1},
        // A lead byte in the last position counts as the end of the text.
        {"a\x81", "a", 1, 0},
        {"", "\x81", -1, 0},
        {"a\x81", "ab", 1, -1},
        // 0x82 is the trail of 0x81 here, though it is also a lead byte; only the final 0x83
        // has no trail.
        {"x\x81\x82", "x\x81\x82\x83", -1, 0},
    };
    // clang-format on
    for (const TextOrderCase& c : cases) {
        SCOPED_TRACE(Printable(c.first) + " vs " + Printable(c.second));
        EXPECT_EQ(CompareTextOrder(c.first, c.second), c.singleByte);
        EXPECT_EQ(CompareTextOrder(c.second, c.first), -c.singleByte);
        EXPECT_EQ(CompareTextOrder(c.first, c.second, MadeUpLeadByte), c.doubleByte);
        EXPECT_EQ(CompareTextOrder(c.second, c.first, MadeUpLeadByte), -c.doubleByte);
    }
}

TEST(NaturalCompareTest, DoubleByteRuleInTheComparison) {
    // A byte escape that a letter or digit follows has to end its literal.
    // clang-format off
    RunTable({
        {"COM2", "COM10", -1},
        {"\x81\x41" "7", "\xA0" "7", 1},
        // The segment before the number ends with a lead byte, which counts as its end.
        {"a\x81" "5", "a5", 0},
        {"a\x81" "5b", "a5c", -1},
        // The engine finds numbers byte by byte, so a digit after a lead byte is a number, and
        // the lead byte before it ends an empty segment.
        {"\x81" "5x", "5y", -1},
    }, MadeUpLeadByte);
    // The same texts in single-byte order.
    RunTable({
        {"\x81\x41" "7", "\xA0" "7", -1},
        {"a\x81" "5", "a5", 1},
        {"\x81" "5x", "5y", 1},
    });
    // clang-format on
}

struct FirstList {};
struct SecondList {};

TEST(NaturalCompareTest, EachOwnerHasItsOwnNumberPattern) {
    const Regex& first = NaturalComparison<FirstList>::NumberPattern();
    const Regex& second = NaturalComparison<SecondList>::NumberPattern();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&first, &NaturalComparison<FirstList>::NumberPattern());
    EXPECT_EQ(first.GroupCount(), 1);
    EXPECT_EQ(second.GroupCount(), 1);
    EXPECT_EQ(NaturalComparison<FirstList>::CompareNatural("COM2", "COM10"), -1);
    EXPECT_EQ(NaturalComparison<SecondList>::CompareNatural("2007-4-9", "2007-4-10"), 1);
    const std::string leadBeforeNumber = std::string("a\x81") + "5";
    EXPECT_EQ(NaturalComparison<SecondList>::CompareNatural(leadBeforeNumber, "a5", MadeUpLeadByte),
              0);
}

// Without a compiled tree every search finds nothing, which leaves the text order of the two
// whole texts.
TEST(NaturalCompareTest, EmptyPatternGivesTheWholeTextOrder) {
    const Regex empty;
    EXPECT_EQ(CompareNaturalWith(empty, "COM10", "COM2"), -1);
    EXPECT_EQ(CompareNaturalWith(empty, "a01", "a1"), -1);
    EXPECT_EQ(CompareNaturalWith(empty, "", "0"), -1);
    EXPECT_EQ(CompareNaturalWith(empty, "5", "5"), 0);
}

// Texts from a small alphabet where every kind of byte meets every other: letters, digits,
// signs, points, blanks and one byte from 0x80 up.
std::vector<std::string> GeneratedTexts(uint32_t seed, int count, const std::string& alphabet) {
    std::mt19937 random(seed);
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k) {
        std::string text;
        const auto length = static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    return texts;
}

bool HighLeadByte(unsigned char byte) {
    return byte >= 0xC3;
}

TEST(NaturalCompareTest, PropertiesOverGeneratedTexts) {
    const std::vector<std::string> texts = GeneratedTexts(20240611, 4000, "aZ019+-. \xC3");
    for (const LeadByteTest isLeadByte : {LeadByteTest{nullptr}, LeadByteTest{HighLeadByte}}) {
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string& a = texts[i];
            const std::string copy = a;
            ASSERT_EQ(CompareNatural(a, copy, isLeadByte), 0) << Printable(a);
            for (size_t j = i % 7; j < texts.size(); j += 97) {
                const std::string& b = texts[j];
                const int ab = CompareNatural(a, b, isLeadByte);
                ASSERT_TRUE(ab == -1 || ab == 0 || ab == 1) << Printable(a) << " " << Printable(b);
                ASSERT_EQ(CompareNatural(b, a, isLeadByte), -ab)
                    << Printable(a) << " " << Printable(b);
            }
        }
    }
}

// The comparison as its rule reads, pass by pass: find the next number in both texts with the
// engine (shortcuts off), compare the text before them, then the numbers, and go on after
// them. The comparison may take shortcuts; it must give what this gives.
int ComparePassByPass(const std::string& first, const std::string& second) {
    struct PlainNumberPattern {
        Regex pattern;
        PlainNumberPattern() {
            pattern.SetShortcuts(false);
            pattern.Compile(kNumberPatternText,
                            static_cast<int32_t>(std::strlen(kNumberPatternText)), 0);
        }
    };
    static const PlainNumberPattern plain;
    const Regex& number = plain.pattern;
    int32_t p1 = 0;
    int32_t p2 = 0;
    for (;;) {
        const MatchResult n1 = number.Match(first.c_str(), static_cast<int32_t>(first.size()), p1);
        const MatchResult n2 =
            number.Match(second.c_str(), static_cast<int32_t>(second.size()), p2);
        const bool found1 = n1.ValueAt(0, 0) != 0;
        const bool found2 = n2.ValueAt(0, 0) != 0;
        const std::string segment1 = first.substr(p1, found1 ? n1[2] - p1 : std::string::npos);
        const std::string segment2 = second.substr(p2, found2 ? n2[2] - p2 : std::string::npos);
        if (const int order = CompareTextOrder(segment1, segment2); order != 0) return order;
        if (!found1 || !found2) return found1 - found2;
        const std::string text1 = first.substr(n1[2], n1[3] - n1[2]);
        const std::string text2 = second.substr(n2[2], n2[3] - n2[2]);
        if (n1.ValueAt(4, -1) < 0 && n2.ValueAt(4, -1) < 0) {
            const int64_t a = NumberTextToInteger(text1);
            const int64_t b = NumberTextToInteger(text2);
            if (a != b) return a < b ? -1 : 1;
        } else {
            const double a = NumberTextToDouble(text1);
            const double b = NumberTextToDouble(text2);
            if (a < b) return -1;
            if (a > b) return 1;
        }
        p1 = n1[3];
        p2 = n2[3];
    }
}

// Texts that share long beginnings, with numbers, signs and points in them, where the
// comparison's shortcuts (the order decided before any number, a number that both texts hold
// alike) come into play.
TEST(NaturalCompareTest, AgreesWithThePassByPassRule) {
    std::vector<std::string> texts = GeneratedTexts(1222, 400, "a0+-.Z9 ");
    for (size_t k = 0; k < 200; ++k) texts.push_back("x-" + texts[k]);
    for (size_t k = 0; k < 200; ++k) texts.push_back("12.5" + texts[k + 200]);
    for (size_t k = 0; k < 200; ++k) texts.push_back("7." + texts[k + 100]);
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            ASSERT_EQ(CompareNatural(a, b), ComparePassByPass(a, b))
                << Printable(a) << " " << Printable(b);
        }
    }
}

// Families of texts that agree up to some byte and go on differently after it, cut anywhere
// around numbers: inside a run of digits (long runs too, past the 15 digits a double keeps and
// the 18 that fit a 64-bit value), at leading zeros, at a sign before a digit, at a point before
// or after a fraction, at the end of a text. There the comparison decides from the bytes
// around the first difference, or goes on after the numbers there.
std::vector<std::string> TextsAroundDifferences(uint32_t seed, int families, int perFamily) {
    std::mt19937 random(seed);
    const std::string pieces[] = {"0",
                                  "00",
                                  "7",
                                  "12",
                                  "905",
                                  "+",
                                  "-",
                                  ".",
                                  "a",
                                  " ",
                                  "Z",
                                  "99999999999999999",
                                  "1234567890123456789012",
                                  "0.5"};
    auto piece = [&] { return pieces[random() % std::size(pieces)]; };
    std::vector<std::string> texts;
    for (int f = 0; f < families; ++f) {
        std::string base;
        const auto count = static_cast<int>(random() % 6);
        for (int k = 0; k < count; ++k) base += piece();
        for (int v = 0; v < perFamily; ++v) {
            std::string text = base.substr(0, random() % (base.size() + 1));
            const auto tail = static_cast<int>(random() % 4);
            for (int k = 0; k < tail; ++k) text += piece();
            texts.push_back(text);
        }
    }
    return texts;
}

TEST(NaturalCompareTest, AgreesWithThePassByPassRuleAroundTheFirstDifference) {
    const int perFamily = 12;
    const std::vector<std::string> texts = TextsAroundDifferences(5150, 300, perFamily);
    // The same pattern without the engine's shortcuts: the comparison keeps its own, and finds
    // each number with a match attempt through a context instead of the one-pass walk.
    Regex treeOnly;
    treeOnly.SetShortcuts(false);
    treeOnly.Compile(kNumberPatternText, static_cast<int32_t>(std::strlen(kNumberPatternText)), 0);
    ASSERT_FALSE(Inside(treeOnly).GetOnePassMatcher().Active());
    auto check = [&](const std::string& a, const std::string& b) {
        const int expected = ComparePassByPass(a, b);
        ASSERT_EQ(CompareNatural(a, b), expected) << Printable(a) << " " << Printable(b);
        ASSERT_EQ(CompareNaturalWith(treeOnly, a, b), expected)
            << Printable(a) << " " << Printable(b);
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        const size_t family = i / perFamily * perFamily;
        // Every pair within a family, and each text against a few of other families.
        for (size_t j = family; j < family + perFamily; ++j) check(texts[i], texts[j]);
        for (size_t j = i % 13; j < texts.size(); j += 211) check(texts[i], texts[j]);
    }
}

struct LongPair {
    const char* name;
    std::string first;
    std::string second;
    int64_t numbers;  // numbers in the longer text
};

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

// Two texts that share a long beginning full of numbers: the shared bytes are measured once,
// not again at each number, and each number is searched for at most once per text. Without
// that a 600 KB beginning took seconds; here the work is counted, and must grow linearly.
TEST(NaturalCompareTest, LongSharedBeginningsAreReadOnce) {
    const int n = 4000;
    const std::vector<LongPair> pairs = {
        // Points between the numbers: each one is left to the search.
        {"chain of points", Repeated("12.", n) + "5", Repeated("12.", n) + "6", n + 1},
        {"letters between", Repeated("a12", n) + "x", Repeated("a12", n) + "y", n},
        {"signs between", Repeated("7-", n) + "1", Repeated("7-", n) + "2", n + 1},
        // Equal values in texts of different lengths: the positions move apart.
        {"leading zeros", Repeated("x007", n) + "b", Repeated("x7", n) + "a", n},
        {"fractions of different lengths", Repeated("1.50-", n) + "9", Repeated("1.5-", n) + "8",
         n + 1},
    };
    for (const LongPair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const Regex pattern(kNumberPatternText, 0);
        const int expected = ComparePassByPass(pair.first, pair.second);
        const auto length = static_cast<int64_t>(pair.first.size() + pair.second.size());
        for (const LeadByteTest isLeadByte :
             {LeadByteTest{nullptr}, LeadByteTest{MadeUpLeadByte}}) {
            NaturalCompareWork work;
            EXPECT_EQ(CompareNaturalWith(pattern, pair.first, pair.second, isLeadByte, &work),
                      expected);
            EXPECT_LE(work.searches, 2 * pair.numbers + 2);
            EXPECT_LE(work.bytesScanned, 4 * length);
            EXPECT_GT(work.bytesScanned, 0);
        }
    }
}

// The bytes before the numbers settle some orders without a search; every number that takes
// part in the order is found by the engine, and a number the search finds in both texts alike
// is searched for in one of them only.
TEST(NaturalCompareTest, SearchesOnlyWhereTheBytesDoNotDecide) {
    struct Counted {
        std::string first;
        std::string second;
        int64_t searches;
    };
    const std::vector<Counted> cases = {
        {"COM2", "COM10", 2},
        {"file0012.txt", "file0013.txt", 2},
        {"COM5", "COM5", 0},  // equal texts
        {"report-5631", "report-5645", 2},
        {"abc", "abd", 0},
        {"x1.25", "x1.5", 2},
        {"IMG_12.pdf", "page_3.txt", 0},         // the first bytes differ and begin no number
        {"file7", "file", 0},                    // only one text holds a number where they part
        {"a-", "a-5", 0},                        // a sign that begins a number in one text only
        {"2007-4-9", "2007-4-10", 2},            // a pass begins at a sign after a digit
        {"2007.4.9", "2007.4.10", 3},            // 2007.4 alike in both, then 9 and 10
        {"v1.2.3", "v1.2.4", 3},                 // 1.2 alike in both
        {"IMG_3587.pdf", "IMG_3587.tar.gz", 1},  // no digit after the point in either
        {"v1.", "v1.5", 2},                      // a fraction in one text only
        {"v1.x", "v1.5", 2},
    };
    const Regex pattern(kNumberPatternText, 0);
    for (const Counted& c : cases) {
        SCOPED_TRACE(Printable(c.first) + " vs " + Printable(c.second));
        NaturalCompareWork work;
        EXPECT_EQ(CompareNaturalWith(pattern, c.first, c.second, nullptr, &work),
                  ComparePassByPass(c.first, c.second));
        EXPECT_EQ(work.searches, c.searches);
    }
}

TEST(NaturalCompareTest, NumberSpanIsTheRunOfNumberBytes) {
    struct Span {
        std::string text;
        size_t from;
        size_t span;
    };
    const std::vector<Span> cases = {
        {"ab12.5-3x", 2, 6}, {"ab12.5-3x", 0, 0}, {"12", 2, 0},    {"12", 5, 0},
        {"-.+9", 0, 4},      {"7 8", 0, 1},       {"1.2.3", 1, 4}, {"", 0, 0},
    };
    for (const Span& c : cases) {
        SCOPED_TRACE(Printable(c.text) + " from " + std::to_string(c.from));
        EXPECT_EQ(NumberSpan(c.text, c.from), c.span);
    }
}

// Where a number begins, a search given only its NumberSpan finds the number that a search of
// the whole rest finds.
TEST(NaturalCompareTest, SearchOverTheNumberSpanFindsTheSameNumber) {
    const Regex pattern(kNumberPatternText, 0);
    const std::vector<std::string> texts = GeneratedTexts(31, 1000, "0123456789+-.a ");
    int64_t numbers = 0;
    for (const std::string& text : texts) {
        for (size_t from = 0; from < text.size(); ++from) {
            const bool digit = text[from] >= '0' && text[from] <= '9';
            const bool signedDigit = (text[from] == '+' || text[from] == '-') &&
                                     from + 1 < text.size() && text[from + 1] >= '0' &&
                                     text[from + 1] <= '9';
            if (!digit && !signedDigit) continue;
            ++numbers;
            SCOPED_TRACE(Printable(text) + " from " + std::to_string(from));
            const char* rest = text.data() + from;
            const auto whole = static_cast<int32_t>(text.size() - from);
            const auto span = static_cast<int32_t>(NumberSpan(text, from));
            const MatchResult all = pattern.Match(rest, whole, 0);
            const MatchResult bounded = pattern.Match(rest, span, 0);
            ASSERT_EQ(all.ValueAt(0, 0), 1);
            EXPECT_EQ(all.ValueAt(2, -1), 0);
            for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(bounded.ValueAt(k, -1), all.ValueAt(k, -1));
        }
    }
    EXPECT_GT(numbers, 1000);
}

// Texts without a digit hold no number, so the comparison is their text order.
TEST(NaturalCompareTest, TextsWithoutDigitsCompareInByteOrder) {
    const std::vector<std::string> texts = GeneratedTexts(7, 600, "aZb+-. \xC3");
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            const int bytes = a.compare(b);
            ASSERT_EQ(CompareNatural(a, b), (bytes > 0) - (bytes < 0))
                << Printable(a) << " " << Printable(b);
        }
    }
}

}  // namespace
}  // namespace vexora
