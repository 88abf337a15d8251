// The Unicode tables against ICU's, code point by code point: general category, script, \w, \d,
// \s and simple case folding; the case orbits; the range lists against the lookups; the
// property value names.
#include "regex/unicode/unicode_data.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vexora::unicode {
namespace {

constexpr char32_t kCodeSpace = kMaxCodePoint + 1;

// ICU's general category values, in ICU's order, as ours.
constexpr Category kFromIcu[U_CHAR_CATEGORY_COUNT] = {
    Category::Cn, Category::Lu, Category::Ll, Category::Lt, Category::Lm, Category::Lo,
    Category::Mn, Category::Me, Category::Mc, Category::Nd, Category::Nl, Category::No,
    Category::Zs, Category::Zl, Category::Zp, Category::Cc, Category::Cf, Category::Co,
    Category::Cs, Category::Pd, Category::Ps, Category::Pe, Category::Pc, Category::Po,
    Category::Sm, Category::Sc, Category::Sk, Category::So, Category::Pi, Category::Pf,
};

// ICU's mask of general categories (bit per ICU value) as ours.
CategoryMask MaskFromIcu(uint32_t icuMask) {
    CategoryMask mask = 0;
    for (int32_t i = 0; i < U_CHAR_CATEGORY_COUNT; ++i) {
        if ((icuMask >> i) & 1) mask |= MaskOf(kFromIcu[i]);
    }
    return mask;
}

std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Counts the code points where `same(c)` is false and names the first few.
template <typename Same>
void ExpectEveryCodePoint(const char* what, Same same) {
    int32_t mismatches = 0;
    std::string first;
    for (char32_t c = 0; c < kCodeSpace; ++c) {
        if (same(c)) continue;
        if (++mismatches <= 8) first += " " + Hex(c);
    }
    EXPECT_EQ(mismatches, 0) << what << " is wrong at" << first;
}

bool IcuHas(char32_t c, UProperty property) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), property) != 0;
}

TEST(UnicodeDataTest, SameVersionAsIcu) {
    // The code point checks below compare with ICU as it is; with another Unicode version
    // the two would differ where characters were added or changed, so they must agree first.
    UVersionInfo version;
    u_getUnicodeVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    std::snprintf(text, sizeof text, "%d.%d.%d", version[0], version[1], version[2]);
    ASSERT_STREQ(kUnicodeVersion, text);
}

TEST(UnicodeDataTest, CategoryOfEveryCodePoint) {
    ExpectEveryCodePoint("CategoryOf", [](char32_t c) {
        return CategoryOf(c) == kFromIcu[u_charType(static_cast<UChar32>(c))];
    });
    EXPECT_EQ(CategoryOf(U'A'), Category::Lu);
    EXPECT_EQ(CategoryOf(0xD800), Category::Cs);
    EXPECT_EQ(CategoryOf(0x10FFFD), Category::Co);
    EXPECT_EQ(CategoryOf(0x10FFFF), Category::Cn);
    EXPECT_EQ(CategoryOf(0x110000), Category::Cn);
    EXPECT_EQ(CategoryOf(0xFFFFFFFF), Category::Cn);
}

TEST(UnicodeDataTest, ScriptOfEveryCodePoint) {
    ExpectEveryCodePoint("ScriptOf", [](char32_t c) {
        UErrorCode error = U_ZERO_ERROR;
        UScriptCode icu = uscript_getScript(static_cast<UChar32>(c), &error);
        return U_SUCCESS(error) && std::strcmp(ScriptName(ScriptOf(c)), uscript_getName(icu)) == 0;
    });
    EXPECT_STREQ(ScriptName(0), "Unknown");
    EXPECT_STREQ(ScriptName(ScriptOf(U'a')), "Latin");
    EXPECT_STREQ(ScriptName(ScriptOf(0x0301)), "Inherited");
    EXPECT_STREQ(ScriptName(ScriptOf(U'1')), "Common");
    EXPECT_STREQ(ScriptName(ScriptOf(0x10330)), "Gothic");
    EXPECT_EQ(ScriptOf(0x0378), 0);  // unassigned
    EXPECT_EQ(ScriptOf(0x110000), 0);
    EXPECT_EQ(ScriptName(-1), nullptr);
    EXPECT_EQ(ScriptName(ScriptCount()), nullptr);
}

