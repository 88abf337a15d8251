// The two conversions of number texts: the wrapping 64-bit integer and the nearest double, the
// latter checked against strtod in the "C" locale and under a locale with a decimal comma.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sorting/natural_compare.h"

namespace vexora {
namespace {

TEST(NumberTextTest, IntegersWrapModulo2To64) {
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+17", 17},
        {"007", 7},
        {"-42", -42},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775807", -std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"18446744073709551615", -1},
        {"18446744073709551616", 0},
        {"-18446744073709551617", -1},
        {"12345678901234567890", -6101065172474983726},  // 12345678901234567890 - 2^64
        {"100000000000000000000", 7766279631452241920},  // 10^20 - 5 x 2^64
        // The comparison passes only signs and digits here; anything else ends the digits.
        {"12.75", 12},
        {"12abc", 12},
        {"", 0},
        {"-", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberTextToInteger(c.text), c.expected);
    }
}

TEST(NumberTextTest, DoublesOfShortTexts) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.5", 1.5}, {"-0.25", -0.25}, {"007.50", 7.5}, {"+3.0", 3.0}, {"12", 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberTextToDouble(c.text), c.expected);
    }
    EXPECT_TRUE(std::signbit(NumberTextToDouble("-0.0")));
    EXPECT_FALSE(std::signbit(NumberTextToDouble("0.0")));
    EXPECT_EQ(NumberTextToDouble("1" + std::string(400, '0') + ".5"),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberTextToDouble("-1" + std::string(400, '0') + ".5"),
              -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberTextToDouble("0." + std::string(400, '0') + "7"), 0.0);
}

// Number texts of the pattern's form: short and long digit runs, runs past double precision,
// values near the ends of the double range and a few thousand random ones.
std::vector<std::string> NumberTexts() {
    std::vector<std::string> texts = {
        "0.1",
        "0.3",
        "-2.5",
        "+2.5",
        "1.0",
        "9007199254740993.0",
        "9007199254740992.5",
        "0.30000000000000004",
        "123456789012345678901234567890.123456789",
        "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589"
        "558632766878171540458953514382464234321326889464182768467546703537516986049910576551282"
        "076245490090389328944075868508455133942304583236903222948165808559332123348274797826204"
        "144723168738177180919299881250404026184124858368.0",  // the largest double, exactly
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
        "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
        "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
        "365510704342711559699508093042880177904174497792.0",  // halfway to the next: infinity
    };
    for (int zeros : {300, 307, 320, 322, 323, 324, 400}) {
        for (char digit : {'1', '2', '3', '5', '9'}) {
            texts.push_back("0." + std::string(static_cast<size_t>(zeros), '0') + digit);
        }
    }
    for (int digits : {308, 309, 310, 500}) texts.push_back(std::string(digits, '9') + ".5");
    // Sixty digits of 2^-1074 / 2, the halfway point below the smallest subnormal.
    texts.push_back("0." + std::string(323, '0') +
                    "247032822920623272088284396434110686182529901307162382212792841250337753635");
    std::mt19937 random(424242);
    for (int k = 0; k < 4000; ++k) {
        std::string text;
        const uint32_t sign = random() % 3;
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int whole = 1 + static_cast<int>(random() % (k % 10 == 0 ? 330 : 25));
        for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
        text += '.';
        const int fraction = 1 + static_cast<int>(random() % (k % 10 == 1 ? 400 : 25));
        for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + random() % 10);
        texts.push_back(text);
    }
    return texts;
}

void ExpectSameAsStrtod(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        const double actual = NumberTextToDouble(text);
        // Bit for bit, so that the sign of a zero counts too.
        uint64_t expectedBits;
        uint64_t actualBits;
        std::memcpy(&expectedBits, &expected, sizeof expected);
        std::memcpy(&actualBits, &actual, sizeof actual);
        ASSERT_EQ(actualBits, expectedBits) << actual << " against strtod's " << expected;
    }
}

TEST(NumberTextTest, DoublesAreThoseOfStrtodInTheCLocale) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    ExpectSameAsStrtod(NumberTexts());
}

// Makes LC_NUMERIC a locale whose decimal point is a comma: an installed one, or else one that
// localedef compiles into `folder` from the system's locale sources. Returns false when neither
// works.
bool UseDecimalCommaLocale(const std::filesystem::path& folder) {
    const auto hasComma = [] { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; };
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr && hasComma()) return true;
    }
    std::filesystem::create_directories(folder);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    setenv("LOCPATH", folder.c_str(), 1);
    const bool made = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && hasComma();
    unsetenv("LOCPATH");
    return made;
}

// Texts that the pattern never yields still convert as strtod converts them: a sign with no
// digit, a second sign, a point without digits on one side, digits followed by other bytes.
TEST(NumberTextTest, OtherTextsConvertAsStrtodDoes) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    ExpectSameAsStrtod({"", "-", "+", "+-5", "-+5", "5.", ".5", "-.5", "1.2.3", "12abc"});
}

// The window programs set the locale from the environment; a decimal comma must not change how
// a number with a point is read.
TEST(NumberTextTest, ConversionIgnoresTheProcessLocale) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexora-locale-" + std::to_string(getpid()));
    const bool comma = UseDecimalCommaLocale(folder);
    if (comma) {
        EXPECT_EQ(std::strtod("1.5", nullptr), 1.0);  // strtod itself now stops at the point
        EXPECT_EQ(NumberTextToDouble("1.25"), 1.25);
        EXPECT_EQ(NumberTextToDouble("-7.5"), -7.5);
        EXPECT_EQ(CompareNatural("x1.5", "x1.25"), 1);
        EXPECT_EQ(CompareNatural("1.0", "1"), 0);
        EXPECT_EQ(CompareNatural("2.5", "2.25"), 1);
    }
    std::setlocale(LC_NUMERIC, "C");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed or can be made";
}

}  // namespace
}  // namespace vexora
