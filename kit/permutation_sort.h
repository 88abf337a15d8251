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
//
// Rows are read in the order the merges visit them, not in memory order, so each comparison
// would wait for its rows to arrive from memory. While two rows are compared, `ahead(a)` is
// told the two rows one of which the next comparison reads, so that it can ask for them early
// (a hint only; it must not change anything the comparison sees).
template <typename Compare, typename Ahead>
void MergeSortPermutation(std::vector<int32_t>& order, Compare compare, Ahead ahead) {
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
                if (left + 1 < middle) ahead(from[left + 1]);
                if (right + 1 < high) ahead(from[right + 1]);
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

template <typename Compare>
void MergeSortPermutation(std::vector<int32_t>& order, Compare compare) {
    MergeSortPermutation(order, compare, [](int32_t) {});
}

}  // namespace vexora::kit