TEST(UnicodeDataTest, WordDigitSpaceOfEveryCodePoint) {
    constexpr uint32_t kWordCategories = U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
    ExpectEveryCodePoint("IsWord", [](char32_t c) {
        bool icu = IcuHas(c, UCHAR_ALPHABETIC) || IcuHas(c, UCHAR_JOIN_CONTROL) ||
                   (U_MASK(u_charType(static_cast<UChar32>(c))) & kWordCategories) != 0;
        return IsWord(c) == icu;
    });
    ExpectEveryCodePoint("IsDigit", [](char32_t c) {
        return IsDigit(c) == (u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER);
    });
    ExpectEveryCodePoint("IsSpace",
                         [](char32_t c) { return IsSpace(c) == IcuHas(c, UCHAR_WHITE_SPACE); });
    const struct {
        char32_t c;
        bool word, digit, space;
    } rows[] = {
        {U'a', true, false, false},    {U'_', true, false, false},
        {U'5', true, true, false},     {0x0669, true, true, false},  // ARABIC-INDIC NINE
        {0x00B2, false, false, false},                               // SUPERSCRIPT TWO: No, not \w
        {0x2167, true, false, false},  // ROMAN NUMERAL EIGHT: Nl, Alphabetic
        {0x24B6, true, false, false},  // CIRCLED LATIN CAPITAL A: So, Alphabetic
        {0x0301, true, false, false},  // COMBINING ACUTE ACCENT: Mn
        {0x200D, true, false, false},  // ZERO WIDTH JOINER: Join_Control
        {0x00A0, false, false, true},  {0x3000, false, false, true},
        {0x200B, false, false, false},  // ZERO WIDTH SPACE: Cf, not White_Space
        {0x0085, false, false, true},  {U'\t', false, false, true},
        {U'-', false, false, false},   {0x110000, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Hex(row.c));
        EXPECT_EQ(IsWord(row.c), row.word);
        EXPECT_EQ(IsDigit(row.c), row.digit);
        EXPECT_EQ(IsSpace(row.c), row.space);
    }
}

TEST(UnicodeDataTest, SimpleFoldOfEveryCodePoint) {
    ExpectEveryCodePoint("SimpleFold", [](char32_t c) {
        return SimpleFold(c) ==
               static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
    });
    EXPECT_EQ(SimpleFold(U'A'), U'a');
    EXPECT_EQ(SimpleFold(U'a'), U'a');
    EXPECT_EQ(SimpleFold(0x212A), U'k');    // KELVIN SIGN
    EXPECT_EQ(SimpleFold(0x03A3), 0x03C3);  // Σ to σ
    EXPECT_EQ(SimpleFold(0x03C2), 0x03C3);  // ς to σ
    EXPECT_EQ(SimpleFold(0x1E9E), 0x00DF);  // ẞ to ß (status S; ß has only a full folding)
    EXPECT_EQ(SimpleFold(0x00DF), 0x00DF);
    EXPECT_EQ(SimpleFold(0x13A0), 0x13A0);  // Cherokee folds to the capital
    EXPECT_EQ(SimpleFold(0xAB70), 0x13A0);
    EXPECT_EQ(SimpleFold(0x110000), 0x110000u);
}

