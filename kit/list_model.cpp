// Rows, columns, cell texts and the row sort of the list control.
#include "kit/list_model.h"

#include <QBrush>
#include <QString>
#include <algorithm>
#include <numeric>

#include "kit/list_view_defs.h"
#include "kit/permutation_sort.h"
#include "kit/qt_text.h"

namespace vexora::kit {
namespace {

Qt::Alignment AlignmentOf(int format) {
    // Only the justification bits choose the case; other flags in `format` have no effect here.
    switch (format & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT:
            return Qt::AlignRight | Qt::AlignVCenter;
        case LVCFMT_CENTER:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Clears the sorting flag however the sort is left.
class SortingScope {
  public:
    explicit SortingScope(bool& sorting) : flag(sorting) { flag = true; }
    ~SortingScope() { flag = false; }
    // A copy would clear the flag on its own destruction, while the sort was still running.
    SortingScope(const SortingScope&) = delete;
    SortingScope& operator=(const SortingScope&) = delete;

  private:
    bool& flag;
};

}  // namespace

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListModel::InsertColumn(int column, std::string_view title, int format, int subItem) {
    if (sorting || column < 0) return -1;
    const int count = ColumnCount();
    column = std::min(column, count);
    // A sub-item of 0 or more is taken as given, even if another column shows it already; a
    // negative one asks for the lowest free number. That is worked out before the new column joins
    // the list, so it does not count itself.
    Column added{std::string(title), format, subItem >= 0 ? subItem : UnusedSubItem()};
    if (count == 0) {
        // Model column 0 already exists as the item-text column; it becomes the real one.
        columns.push_back(std::move(added));
        // columnCount() is 1 both before and after this first insertion. An insertion signal would
        // give the views a column too many, so they are told of changed contents instead.
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        EmitColumnChanged(0, {});
    } else {
        beginInsertColumns(QModelIndex(), column, column);
        columns.insert(columns.begin() + column, std::move(added));
        endInsertColumns();
        // The shading stays with the column it was given to.
        if (selectedColumn >= column) ++selectedColumn;
    }
    return column;
}

int ListModel::ColumnFormat(int column) const {
    // With no columns inserted, data() still asks for column 0 and gets the left-aligned default.
    return column >= 0 && column < ColumnCount() ? columns[column].format : LVCFMT_LEFT;
}

int ListModel::ColumnSubItem(int column) const {
    return column >= 0 && column < ColumnCount() ? columns[column].subItem : -1;
}

int ListModel::InsertRow(int row, std::string_view text) {
    if (sorting || row < 0) return -1;
    row = std::min(row, RowCount());
    beginInsertRows(QModelIndex(), row, row);
    Row added;
    added.item.assign(text);
    rows.insert(rows.begin() + row, std::move(added));
    endInsertRows();
    return row;
}

bool ListModel::SetItemData(int row, uint32_t value) {
    if (sorting || !IsRow(row)) return false;
    // No role of data() gives out this value, so no change signal is needed.
    rows[row].itemData = value;
    return true;
}

uint32_t ListModel::ItemData(int row) const {
    return IsRow(row) ? rows[row].itemData : 0;
}

bool ListModel::SetCellText(int row, int subItem, std::string_view text) {
    if (sorting || !IsRow(row) || subItem < 0) return false;
    // Sub-item 0 is let through without a column, since ItemTextRole shows it in any case.
    if (subItem != 0 && !ShowsSubItem(subItem)) return false;
    Row& cells = rows[row];
    if (subItem == 0) {
        cells.item.assign(text);
    } else {
        // Sub-item n is kept at subItems[n - 1]. Setting sub-item 3 in a row that holds only
        // sub-item 1 grows the list to three strings and leaves sub-item 2 empty.
        if (cells.subItems.size() < static_cast<size_t>(subItem)) cells.subItems.resize(subItem);
        cells.subItems[subItem - 1].assign(text);
    }
    // The whole row is reported, because several columns may show the same sub-item and every
    // column gives out the item text under ItemTextRole.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

std::string_view ListModel::CellText(int row, int subItem) const {
    // Reading is not refused during a sort; the comparison callback depends on that.
    if (!IsRow(row) || subItem < 0) return {};
    const Row& cells = rows[row];
    if (subItem == 0) return cells.item;
    return static_cast<size_t>(subItem) <= cells.subItems.size()
               ? std::string_view(cells.subItems[subItem - 1])
               : std::string_view();
}

bool ListModel::DeleteAllRows() {
    if (sorting) return false;
    // An empty list has no valid range to announce (it would be 0 to -1), yet counts as success.
    if (rows.empty()) return true;
    beginRemoveRows(QModelIndex(), 0, RowCount() - 1);
    rows.clear();
    endRemoveRows();
    return true;
}

bool ListModel::SortRows(ListCompareFunc compare, intptr_t context) {
    if (compare == nullptr || sorting) return false;
    std::vector<int32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    {
        // Only `order` is worked on in this block. If the callback throws, the flag is cleared and
        // the rows are as they were.
        SortingScope scope(sorting);
        MergeSortPermutation(
            order,
            [compare, context](int32_t first, int32_t second) {
                return compare(first, second, context);
            },
            [this](int32_t row) { PrefetchRow(row); });
    }
    // A permutation in ascending order is the one that moves nothing, so a list already sorted,
    // empty or of one row causes no layout change.
    if (!std::is_sorted(order.begin(), order.end())) ApplyOrder(order);
    return true;
}

// Asks for a row's memory ahead of a comparison that will read it. The row holds the item's
// text when it is short, as cell texts mostly are; a longer text's storage is not asked for,
// since finding it would mean waiting for the row.
void ListModel::PrefetchRow(int32_t row) const {
#if defined(__GNUC__)
    __builtin_prefetch(&rows[static_cast<size_t>(row)]);
#else
    (void)row;
#endif
}

void ListModel::ApplyOrder(const std::vector<int32_t>& order) {
    // This has to go out before any row moves: views use it to save their state as persistent
    // indexes, which are remapped below.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    std::vector<int32_t> newRowOf(rows.size());
    for (size_t position = 0; position < order.size(); ++position) {
        // `order` gives the old row for each new position, `newRowOf` the reverse: order {2, 0, 1}
        // gives newRowOf {1, 2, 0}. Each old row must occur exactly once, as its texts are moved
        // out here.
        sorted.push_back(std::move(rows[order[position]]));
        newRowOf[order[position]] = static_cast<int32_t>(position);
    }
    rows = std::move(sorted);

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        // The saved indexes still carry old row numbers; the column stays as it is.
        after.append(index(newRowOf[old.row()], old.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool ListModel::SetSelectedColumn(int column) {
    if (column < -1 || column >= ColumnCount()) return false;
    const int previous = selectedColumn;
    selectedColumn = column;
    if (previous != column) {
        // The new column is already stored, so a view that reads the background on either signal
        // gets the new state. A column of -1 is ignored by EmitColumnChanged.
        EmitColumnChanged(previous, {Qt::BackgroundRole});
        EmitColumnChanged(column, {Qt::BackgroundRole});
    }
    return true;
}

void ListModel::SetShadeColor(const QColor& color) {
    // The control sets the colour again on every style change; an equal one causes no repaint.
    if (color == shadeColor) return;
    shadeColor = color;
    EmitColumnChanged(selectedColumn, {Qt::BackgroundRole});
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(ColumnCount(), 1);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this || !IsRow(index.row())) return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return ToQString(CellText(index.row(), SubItemOfModelColumn(column)));
        case ItemTextRole:
            return ToQString(CellText(index.row(), 0));
        case Qt::TextAlignmentRole:
            return static_cast<int>(AlignmentOf(ColumnFormat(column)));
        case Qt::BackgroundRole:
            // Until a shade colour has been set it is invalid, and a selected column is drawn like
            // the others.
            if (column == selectedColumn && shadeColor.isValid()) return QBrush(shadeColor);
            return {};
        default:
            return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return ToQString(columns[section].title);
        case Qt::TextAlignmentRole:
            return static_cast<int>(AlignmentOf(columns[section].format));
        default:
            return {};
    }
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool ListModel::ShowsSubItem(int subItem) const {
    return std::any_of(columns.begin(), columns.end(),
                       [subItem](const Column& column) { return column.subItem == subItem; });
}

int ListModel::UnusedSubItem() const {
    // With columns on sub-items 0, 1 and 3 the search stops at 2; with none it stops at 0.
    int candidate = 0;
    while (ShowsSubItem(candidate)) ++candidate;
    return candidate;
}

int ListModel::SubItemOfModelColumn(int column) const {
    return ColumnCount() == 0 ? 0 : ColumnSubItem(column);
}

void ListModel::EmitColumnChanged(int column, const QList<int>& roles) {
    // Without rows the last index would be row -1, so there is nothing to report.
    if (column < 0 || column >= columnCount() || rows.empty()) return;
    // An empty role list, as InsertColumn passes, tells the views that any role may have changed.
    emit dataChanged(index(0, column), index(RowCount() - 1, column), roles);
}

}  // namespace vexora::kit
