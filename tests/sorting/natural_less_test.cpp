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