TEST(UnicodeDataTest, CaseOrbits) {
    const struct {
        char32_t c;
        std::u32string orbit;
    } rows[] = {
        {U'Σ', U"Σςσ"},      {U'ς', U"Σςσ"},
        {U'k', U"Kk\u212A"}, {0x212A, U"Kk\u212A"},
        {U's', U"Ssſ"},      {U'ſ', U"Ssſ"},
        {U'θ', U"Θθϑϴ"},     {U'ß', U"ßẞ"},
        {U'1', U"1"},        {0x110000, std::u32string(1, 0x110000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Hex(row.c));
        char32_t out[kMaxOrbit];
        int32_t count = CaseOrbit(row.c, out);
        EXPECT_EQ(std::u32string(out, static_cast<size_t>(count)), row.orbit);
    }
}

TEST(UnicodeDataTest, EveryOrbitIsAllThatFoldAlike) {
    // Orbit sizes counted from the folding itself: how many code points fold to each one.
    std::vector<uint8_t> foldedTo(kCodeSpace, 0);
    for (char32_t c = 0; c < kCodeSpace; ++c) ++foldedTo[SimpleFold(c)];
    int32_t largest = 0;
    ExpectEveryCodePoint("CaseOrbit", [&](char32_t c) {
        char32_t out[kMaxOrbit];
        int32_t count = CaseOrbit(c, out);
        largest = std::max(largest, count);
        if (count != foldedTo[SimpleFold(c)]) return false;
        bool hasC = false;
        for (int32_t i = 0; i < count; ++i) {
            if (i > 0 && out[i - 1] >= out[i]) return false;
            if (SimpleFold(out[i]) != SimpleFold(c)) return false;
            hasC |= out[i] == c;
        }
        return hasC;
    });
    EXPECT_EQ(largest, kMaxOrbit);
}

// Checks that `ranges` are sorted, disjoint, not adjacent and within the code space, and
// marks their code points in `in`.
void CheckRanges(const std::vector<Range>& ranges, std::vector<bool>& in) {
    for (size_t i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(Hex(ranges[i].low));
        ASSERT_LE(ranges[i].low, ranges[i].high);
        ASSERT_LE(ranges[i].high, kMaxCodePoint);
        if (i > 0) {
            ASSERT_GT(ranges[i].low, ranges[i - 1].high + 1);
        }
        for (char32_t c = ranges[i].low; c <= ranges[i].high; ++c) in[c] = true;
    }
}

template <typename Has>
void ExpectRangesMatch(const char* what, const std::vector<Range>& ranges, Has has) {
    SCOPED_TRACE(what);
    std::vector<bool> in(kCodeSpace, false);
    CheckRanges(ranges, in);
    ExpectEveryCodePoint(what, [&](char32_t c) { return in[c] == has(c); });
}

TEST(UnicodeDataTest, CategoryRangesMatchLookups) {
    for (int32_t i = 0; i < kCategoryCount; ++i) {
        const auto category = static_cast<Category>(i);
        std::vector<Range> ranges;
        AppendCategoryRanges(MaskOf(category), ranges);
        SCOPED_TRACE(i);
        ExpectRangesMatch("category", ranges,
                          [&](char32_t c) { return CategoryOf(c) == category; });
    }
    // Groups: adjacent runs of different categories come out as one range.
    for (CategoryMask mask : {0x3Eu, 0x3FFFFFFFu, 0x3FFFFFFEu, 0x1C0u, 0u}) {
        std::vector<Range> ranges;
        AppendCategoryRanges(mask, ranges);
        SCOPED_TRACE(mask);
        ExpectRangesMatch("category group", ranges, [&](char32_t c) {
            return (mask >> static_cast<int>(CategoryOf(c))) & 1;
        });
    }
    std::vector<Range> all;
    AppendCategoryRanges(0x3FFFFFFF, all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].low, 0u);
    EXPECT_EQ(all[0].high, kMaxCodePoint);
}

