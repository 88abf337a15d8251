// The data behind the list control: columns (title, format, the sub-item each shows) and rows
// of byte strings, one per sub-item, plus a 32-bit item value per row. Texts are kept as the
// bytes the program gave and shown as UTF-8. The model belongs to its ListViewControl, which
// is the only code that changes it; the views only read it. Covered by
// tests/kit/list_view_control_test.cpp and tests/kit/list_view_sort_test.cpp.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexora::kit {

// The sort callback: compares the rows at the current indexes index1 and index2 and returns a
// negative value when index1 comes first, a positive value when it comes second, 0 when equal.
using ListCompareFunc = int (*)(intptr_t index1, intptr_t index2, intptr_t context);

// Rows and columns of the list. Cells are addressed by row and sub-item: sub-item 0 is the
// item's own text, which every row has; each column shows one sub-item, by default the lowest
// number no other column shows, so columns inserted one after the other show sub-items 0, 1, 2.
//
// For Qt the model always has at least one column: with no columns inserted yet, model column
// 0 stands for the item texts (hidden in report view, the labels of icon view).
class ListModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The item's own text (sub-item 0), in every model column: what icon view shows.
    static constexpr int ItemTextRole = Qt::UserRole + 1;

    explicit ListModel(QObject* parent = nullptr);

    // Columns. InsertColumn returns the index of the new column (a column past the end is
    // appended), or -1 when `column` is negative or the rows are being sorted.
    int ColumnCount() const { return static_cast<int>(columns.size()); }
    int InsertColumn(int column, std::string_view title, int format, int subItem);
    int ColumnFormat(int column) const;
    int ColumnSubItem(int column) const;

    // Rows. InsertRow returns the index of the new row (a row past the end is appended), or
    // -1 when `row` is negative or the rows are being sorted.
    int RowCount() const { return static_cast<int>(rows.size()); }
    int InsertRow(int row, std::string_view text);
    bool SetItemData(int row, uint32_t value);
    uint32_t ItemData(int row) const;
    // A cell can be set in sub-item 0 and in every sub-item that a column shows.
    bool SetCellText(int row, int subItem, std::string_view text);
    // The cell's bytes; empty for a cell never set or outside the list. Valid until the next
    // change of the model.
    std::string_view CellText(int row, int subItem) const;
    bool DeleteAllRows();

    // Sorts the rows with `compare` over their current indexes. While it runs every row stays
    // where it is and the model refuses every change to its rows and columns (including a
    // nested sort), so the callback may read any cell by index. The new order is applied in
    // one layout change, with the views' persistent indexes (selection, current row) moved
    // along with their rows. Returns false only for a missing callback or a nested sort.
    bool SortRows(ListCompareFunc compare, intptr_t context);
    bool IsSorting() const { return sorting; }

    // The selected column, -1 for none, is drawn on a background of `shadeColor`.
    bool SetSelectedColumn(int column);
    int SelectedColumn() const { return selectedColumn; }
    void SetShadeColor(const QColor& color);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    struct Column {
        std::string title;
        int format = 0;
        int subItem = 0;
    };
    // The item's own text is kept in the row itself, so that reading it, as a sort by the
    // first column does for every comparison, takes no further indirection.
    struct Row {
        std::string item;                   // sub-item 0
        std::vector<std::string> subItems;  // sub-items 1 and up; missing ones are empty
        uint32_t itemData = 0;
    };

    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    void PrefetchRow(int32_t row) const;
    bool ShowsSubItem(int subItem) const;
    int UnusedSubItem() const;
    int SubItemOfModelColumn(int column) const;
    void EmitColumnChanged(int column, const QList<int>& roles);
    void ApplyOrder(const std::vector<int32_t>& order);

    std::vector<Column> columns;
    std::vector<Row> rows;
    int selectedColumn = -1;
    QColor shadeColor;
    bool sorting = false;
};

}  // namespace vexora::kit
