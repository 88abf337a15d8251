// SortState<T>: the sorting mix-in of every sortable list class. A click on a column header
// stores the column, flips the direction and sorts the list's rows by that column's texts with
// the natural-order comparison; the sorted column then becomes the list's selected column.
// Every list starts flagged ascending, so the first click sorts descending.
//
// T is the list class that derives from SortState<T>. It gives access to its list control
// through GetListCtrl(), which offers the list operations used here:
//   int  GetItemText(int row, int subItem, char* buffer, int bufferSize)  -- copies <= 259 bytes
//   bool SortItemsEx(int (*compare)(intptr_t, intptr_t, intptr_t), intptr_t context)
//   bool SetSelectedColumn(int column)
//   bool SetSortIndicator(int column, bool ascending)                     -- optional
// Each T has its own comparison instance and compiled number pattern. Covered by
// tests/sorting/sort_state_test.cpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "sorting/natural_compare.h"

namespace vexora {

template <typename T>
class SortState {
  public:
    // The list-view text buffer: 259 bytes and a terminating zero.
    static constexpr int kTextBufferSize = 260;

    int32_t sortColumn = 0;
    int32_t ascending = 1;

    // Handles the list's column-click notification (any record with iSubItem, the clicked
    // column); the notification's result is always 0.
    template <typename Notification, typename Result>
    void OnColumnClick(const Notification* notification, Result* result) {
        *result = 0;
        sortColumn = notification->iSubItem;
        ascending = ascending ? 0 : 1;
        auto& list = static_cast<T*>(this)->GetListCtrl();
        list.SortItemsEx(&SortState::CompareItems, reinterpret_cast<intptr_t>(this));
        if constexpr (requires { list.SetSortIndicator(0, true); })
            list.SetSortIndicator(sortColumn, ascending != 0);
        list.SetSelectedColumn(sortColumn);
    }

    // The list's sort callback: the rows' current indexes and the address of this SortState.
    // Both cell texts are fetched afresh for every pair; descending exchanges the arguments.
    static int CompareItems(intptr_t index1, intptr_t index2, intptr_t context) {
        auto* state = reinterpret_cast<SortState*>(context);
        T* owner = static_cast<T*>(state);
        if (owner == nullptr) return 0;
        auto& list = owner->GetListCtrl();
        char text1[kTextBufferSize];
        char text2[kTextBufferSize];
        const std::string_view first = FetchText(list, index1, state->sortColumn, text1);
        const std::string_view second = FetchText(list, index2, state->sortColumn, text2);
        return state->ascending ? CompareNatural(first, second) : CompareNatural(second, first);
    }

    // This list class's own natural-order comparison.
    static int CompareNatural(std::string_view first, std::string_view second) {
        return NaturalComparison<T>::CompareNatural(first, second);
    }

  private:
    template <typename List>
    static std::string_view FetchText(List& list, intptr_t row, int32_t column,
                                      char (&buffer)[kTextBufferSize]) {
        buffer[0] = '\0';
        int count = list.GetItemText(static_cast<int>(row), column, buffer, kTextBufferSize);
        if (count < 0) count = 0;
        if (count > kTextBufferSize - 1) count = kTextBufferSize - 1;
        return std::string_view(buffer, static_cast<size_t>(count));
    }
};

}  // namespace vexora