TEST(UnicodeDataTest, ScriptRangesMatchLookups) {
    // The scripts' ranges cover the code space once; each code point's is its ScriptOf.
    std::vector<int32_t> scriptOf(kCodeSpace, -1);
    int32_t overlaps = 0;
    for (int32_t script = 0; script < ScriptCount(); ++script) {
        std::vector<Range> ranges;
        AppendScriptRanges(script, ranges);
        std::vector<bool> in(kCodeSpace, false);
        SCOPED_TRACE(ScriptName(script));
        CheckRanges(ranges, in);
        for (const Range& range : ranges) {
            for (char32_t c = range.low; c <= range.high; ++c) {
                overlaps += scriptOf[c] != -1;
                scriptOf[c] = script;
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
    ExpectEveryCodePoint("script ranges", [&](char32_t c) { return scriptOf[c] == ScriptOf(c); });
    std::vector<Range> none;
    AppendScriptRanges(-1, none);
    AppendScriptRanges(ScriptCount(), none);
    EXPECT_TRUE(none.empty());
}

TEST(UnicodeDataTest, PropertyRangesMatchLookups) {
    std::vector<Range> word, digit, space;
    AppendWordRanges(word);
    AppendDigitRanges(digit);
    AppendSpaceRanges(space);
    ExpectRangesMatch("word", word, IsWord);
    ExpectRangesMatch("digit", digit, IsDigit);
    ExpectRangesMatch("space", space, IsSpace);
}

TEST(UnicodeDataTest, RangesAreAppended) {
    // What the vector held stays, and the first new range is not joined to it.
    std::vector<Range> out = {{0x20, 0x2F}};
    AppendDigitRanges(out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0].low, 0x20u);
    EXPECT_EQ(out[0].high, 0x2Fu);
    EXPECT_EQ(out[1].low, U'0');
    EXPECT_EQ(out[1].high, U'9');
    const size_t before = out.size();
    AppendSpaceRanges(out);
    EXPECT_EQ(out[before].low, U'\t');
    EXPECT_EQ(out[before].high, U'\r');
}

TEST(UnicodeDataTest, CaseClosure) {
    // Each result against the orbits: c is in it when a member of c's orbit is in the input.
    const std::vector<std::vector<Range>> inputs = {
        {},
        {{U'a', U'z'}},
        {{U'K', U'K'}},
        {{0x2126, 0x2126}},                          // OHM SIGN, whose orbit is Ω ω
        {{0x0400, 0x042F}, {U'0', U'9'}},            // Cyrillic capitals, unsorted
        {{U'x', U'z'}, {U'a', U'y'}, {U'{', U'{'}},  // overlapping and adjacent
        {{0x1E900, 0x1E921}, {0x13A0, 0x13F5}},      // Adlam and Cherokee capitals
        {{0, kMaxCodePoint}},
        {{0x10FFF0, 0xFFFFFFFF}, {0x20, 0x10}},  // past the code space; an empty range
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.empty() ? std::string("empty") : Hex(input[0].low));
        std::vector<bool> given(kCodeSpace, false);
        for (const Range& range : input) {
            for (char32_t c = range.low; c <= std::min(range.high, kMaxCodePoint); ++c) {
                given[c] = true;
            }
        }
        std::vector<Range> closed = input;
        CloseOverCase(closed);
        ExpectRangesMatch("case closure", closed, [&](char32_t c) {
            char32_t orbit[kMaxOrbit];
            int32_t count = CaseOrbit(c, orbit);
            return std::any_of(orbit, orbit + count, [&](char32_t m) { return given[m]; });
        });
    }
    std::vector<Range> letters = {{U'k', U'k'}};
    CloseOverCase(letters);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].low, U'K');
    EXPECT_EQ(letters[1].low, U'k');
    EXPECT_EQ(letters[2].low, 0x212Au);
}

