// Header clicks on a real list: one LVN_COLUMNCLICK per click to the nearest handler window,
// with the clicked column; the header arrow untouched by the click itself; and the reflected
// path, where the parent hands the click back to a list class that sorts itself.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <string>
#include <string_view>
#include <vector>

#include "kit/list_header_view.h"
#include "kit/list_view_control.h"
#include "kit/notification.h"
#include "tests/kit/list_test_support.h"

namespace vexora::kit {
namespace {

using test_support::CellText;
using test_support::ColumnTexts;
using test_support::Fill;

// A window that records every notification it gets and optionally reflects it to the sender.
class RecordingWindow : public QWidget, public NotificationHandler {
  public:
    // Fields are copied by value, so a test can inspect an entry after the sender's notification
    // structure has gone.
    struct Received {
        QWidget* from;
        uintptr_t idFrom;
        int code;
        int iItem;
        int iSubItem;
    };

    explicit RecordingWindow(QWidget* parent = nullptr) : QWidget(parent) {}

    bool OnNotify(NotifyHeader& header, intptr_t& result) override {
        // -2 marks the item and column as not filled in. It differs both from the -1 a column
        // click carries as its item and from every real column, so an entry for another code
        // cannot pass for a click.
        Received entry{header.from, header.idFrom, header.code, -2, -2};
        if (header.code == LVN_COLUMNCLICK) {
            // The header may be read as an NmListView only once the code is known to be
            // LVN_COLUMNCLICK, hence the cast inside this branch.
            const auto& notification = reinterpret_cast<const NmListView&>(header);
            entry.iItem = notification.iItem;
            entry.iSubItem = notification.iSubItem;
        }
        // Stored before reflecting, so the message is counted whether or not the sender then
        // handles it.
        received.push_back(entry);
        if (reflect) {
            reflected = ReflectNotification(header, result);
            return reflected;
        }
        // Without reflection the window claims the notification as handled and leaves `result` as
        // it came.
        return true;
    }

