// The merge sort behind the list's SortItemsEx: it agrees with a stable reference sort for a
// consistent comparison, and for an inconsistent one it still ends, stays within its buffers
// and returns a permutation.
#include "kit/permutation_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace vexora::kit {
namespace {

// Gives 0, 1, ... count - 1: the order each sort starts from, and also what any permutation of
// those indexes becomes once sorted.
std::vector<int32_t> Identity(size_t count) {
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// At most n * ceil(log2 n) comparisons: one per element per merge pass.
int64_t ComparisonBound(size_t count) {
    // Leaves early because log2(0) is minus infinity, which cannot be converted to an integer.
    if (count < 2) return 0;
    // Nine elements need ceil(3.17) = 4 passes, so the bound is 36.
    return static_cast<int64_t>(count) *
           static_cast<int64_t>(std::ceil(std::log2(static_cast<double>(count))));
}

TEST(MergeSortPermutation, MatchesStableSortOfKeys) {
    struct Case {
        const char* name;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one", {5}},
        {"two in order", {1, 2}},
        {"two reversed", {2, 1}},
        {"three equal", {7, 7, 7}},
        {"reversed run of nine", {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"power of two", {3, 1, 4, 1, 5, 9, 2, 6}},
        {"many ties", {2, 1, 2, 1, 2, 1, 2, 1, 0, 0, 2}},
        {"already sorted", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<int32_t> order = Identity(test.keys.size());
        int64_t comparisons = 0;
        // The sort moves indexes and leaves the keys where they are; the callback looks up the
        // keys by index.
        MergeSortPermutation(order, [&](int32_t a, int32_t b) {
            ++comparisons;
            return test.keys[a] < test.keys[b] ? -1 : (test.keys[a] > test.keys[b] ? 1 : 0);
        });
        std::vector<int32_t> expected = Identity(test.keys.size());
        // A stable sort has exactly one right answer even with ties, so whole orders can be
        // compared: keys 7, 7, 7 must give 0, 1, 2.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int32_t a, int32_t b) { return test.keys[a] < test.keys[b]; });
        EXPECT_EQ(order, expected);
        EXPECT_LE(comparisons, ComparisonBound(test.keys.size()));
    }
}

TEST(MergeSortPermutation, LargeRandomKeysMatchStableSort) {
    std::mt19937 random(20070410);
    // 4097 is one more than a power of two, which leaves a single element over when runs double in
    // length.
    for (size_t count : {17u, 100u, 1000u, 4097u}) {
        SCOPED_TRACE(count);
        std::vector<int> keys(count);
        // Only 50 different keys, so the larger sizes are full of ties and test stability too.
        for (int& key : keys) key = static_cast<int>(random() % 50);
        std::vector<int32_t> order = Identity(count);
        // Keys lie between 0 and 49, so the difference stays within -49 to 49 and cannot overflow.
        MergeSortPermutation(order, [&](int32_t a, int32_t b) { return keys[a] - keys[b]; });
        std::vector<int32_t> expected = Identity(count);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int32_t a, int32_t b) { return keys[a] < keys[b]; });
        EXPECT_EQ(order, expected);
    }
}

// The callbacks only record what they see, and the checks follow once the sort has returned.
TEST(MergeSortPermutation, InconsistentComparisonStillGivesAPermutation) {
    std::mt19937 random(1108);
    const int results[] = {-1, 0, 1, -1000000, 1000000, INT32_MIN, INT32_MAX};
    for (size_t count : {2u, 3u, 5u, 64u, 65u, 1000u}) {
        SCOPED_TRACE(count);
        std::vector<int32_t> order = Identity(count);
        int64_t comparisons = 0;
        bool indexesInRange = true;
        int64_t hints = 0;
        bool hintsInRange = true;
        MergeSortPermutation(
            order,
            [&](int32_t a, int32_t b) {
                ++comparisons;
                if (a < 0 || b < 0 || a >= static_cast<int32_t>(count) ||
                    b >= static_cast<int32_t>(count)) {
                    indexesInRange = false;
                }
                return results[random() % std::size(results)];
            },
            [&](int32_t row) {  // the read-ahead hint names rows of the list only
                ++hints;
                if (row < 0 || row >= static_cast<int32_t>(count)) hintsInRange = false;
            });
        EXPECT_TRUE(indexesInRange);
        EXPECT_TRUE(hintsInRange);
        // Allows at most two hints per comparison, one for each side.
        EXPECT_LE(hints, 2 * comparisons);
        EXPECT_LE(comparisons, ComparisonBound(count));
        // Sorting a copy shows whether each index occurs once: 2, 0, 2 would become 0, 2, 2 and
        // differ from 0, 1, 2.
        std::vector<int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Identity(count));
    }
}

}  // namespace
}  // namespace vexora::kit
