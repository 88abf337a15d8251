// NaturalLess: the comparison as a transparent ordering for std::sort and sorted containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sorting/natural_compare.h"

namespace vexora {
namespace {

static_assert(std::is_same_v<NaturalLess::is_transparent, void>);

TEST(NaturalLessTest, SortsNumbersByValue) {
    std::vector<std::string> texts = {"COM10",     "COM2",     "COM1", "file 10", "file 9",
                                      "2007-4-10", "2007-4-9", "x1.5", "x1.25"};
    std::sort(texts.begin(), texts.end(), NaturalLess());
    // A hyphen before a digit is a minus sign: -10 is lower than -9.
    const std::vector<std::string> expected = {"2007-4-10", "2007-4-9", "COM1",  "COM2", "COM10",
                                               "file 9",    "file 10",  "x1.25", "x1.5"};
    EXPECT_EQ(texts, expected);
}

TEST(NaturalLessTest, IsAStrictOrderOnATable) {
    const std::vector<std::string_view> texts = {
        "", "a", "a1", "a01", "a2", "a10", "a-1", "a+1", "1.5", "1.50", "b", "file 007", "file 7"};
    const NaturalLess less;
    for (std::string_view a : texts) {
        SCOPED_TRACE(std::string(a));
        EXPECT_FALSE(less(a, a));
        for (std::string_view b : texts) {
            SCOPED_TRACE(std::string(b));
            EXPECT_FALSE(less(a, b) && less(b, a));
            EXPECT_EQ(less(a, b), CompareNatural(a, b) < 0);
        }
    }
}

// Every property std::sort needs, over every triple of a table whose numbers without a
// fraction lie within +-2^53, where their 64-bit values and their doubles agree.
TEST(NaturalLessTest, IsAStrictWeakOrderWhileIntegersFitADouble) {
    const std::vector<std::string_view> texts = {
        "",
        "a",
        "a5",
        "a 5",
        "a05",
        "0",
        "-0",
        "+0",
        "0.0",
        "-1",
        "1",
        "1.0",
        "1.25",
        "1.5",
        "1.50",
        "2",
        "5.",
        "1.2.3",
        "1.10.3",
        "2007-4-9",
        "2007-4-10",
        "COM2",
        "COM10",
        "9007199254740991",
        "9007199254740991.5",  // its nearest double is 2^53
        "9007199254740992",    // 2^53
        "9007199254740992.5",
        "-9007199254740992",
        "-9007199254740991.75",
        "x1e5",
    };
    const NaturalLess less;
    const auto equivalent = [&less](std::string_view a, std::string_view b) {
        return !less(a, b) && !less(b, a);
    };
    for (std::string_view a : texts) {
        for (std::string_view b : texts) {
            for (std::string_view c : texts) {
                SCOPED_TRACE("[" + std::string(a) + "] [" + std::string(b) + "] [" +
                             std::string(c) + "]");
                ASSERT_FALSE(less(a, b) && less(b, c) && !less(a, c));
                ASSERT_FALSE(equivalent(a, b) && equivalent(b, c) && !equivalent(a, c));
            }
        }
    }
}

// Past 2^53 the two rules for numbers disagree, as natural_compare.h says: between two numbers
// without a fraction the wrapped 64-bit values decide, with a fraction on either side the
// doubles. These are the rules' results, kept as they are; no order of such texts is sorted.
TEST(NaturalLessTest, PastTwoToThe53TheRulesForNumbersDisagree) {
    const NaturalLess less;
    const std::string_view twoTo64 = "18446744073709551616";  // wraps to 0
    EXPECT_TRUE(less(twoTo64, "1"));
    EXPECT_TRUE(less("1", "1.5"));
    EXPECT_TRUE(less("1.5", twoTo64));

    const std::string_view above = "9007199254740993";  // 2^53 + 1
    const std::string_view twoTo53 = "9007199254740992";
    const std::string_view between = "9007199254740992.5";
    EXPECT_TRUE(less(twoTo53, above));
    EXPECT_EQ(CompareNatural(above, between), 0);
    EXPECT_EQ(CompareNatural(twoTo53, between), 0);
}

TEST(NaturalLessTest, LooksUpContainersWithoutMakingStrings) {
    std::map<std::string, int, NaturalLess> sizes = {{"disk 10", 10}, {"disk 2", 2}, {"disk 1", 1}};
    std::vector<std::string> order;
    for (const auto& [name, size] : sizes) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"disk 1", "disk 2", "disk 10"}));
    // Transparent: found by string_view and by C string; equal texts are the same key.
    const auto two = sizes.find(std::string_view("disk 02"));
    ASSERT_NE(two, sizes.end());
    EXPECT_EQ(two->second, 2);
    EXPECT_NE(sizes.find("disk 10"), sizes.end());
    EXPECT_EQ(sizes.find(std::string_view("disk 3")), sizes.end());

    const std::set<std::string_view, NaturalLess> files = {"file 7", "file 007", "file 10"};
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(*files.begin(), "file 7");
}

}  // namespace
}  // namespace vexora
