// Helpers shared by the list control tests: filling a list from a table and reading it back
// through the control's own text operation.
#pragma once

#include <string>
#include <vector>

#include "kit/list_view_control.h"

namespace vexora::kit::test_support {

// Reads a cell the way the sort callbacks do, through GetItemText with a 260-byte buffer.
inline std::string CellText(const ListViewControl& list, int row, int subItem) {
    char buffer[260];
    const int count = list.GetItemText(row, subItem, buffer, sizeof buffer);
    return std::string(buffer, count);
}

// The texts of one sub-item, top row first.
inline std::vector<std::string> ColumnTexts(const ListViewControl& list, int subItem) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(CellText(list, row, subItem));
    return texts;
}

// Appends `columnCount` columns and one row per entry of `rows`, each row's cells in column
// order; rows go in at the end, so the list reads like the table.
inline void Fill(ListViewControl& list, int columnCount,
                 const std::vector<std::vector<std::string>>& rows) {
    for (int column = 0; column < columnCount; ++column) {
        list.InsertColumn(column, "Column " + std::to_string(column), LVCFMT_RIGHT, 60);
    }
    for (const std::vector<std::string>& cells : rows) {
        const int row = list.InsertItem(list.GetItemCount(), cells.empty() ? "" : cells[0]);
        for (int column = 1; column < static_cast<int>(cells.size()); ++column) {
            list.SetItemText(row, column, cells[column]);
        }
    }
}

}  // namespace vexora::kit::test_support
