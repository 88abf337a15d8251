// ListViewControl: the kit's list-view control, the one widget behind every list of the
// programs. It offers the list operations the programs call, by their names, over a ListModel
// that it owns, and draws the model with a QTreeView in report view and a QListView in the
// icon and list views. A click on a header item sends LVN_COLUMNCLICK to the parent window.
// Covered by tests/kit/list_view_control_test.cpp, tests/kit/list_view_sort_test.cpp and
// tests/kit/list_view_notification_test.cpp.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "kit/list_model.h"
#include "kit/list_view_defs.h"
#include "kit/notification.h"

class QAbstractItemView;
class QListView;
class QStackedLayout;
class QTreeView;

namespace vexora::kit {

// The list control. It owns its model and its two views (the one in use as a child widget, the
// other without a parent while it is not); the parent widget owns the control. The style word holds
// the view type (LVS_ICON, LVS_REPORT, LVS_SMALLICON, LVS_LIST), LVS_SHOWSELALWAYS and WS_BORDER;
// the extended style word WS_EX_CLIENTEDGE. Other bits are kept and read back but change nothing in
// the drawing.
//
// Column clicks go to the nearest enclosing NotificationHandler window (SendNotification), as
// an NmListView with code LVN_COLUMNCLICK, iItem -1 and iSubItem the clicked column. The
// parent handles it there or hands it back with ReflectNotification to the handler set with
// SetReflectionHandler.
class ListViewControl : public QWidget, public NotifyingControl {
    Q_OBJECT

  public:
    explicit ListViewControl(QWidget* parent = nullptr, uint32_t style = LVS_ICON,
                             uint32_t exStyle = 0);
    ~ListViewControl() override;

    // Columns. The format's LVCFMT_JUSTIFYMASK bits align the column; a negative width leaves
    // the header's default width; a negative sub-item picks the lowest one no column shows.
    // Returns the new column's index or -1. Widths, given and read, are pixels of the classic
    // system font (font_units.h): the header shows them grown to the control's font.
    int InsertColumn(int column, std::string_view title, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;

    // Rows. InsertItem puts a row with `text` as its item text at `index` (or at the end) and
    // returns where it stands, or -1.
    int InsertItem(int index, std::string_view text);
    int GetItemCount() const;
    bool SetItemData(int row, uint32_t value);
    uint32_t GetItemData(int row) const;
    bool SetItemText(int row, int subItem, std::string_view text);
    // Copies at most bufferSize - 1 bytes of the cell and a terminating zero into `buffer` and
    // returns the number of bytes copied (so 259 at most for the usual 260-byte buffer). A
    // cell that does not exist reads as empty; with no room at all nothing is written.
    int GetItemText(int row, int subItem, char* buffer, int bufferSize) const;
    bool DeleteAllItems();

    // Sorts the rows by `compare` over their current indexes with `context` passed through;
    // equal rows keep their order. See ListModel::SortRows.
    bool SortItemsEx(ListCompareFunc compare, intptr_t context);
    // Shades a column's cells; -1 shades none. False for a column the list does not have.
    bool SetSelectedColumn(int column);
    int GetSelectedColumn() const;
    // Shows the header's sort arrow on `column` pointing the way of `ascending`; -1 hides it.
    // The comparison callback does not tell the control which way it sorted, so the code that
    // sorts says so here; a header click by itself leaves the arrow as it was. False for a
    // column the list does not have.
    bool SetSortIndicator(int column, bool ascending);
    int GetSortIndicatorColumn() const { return sortIndicatorColumn; }
    bool GetSortIndicatorAscending() const { return sortIndicatorAscending; }

    // Style words. ModifyStyle and ModifyStyleEx return whether the word changed.
    uint32_t GetStyle() const { return style; }
    void SetStyle(uint32_t newStyle);
    bool ModifyStyle(uint32_t remove, uint32_t add);
    uint32_t GetExStyle() const { return exStyle; }
    void SetExStyle(uint32_t newExStyle);
    bool ModifyStyleEx(uint32_t remove, uint32_t add);

    // The control's window text, which screen readers read as the list's name; a list without
    // one is named by the caption of the window it is in.
    void SetWindowText(const QString& text);
    const QString& GetWindowText() const { return windowText; }

    // The control number that goes out as NotifyHeader::idFrom.
    void SetDlgCtrlID(uintptr_t id) { controlId = id; }
    uintptr_t GetDlgCtrlID() const { return controlId; }

    // The parts that draw the list, for layouts and tests.
    QTreeView* ReportView() const { return reportView; }
    QListView* IconView() const { return iconView; }
    const ListModel* Model() const { return model; }

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Keeps the views' own copy key from acting: copying is the program's Edit command, which
    // may be disabled or do nothing, so the key goes on to the window as any other.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnHeaderClicked(int column);
    // Puts `shown` in the control and takes the other view out of it.
    void ShowOnly(QAbstractItemView* shown);
    void ApplyStyle();
    void ApplyPalette();
    void ApplySortIndicator();
    // Names the control and its views; watches the caption it takes the name from.
    void ApplyAccessibleName();

    uint32_t style;
    uint32_t exStyle;
    uintptr_t controlId = 0;
    QString windowText;
    QPointer<QWidget> captionWindow;  // whose caption names a list without text
    int sortIndicatorColumn = -1;
    bool sortIndicatorAscending = true;
    bool applyingSortIndicator = false;
    ListModel* model;
    QStackedLayout* stack;
    QTreeView* reportView;
    QListView* iconView;
};

}  // namespace vexora::kit
