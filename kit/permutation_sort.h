// The list's row sort: a stable bottom-up merge sort of a permutation of row indexes.
// The rows themselves do not move while it runs, so a comparison can read any row by its
// current index; the caller applies the finished permutation in one step. Covered by
// tests/kit/permutation_sort_test.cpp.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexora::kit {

// Sorts `order` (row indexes) by `compare(a, b)`, which returns a negative value when row a
// comes before row b, a positive value when after, and 0 when they are equal; equal rows keep
// their relative order. The comparison need not be consistent: every merge step takes exactly
// one element from one of its two runs, so the sort always makes at most
// n * ceil(log2 n) comparisons, touches only the two buffers, and leaves `order` a permutation
// of what it held.
template <typename Compare>
void MergeSortPermutation(std::vector<int32_t>& order, Compare compare) {
    const size_t count = order.size();
    if (count < 2) return;
    std::vector<int32_t> scratch(count);
    int32_t* from = order.data();
    int32_t* to = scratch.data();
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t low = 0; low < count; low += 2 * width) {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            size_t left = low;
            size_t right = middle;
            size_t out = low;
            while (left < middle && right < high) {
                // Only a strictly later left element yields to the right run: that keeps ties
                // in their original order.
                if (compare(from[left], from[right]) > 0) {
                    to[out++] = from[right++];
                } else {
                    to[out++] = from[left++];
                }
            }
            while (left < middle) to[out++] = from[left++];
            while (right < high) to[out++] = from[right++];
        }
        std::swap(from, to);
    }
    if (from != order.data()) std::copy(from, from + count, order.data());
}

}  // namespace vexora::kit