TEST(UnicodeDataTest, CategoryNames) {
    const CategoryMask lu = MaskOf(Category::Lu), ll = MaskOf(Category::Ll),
                       lt = MaskOf(Category::Lt), lm = MaskOf(Category::Lm),
                       lo = MaskOf(Category::Lo);
    const CategoryMask all = (CategoryMask{1} << kCategoryCount) - 1;
    const struct {
        const char* name;
        bool found;
        CategoryMask mask;
    } rows[] = {
        {"Lu", true, lu},
        {"Uppercase_Letter", true, lu},
        {"uppercase letter", true, lu},
        {"UPPERCASE-LETTER", true, lu},
        {" l u ", true, lu},
        {"L", true, lu | ll | lt | lm | lo},
        {"Letter", true, lu | ll | lt | lm | lo},
        {"LC", true, lu | ll | lt},
        {"L&", true, lu | ll | lt},
        {"Cased_Letter", true, lu | ll | lt},
        {"Nd", true, MaskOf(Category::Nd)},
        {"digit", true, MaskOf(Category::Nd)},
        {"Combining_Mark", true,
         MaskOf(Category::Mn) | MaskOf(Category::Mc) | MaskOf(Category::Me)},
        {"punct", true,
         MaskOf(Category::Pc) | MaskOf(Category::Pd) | MaskOf(Category::Ps) | MaskOf(Category::Pe) |
             MaskOf(Category::Pi) | MaskOf(Category::Pf) | MaskOf(Category::Po)},
        {"Z", true, MaskOf(Category::Zs) | MaskOf(Category::Zl) | MaskOf(Category::Zp)},
        {"C", true,
         MaskOf(Category::Cn) | MaskOf(Category::Cc) | MaskOf(Category::Cf) | MaskOf(Category::Cs) |
             MaskOf(Category::Co)},
        {"Any", true, all},
        {"Assigned", true, all & ~MaskOf(Category::Cn)},
        {"", false, 0},
        {"_-_", false, 0},
        {"Letters", false, 0},
        {"Lx", false, 0},
        {"L&&", false, 0},
        {"Latin", false, 0},  // a script, not a category
        {"IsLu", false, 0},
        {"Lu\n", true, lu},
        {"L\xC3\xBC", false, 0},
        {"UppercaseLetterUppercaseLetterUppercaseLetterUppercaseLetterUppercaseLetter", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CategoryMask mask = 0xDEADu;
        EXPECT_EQ(FindCategory(row.name, mask), row.found);
        EXPECT_EQ(mask, row.found ? row.mask : 0xDEADu);
    }
    // A long name made of ignorable characters is still found.
    CategoryMask mask = 0;
    EXPECT_TRUE(FindCategory(std::string(200, '_') + "Lu", mask));
    EXPECT_EQ(mask, lu);
}

TEST(UnicodeDataTest, EveryIcuCategoryNameIsFound) {
    // Every name ICU gives a general category or group, as it is and in loose forms.
    std::vector<uint32_t> icuMasks = {U_GC_L_MASK, U_GC_LC_MASK, U_GC_M_MASK, U_GC_N_MASK,
                                      U_GC_P_MASK, U_GC_S_MASK,  U_GC_Z_MASK, U_GC_C_MASK};
    for (int32_t i = 0; i < U_CHAR_CATEGORY_COUNT; ++i) icuMasks.push_back(U_MASK(i));
    int32_t names = 0;
    for (uint32_t icuMask : icuMasks) {
        for (int32_t choice = U_SHORT_PROPERTY_NAME;; ++choice) {
            const char* name =
                u_getPropertyValueName(UCHAR_GENERAL_CATEGORY_MASK, static_cast<int32_t>(icuMask),
                                       static_cast<UPropertyNameChoice>(choice));
            if (name == nullptr && choice > U_LONG_PROPERTY_NAME) break;
            ASSERT_NE(name, nullptr) << icuMask;
            std::string upper = name, spaced;
            for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
            for (char ch : std::string(name))
                spaced += ch == '_' ? std::string(" - ") : std::string(1, ch);
            for (const std::string& form : {std::string(name), upper, spaced}) {
                SCOPED_TRACE(form);
                CategoryMask mask = 0;
                EXPECT_TRUE(FindCategory(form, mask));
                EXPECT_EQ(mask, MaskFromIcu(icuMask));
                ++names;
            }
        }
    }
    EXPECT_GE(names, 3 * 2 * 38);  // a short and a long name each at least
}

TEST(UnicodeDataTest, ScriptNames) {
    const struct {
        const char* name;
        const char* script;  // nullptr: not found
    } rows[] = {
        {"Latin", "Latin"},
        {"latn", "Latin"},
        {"Old_Italic", "Old_Italic"},
        {"old italic", "Old_Italic"},
        {"OLD-ITALIC", "Old_Italic"},
        {"olditalic", "Old_Italic"},
        {"Ital", "Old_Italic"},
        {"Zyyy", "Common"},
        {"Zinh", "Inherited"},
        {"Qaai", "Inherited"},
        {"Qaac", "Coptic"},
        {"Zzzz", "Unknown"},
        {"Hrkt", "Katakana_Or_Hiragana"},
        {"Klingon", nullptr},
        {"", nullptr},
        {"Latn2", nullptr},
        {"Lu", nullptr},  // a category, not a script
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t script = -7;
        bool found = FindScript(row.name, script);
        EXPECT_EQ(found, row.script != nullptr);
        if (row.script != nullptr) {
            EXPECT_STREQ(ScriptName(script), row.script);
        } else {
            EXPECT_EQ(script, -7);
        }
    }
}

TEST(UnicodeDataTest, EveryScriptNameIsFound) {
    // Each script is found by its own name and by the names ICU gives the same script.
    for (int32_t script = 0; script < ScriptCount(); ++script) {
        SCOPED_TRACE(ScriptName(script));
        int32_t found = -1;
        EXPECT_TRUE(FindScript(ScriptName(script), found));
        EXPECT_EQ(found, script);
        int32_t icu = u_getPropertyValueEnum(UCHAR_SCRIPT, ScriptName(script));
        ASSERT_NE(icu, UCHAR_INVALID_CODE);
        for (int32_t choice : {U_SHORT_PROPERTY_NAME, U_LONG_PROPERTY_NAME}) {
            const char* name =
                u_getPropertyValueName(UCHAR_SCRIPT, icu, static_cast<UPropertyNameChoice>(choice));
            ASSERT_NE(name, nullptr);
            found = -1;
            EXPECT_TRUE(FindScript(name, found)) << name;
            EXPECT_EQ(found, script) << name;
        }
    }
}

}  // namespace
}  // namespace vexora::unicode