    std::vector<Received> received;
    bool reflect = false;
    // Holds the answer of the latest reflection only; each reflected notification overwrites it.
    bool reflected = false;
};

// Shows `window` with `list` laid out inside it and waits until it is on screen.
void ShowWith(QWidget& window, ListViewControl& list) {
    auto* layout = new QVBoxLayout(&window);
    // Laying the list out makes the window its parent and so its owner, which is why the tests
    // create lists with `new` and never delete them.
    layout->addWidget(&list);
    window.resize(480, 320);
    window.show();
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // calling test is marked failed but carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Clicks the middle of a header item with the mouse.
void ClickHeader(ListViewControl& list, int column) {
    QHeaderView* header = list.ReportView()->header();
    // The section position is in viewport coordinates, as the click needs. With sections of 40 and
    // 80 pixels and no scrolling, column 1 gives 40 + 80 / 2 = 80. The middle also keeps clear of
    // the section edges, where a press would start a resize.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    // A header view receives its mouse events through its viewport, so the click goes there and
    // not to the header itself.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}

TEST(ListViewNotification, EachHeaderClickSendsOneColumnClick) {
    RecordingWindow window;
    auto* list = new ListViewControl(&window, LVS_REPORT);
    list->SetDlgCtrlID(1000);
    const int widths[] = {40, 80, 80, 80};
    for (int column = 0; column < 4; ++column) {
        list->InsertColumn(column, "Column " + std::to_string(column), LVCFMT_RIGHT,
                           widths[column]);
    }
    list->InsertItem(0, "row");
    ShowWith(window, *list);

    // Column 2 appears twice in a row, so a repeated click on the same title has to send a
    // notification of its own.
    const int clicks[] = {0, 1, 2, 3, 2, 2, 0};
    size_t expectedCount = 0;
    for (int column : clicks) {
        SCOPED_TRACE(column);
        ClickHeader(*list, column);
        ++expectedCount;
        // An ASSERT, because calling back() on an empty vector below would be undefined.
        ASSERT_EQ(window.received.size(), expectedCount);
        const RecordingWindow::Received& last = window.received.back();
        EXPECT_EQ(last.code, LVN_COLUMNCLICK);
        EXPECT_EQ(last.iSubItem, column);
        // A column click concerns no row, which the notification expresses as item -1.
        EXPECT_EQ(last.iItem, -1);
        EXPECT_EQ(last.from, list);
        EXPECT_EQ(last.idFrom, 1000u);
    }
}

// Tab from the rows reaches the header; each row of the table is a key and where the keyboard is
// then, and which column, if any, the key clicked.
TEST(ListViewNotification, TheKeyboardReachesTheHeaderAndSpaceOrEnterClicks) {
    RecordingWindow window;
    auto* list = new ListViewControl(&window, LVS_REPORT);
    Fill(*list, 4, {{"b", "2", "y", "q"}, {"a", "3", "x", "p"}});
    ShowWith(window, *list);
    QTreeView* rows = list->ReportView();
    auto* header = qobject_cast<ListHeaderView*>(rows->header());
    ASSERT_NE(header, nullptr);
    rows->setFocus();
    // Taken while the rows have the focus, as the baseline for the header's look once Tab has
    // moved the focus there.
    const QImage unfocused = header->viewport()->grab().toImage();
    QTest::keyClick(rows, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), header);
    // The title the keyboard is on is drawn with the focus frame.
    EXPECT_NE(header->viewport()->grab().toImage(), unfocused);

    struct Step {
        Qt::Key key;
        int focusSection;
        int clicked;  // -1: no click
    };
    // The steps share one header, so each starts where the previous one ended. Two Rights lead
    // from 0 to 2, Return clicks 2 without moving, End jumps to 3 and a further Right stays there;
    // likewise Left stays at 0 after Home.
    const Step steps[] = {
        {Qt::Key_Space, 0, 0},  {Qt::Key_Right, 1, -1}, {Qt::Key_Right, 2, -1},
        {Qt::Key_Return, 2, 2}, {Qt::Key_End, 3, -1},   {Qt::Key_Right, 3, -1},
        {Qt::Key_Enter, 3, 3},  {Qt::Key_Home, 0, -1},  {Qt::Key_Left, 0, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        const size_t before = window.received.size();
        QTest::keyClick(header, step.key);
        EXPECT_EQ(header->FocusSection(), step.focusSection);
        if (step.clicked < 0) {
            EXPECT_EQ(window.received.size(), before);
        } else {
            ASSERT_EQ(window.received.size(), before + 1);
            EXPECT_EQ(window.received.back().code, LVN_COLUMNCLICK);
            EXPECT_EQ(window.received.back().iSubItem, step.clicked);
        }
    }
    // A mouse click on a title leaves the keyboard on the rows.
    rows->setFocus();
    ClickHeader(*list, 1);
    EXPECT_EQ(QApplication::focusWidget(), rows);
}

// A screen reader finds the titles as column headers of the header row, the one the keyboard
// is on focused, and pressing one clicks it.
TEST(ListViewNotification, AScreenReaderFindsTheTitlesAndPressesThem) {
    RecordingWindow window;
    auto* list = new ListViewControl(&window, LVS_REPORT);
    list->InsertColumn(0, "Nonsense", LVCFMT_RIGHT, 40);
    list->InsertColumn(1, "COM port", LVCFMT_RIGHT, 80);
    ShowWith(window, *list);
    auto* header = qobject_cast<ListHeaderView*>(list->ReportView()->header());
    ASSERT_NE(header, nullptr);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(header);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 2);
    header->setFocus();
    header->SetFocusSection(1);
    const char* titles[] = {"Nonsense", "COM port"};
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(titles[column]);
        // Qt's accessibility cache owns these interfaces, so the test must not delete them.
        QAccessibleInterface* title = row->child(column);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(title->text(QAccessible::Name), titles[column]);
        EXPECT_EQ(title->state().focused, column == 1);
        EXPECT_EQ(title->parent(), row);
        // The parent and child checks compare pointers, so the row has to hand out the same
        // interface object each time it is asked for a title.
        EXPECT_EQ(row->indexOfChild(title), column);
        // Only an overlap is required, not equal rectangles.
        EXPECT_TRUE(title->rect().intersects(header->SectionScreenRect(column)));
        QAccessibleActionInterface* actions = title->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        const size_t before = window.received.size();
        actions->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_EQ(window.received.size(), before + 1);
        EXPECT_EQ(window.received.back().iSubItem, column);
    }
    // Checked after both titles were pressed: pressing a title, column 0 included, must leave the
    // keyboard on column 1.
    EXPECT_EQ(row->focusChild(), row->child(1));
}

TEST(ListViewNotification, ClickAloneMovesNoRowAndNoArrow) {
    RecordingWindow window;
    auto* list = new ListViewControl(&window, LVS_REPORT);
    Fill(*list, 3, {{"b", "2", "y"}, {"a", "3", "x"}, {"c", "1", "z"}});
    ShowWith(window, *list);
    QHeaderView* header = list->ReportView()->header();

    ClickHeader(*list, 1);
    EXPECT_FALSE(header->isSortIndicatorShown());
    EXPECT_EQ(ColumnTexts(*list, 0), (std::vector<std::string>{"b", "a", "c"}));

    // `false` means descending. A clickable QHeaderView moves or flips its own indicator when
    // clicked, so the loop clicks two other columns and the sorted one itself to show that the
    // list holds it still.
    list->SetSortIndicator(1, false);
    for (int column : {2, 1, 0}) {
        SCOPED_TRACE(column);
        ClickHeader(*list, column);
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(header->sortIndicatorSection(), 1);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    // One click before the indicator was set and three after it.
    EXPECT_EQ(window.received.size(), 4u);
    EXPECT_EQ(ColumnTexts(*list, 0), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(ListViewNotification, GoesToTheNearestHandlerWindowOnly) {
    RecordingWindow outer;
    auto* inner = new RecordingWindow;
    // A plain widget between the list and the inner window: it handles no notifications, so the
    // search for a handler has to pass over it.
    auto* plain = new QWidget(inner);
    auto* list = new ListViewControl(plain, LVS_REPORT);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(plain);
    auto* plainLayout = new QVBoxLayout(plain);
    plainLayout->addWidget(list);
    Fill(*list, 2, {{"a", "b"}});
    auto* outerLayout = new QVBoxLayout(&outer);
    outerLayout->addWidget(inner);
    outer.resize(480, 320);
    outer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outer));

    ClickHeader(*list, 1);
    ASSERT_EQ(inner->received.size(), 1u);
    EXPECT_EQ(inner->received[0].iSubItem, 1);
    EXPECT_TRUE(outer.received.empty());
}

TEST(ListViewNotification, NoHandlerWindowMeansNobodyHears) {
    QWidget window;
    auto* list = new ListViewControl(&window, LVS_REPORT);
    Fill(*list, 2, {{"b", "1"}, {"a", "2"}});
    ShowWith(window, *list);
    ClickHeader(*list, 0);
    EXPECT_EQ(ColumnTexts(*list, 0), (std::vector<std::string>{"b", "a"}));

    NotifyHeader header{list, 0, LVN_COLUMNCLICK};
    EXPECT_EQ(SendNotification(list, header), 0);
    // An arbitrary non-zero value, so that a write to `result` by the failed reflection would
    // show.
    intptr_t result = 42;
    EXPECT_FALSE(ReflectNotification(header, result));
    EXPECT_EQ(result, 42);
}

// A list class that sorts itself on the column clicks its parent reflects back: it keeps the
// column and direction of the last sort, starts ascending and flips on every click.
class SelfSortingList : public ListViewControl, public NotificationHandler {
  public:
    explicit SelfSortingList(QWidget* parent) : ListViewControl(parent, LVS_REPORT) {
        SetReflectionHandler(this);
    }
    // Runs before either base class is destroyed, so the control never holds a pointer to a
    // handler that is already gone.
    ~SelfSortingList() override { SetReflectionHandler(nullptr); }

    bool OnNotify(NotifyHeader& header, intptr_t& result) override {
        if (header.code != LVN_COLUMNCLICK) return false;
        result = 0;
        sortColumn = reinterpret_cast<NmListView&>(header).iSubItem;
        // Column and direction must be set before sorting, because CompareItems reads both through
        // the context pointer. Since the flip comes first, the very first click sorts descending.
        ascending = !ascending;
        SortItemsEx(CompareItems, reinterpret_cast<intptr_t>(this));
        SetSelectedColumn(sortColumn);
        SetSortIndicator(sortColumn, ascending);
        return true;
    }

    static int CompareItems(intptr_t index1, intptr_t index2, intptr_t context) {
        const auto* list = reinterpret_cast<const SelfSortingList*>(context);
        // The two values are used as row indices and the texts are read from the list itself
        // during the sort.
        const std::string text1 = CellText(*list, static_cast<int>(index1), list->sortColumn);
        const std::string text2 = CellText(*list, static_cast<int>(index2), list->sortColumn);
        // Descending order swaps the operands, so equal texts still compare as 0. The comparison
        // is by text, not by number: "10" would come before "2".
        const int order = list->ascending ? text1.compare(text2) : text2.compare(text1);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }

    int sortColumn = 0;
    bool ascending = true;
};

TEST(ListViewNotification, ReflectedClickSortsTheListThatSentIt) {
    RecordingWindow frame;
    frame.reflect = true;
    auto* list = new SelfSortingList(&frame);
    Fill(*list, 3, {{"b", "2", "y"}, {"a", "3", "x"}, {"c", "1", "z"}});
    ShowWith(frame, *list);
    QHeaderView* header = list->ReportView()->header();

    struct Step {
        int column;
        std::vector<std::string> firstColumn;  // afterwards
        Qt::SortOrder order;
    };
    // The direction flips with every click, whichever column is clicked.
    const Step steps[] = {
        {0, {"c", "b", "a"}, Qt::DescendingOrder}, {0, {"a", "b", "c"}, Qt::AscendingOrder},
        {1, {"a", "b", "c"}, Qt::DescendingOrder}, {2, {"a", "b", "c"}, Qt::AscendingOrder},
        {2, {"c", "b", "a"}, Qt::DescendingOrder},
    };
    // For example, the third click sorts column 1 descending: 3, 2, 1 belong to a, b, c, so the
    // first column reads a, b, c. The fourth sorts column 2 ascending, and x, y, z give the same
    // order.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        const size_t before = frame.received.size();
        ClickHeader(*list, step.column);
        ASSERT_EQ(frame.received.size(), before + 1);
        EXPECT_TRUE(frame.reflected);
        EXPECT_EQ(ColumnTexts(*list, 0), step.firstColumn);
        EXPECT_EQ(list->GetSelectedColumn(), step.column);
        EXPECT_EQ(header->sortIndicatorSection(), step.column);
        EXPECT_EQ(header->sortIndicatorOrder(), step.order);
    }

    // With no reflection handler the frame still receives the click, but the reflection reports
    // false and the rows keep their last order. Had the list still handled it, the direction would
    // have flipped to ascending and given a, b, c.
    list->SetReflectionHandler(nullptr);
    ClickHeader(*list, 0);
    EXPECT_FALSE(frame.reflected);
    EXPECT_EQ(ColumnTexts(*list, 0), (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
}  // namespace vexora::kit
