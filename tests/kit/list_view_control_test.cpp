// The list control's operations on real widgets: columns, rows, item data, cell texts and
// their truncation, deleting rows, view types and frames, the shaded selected column and the
// header's sort arrow.
#include "kit/list_view_control.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>
#include <string>
#include <vector>

#include "tests/kit/list_test_support.h"

namespace vexora::kit {
namespace {

using test_support::CellText;
using test_support::ColumnTexts;
using test_support::Fill;

// Takes a column position and asks the model what that column displays, while CellText asks the
// control by sub-item number. The two answers differ as soon as a column shows a sub-item with
// another number, so tests that insert columns need both.
QString DisplayText(const ListViewControl& list, int row, int column) {
    const ListModel* model = list.Model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

// Shows the list in a window of its own and waits until it is on screen.
void ShowList(ListViewControl& list) {
    // The fixed size leaves room for the three 60-pixel columns and the few rows that Fill
    // creates, so the cells read later by CellBackground lie inside the visible area.
    list.resize(480, 320);
    list.show();
    // A failed ASSERT leaves only this helper; the calling test carries on with a list that may
    // not be painted. gtest's ASSERT macros also need the helper to return void.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
}

// The colour the report view painted at the left edge of a cell (away from right-aligned text).
QRgb CellBackground(const ListViewControl& list, int row, int column) {
    QTreeView* view = list.ReportView();
    const QRect cell = view->visualRect(list.Model()->index(row, column));
    // visualRect answers in viewport coordinates, so the picture is taken of the viewport. A grab
    // of the whole view would include the header and frame and shift the cell.
    const QImage image = view->viewport()->grab().toImage();
    return image.pixel(cell.left() + 2, cell.center().y());
}

// Each column is inserted with its own format and width, then read back through the model and the
// control. Width 0 is among the cases, so an empty-looking column must still count and report 0
// rather than a default.
TEST(ListViewControlColumns, KeepTitleFormatAndWidth) {
    struct Case {
        const char* title;
        int format;
        int width;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {"Nonsense", LVCFMT_RIGHT, 40, Qt::AlignRight},
        {"COM port", LVCFMT_LEFT, 80, Qt::AlignLeft},
        {"Date1", LVCFMT_CENTER, 120, Qt::AlignHCenter},
        {"Date2", LVCFMT_RIGHT, 0, Qt::AlignRight},
    };
    ListViewControl list(nullptr, LVS_REPORT);
    // With no column inserted, section 0 of the report view is expected to be hidden; the first
    // InsertColumn has to bring it into view, which the second check after the loop confirms.
    EXPECT_TRUE(list.ReportView()->isColumnHidden(0));
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list.InsertColumn(column, cases[column].title, cases[column].format,
                                    cases[column].width),
                  column);
    }
    // The cell alignment is read from row 0, so one row has to exist for that index to be valid.
    list.InsertItem(0, "cell");
    ASSERT_EQ(list.GetColumnCount(), 4);
    EXPECT_FALSE(list.ReportView()->isColumnHidden(0));
    const ListModel* model = list.Model();
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(cases[column].title);
        EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(cases[column].title));
        EXPECT_EQ(list.GetColumnWidth(column), cases[column].width);
        const auto cellAlignment =
            Qt::Alignment(model->data(model->index(0, column), Qt::TextAlignmentRole).toInt());
        const auto headerAlignment =
            Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        // Only the horizontal part is compared, so a vertical flag such as AlignVCenter in the
        // same value does not matter here.
        EXPECT_EQ(cellAlignment & Qt::AlignHorizontal_Mask, cases[column].alignment);
        EXPECT_EQ(headerAlignment & Qt::AlignHorizontal_Mask, cases[column].alignment);
    }
}

// An index beyond the last column is pulled back to the column count, and the return value is the
// position actually used. With two columns a request for 9 returns 2; a request for -1 returns -1
// and adds nothing.
TEST(ListViewControlColumns, InsertIndexIsClampedOrRefused) {
    struct Case {
        const char* name;
        int existing;
        int requested;
        int expected;
        std::vector<std::string> titles;  // afterwards, left to right
    };
    const Case cases[] = {
        {"first column", 0, 0, 0, {"new"}},
        {"first column asked far right", 0, 7, 0, {"new"}},
        {"in the middle", 2, 1, 1, {"c0", "new", "c1"}},
        {"in front", 2, 0, 0, {"new", "c0", "c1"}},
        {"past the end appends", 2, 9, 2, {"c0", "c1", "new"}},
        {"negative is refused", 2, -1, -1, {"c0", "c1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ListViewControl list(nullptr, LVS_REPORT);
        for (int column = 0; column < test.existing; ++column) {
            list.InsertColumn(column, "c" + std::to_string(column));
        }
        EXPECT_EQ(list.InsertColumn(test.requested, "new"), test.expected);
        std::vector<std::string> titles;
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            // The titles are collected from the model in display order, so a column put in the
            // wrong place fails even when the returned index is right.
            titles.push_back(list.Model()
                                 ->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                 .toString()
                                 .toStdString());
        }
        EXPECT_EQ(titles, test.titles);
    }
}

// A column's position and its sub-item number are separate things. Fill gives columns 0 and 1 the
// sub-items 0 and 1; the column then inserted in front takes the unused number 2, so position 0
// shows sub-item 2 and the older columns move right with their texts.
TEST(ListViewControlColumns, ColumnInsertedInFrontShowsAFreshSubItem) {
    ListViewControl list(nullptr, LVS_REPORT);
    Fill(list, 2, {{"a0", "b1"}});
    ASSERT_EQ(list.InsertColumn(0, "C"), 0);

    // The texts stay with their sub-items and so with their columns.
    EXPECT_EQ(DisplayText(list, 0, 0), "");
    EXPECT_EQ(DisplayText(list, 0, 1), "a0");
    EXPECT_EQ(DisplayText(list, 0, 2), "b1");
    // CellText goes by sub-item, so number 1 still gives "b1" although that text now stands in
    // display column 2.
    EXPECT_EQ(CellText(list, 0, 1), "b1");

    // Sub-item 2 belongs to the new front column, so the text written there appears at display
    // column 0. Sub-item 3 has no column at this point and is refused.
    EXPECT_TRUE(list.SetItemText(0, 2, "c2"));
    EXPECT_EQ(DisplayText(list, 0, 0), "c2");
    EXPECT_FALSE(list.SetItemText(0, 3, "nobody shows it"));

    // A column given a sub-item explicitly shows that one.
    ASSERT_EQ(list.InsertColumn(3, "Again item text", LVCFMT_LEFT, 50, 0), 3);
    // The last argument of InsertColumn named sub-item 0, so columns 1 and 3 now both show "a0".
    EXPECT_EQ(DisplayText(list, 0, 3), "a0");
}

TEST(ListViewControlRows, InsertItemReturnsWhereTheRowStands) {
    ListViewControl list(nullptr, LVS_REPORT);
    list.InsertColumn(0, "Text");
    // Rows put in at the top push the earlier ones down, as the demonstration fill does.
    for (const char* text : {"first", "second", "third"}) {
        const int row = list.InsertItem(0, text);
        EXPECT_EQ(row, 0);
        // The first letter of the text serves as item data, which lets the later checks tell
        // whether data and text travelled together when rows were pushed down.
        list.SetItemData(row, static_cast<uint32_t>(text[0]));
    }
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(list.GetItemData(0), uint32_t('t'));
    EXPECT_EQ(list.GetItemData(2), uint32_t('f'));

    // With three rows present, index 99 is pulled back to the end and the call returns 3. A
    // negative index is refused with -1 and leaves the rows alone.
    EXPECT_EQ(list.InsertItem(99, "appended"), 3);
    EXPECT_EQ(list.InsertItem(2, "middle"), 2);
    EXPECT_EQ(list.InsertItem(-1, "refused"), -1);
    EXPECT_EQ(ColumnTexts(list, 0),
              (std::vector<std::string>{"third", "second", "middle", "first", "appended"}));
    // Item data moved with the rows; new rows start at 0.
    EXPECT_EQ(list.GetItemData(3), uint32_t('f'));
    EXPECT_EQ(list.GetItemData(2), 0u);
    EXPECT_EQ(list.GetItemData(5), 0u);
}

TEST(ListViewControlRows, ItemDataHoldsEveryThirtyTwoBitValue) {
    ListViewControl list(nullptr, LVS_REPORT);
    // The values sit on both sides of the sign bit, so storage that passes through a signed or
    // narrower type and loses bits would show up here.
    const uint32_t values[] = {0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu};
    for (uint32_t value : values) {
        SCOPED_TRACE(value);
        const int row = list.InsertItem(list.GetItemCount(), "row");
        EXPECT_TRUE(list.SetItemData(row, value));
        EXPECT_EQ(list.GetItemData(row), value);
    }
    // The loop left five rows, 0 to 4, which makes 5 the first index past the end.
    EXPECT_FALSE(list.SetItemData(5, 1));
    EXPECT_FALSE(list.SetItemData(-1, 1));
}

// The table of two rows by two columns is tried inside, one past the end and at -1 in each
// direction. SetItemText must report a refusal and must also leave the existing cells unchanged.
TEST(ListViewControlRows, SetItemTextOnlyWhereACellExists) {
    struct Case {
        int row;
        int subItem;
        bool accepted;
    };
    const Case cases[] = {
        {0, 0, true},  {0, 1, true},   {1, 1, true},   {0, 2, false},
        {2, 0, false}, {-1, 0, false}, {0, -1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.row) + "," + std::to_string(test.subItem));
        ListViewControl list(nullptr, LVS_REPORT);
        Fill(list, 2, {{"r0c0", "r0c1"}, {"r1c0", "r1c1"}});
        EXPECT_EQ(list.SetItemText(test.row, test.subItem, "changed"), test.accepted);
        // Searching the whole table, not just the requested cell, catches a write that lands in
        // the wrong place. An accepted call must change one cell, a refused one none.
        int changed = 0;
        for (int row = 0; row < 2; ++row) {
            for (int subItem = 0; subItem < 2; ++subItem) {
                if (CellText(list, row, subItem) == "changed") {
                    ++changed;
                    EXPECT_EQ(row, test.row);
                    EXPECT_EQ(subItem, test.subItem);
                }
            }
        }
        EXPECT_EQ(changed, test.accepted ? 1 : 0);
    }
}

// The size given to GetItemText includes the terminating zero, so 260 leaves 259 bytes for text. A
// text of 259 bytes comes back whole, one of 260 loses its last byte, and the count returned
// leaves out the terminator.
TEST(ListViewControlText, GetItemTextCopiesAtMost259Bytes) {
    const int lengths[] = {0, 1, 258, 259, 260, 261, 1000};
    for (int length : lengths) {
        SCOPED_TRACE(length);
        std::string text;
        // The running alphabet makes neighbouring bytes differ, so a copy that starts at the wrong
        // offset does not pass as correct.
        for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        ListViewControl list(nullptr, LVS_REPORT);
        Fill(list, 2, {{"item", ""}});
        ASSERT_TRUE(list.SetItemText(0, 1, text));

        // The buffer is 40 bytes longer than the size passed on; that tail keeps its '#' fill and
        // reveals a write beyond the limit.
        char buffer[300];
        std::memset(buffer, '#', sizeof buffer);
        const int count = list.GetItemText(0, 1, buffer, 260);
        const int expected = std::min(length, 259);
        EXPECT_EQ(count, expected);
        EXPECT_EQ(std::string(buffer, count), text.substr(0, expected));
        EXPECT_EQ(buffer[count], '\0');
        // Nothing past the caller's 260 bytes is touched.
        EXPECT_EQ(std::string(buffer + 260, 40), std::string(40, '#'));
    }
}

TEST(ListViewControlText, GetItemTextWithSmallBuffersAndMissingCells) {
    ListViewControl list(nullptr, LVS_REPORT);
    // The row has one cell while the list has two columns, so sub-item 1 is shown by a column but
    // was never given a text.
    Fill(list, 2, {{"abcdef"}});
    struct Case {
        const char* name;
        int row;
        int subItem;
        int bufferSize;
        int expectedCount;
        const char* expectedText;  // null: the buffer must stay untouched
    };
    // A size of 4 holds "abc" and the terminator, and a size of 1 holds the terminator alone. With
    // size 0 or less nothing may be written, while a missing row or sub-item still yields an
    // empty, terminated string.
    const Case cases[] = {
        {"room for three bytes", 0, 0, 4, 3, "abc"},
        {"room for the terminator only", 0, 0, 1, 0, ""},
        {"no room", 0, 0, 0, 0, nullptr},
        {"negative size", 0, 0, -5, 0, nullptr},
        {"cell never set", 0, 1, 260, 0, ""},
        {"row past the end", 1, 0, 260, 0, ""},
        {"negative row", -1, 0, 260, 0, ""},
        {"sub-item nobody shows", 0, 7, 260, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(list.GetItemText(test.row, test.subItem, buffer, test.bufferSize),
                  test.expectedCount);
        // Returning 0 is not enough to tell the two outcomes apart: either the buffer was left as
        // it was, or a terminator was stored in its first byte.
        if (test.expectedText == nullptr) {
            EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
        } else {
            EXPECT_STREQ(buffer, test.expectedText);
        }
    }
    EXPECT_EQ(list.GetItemText(0, 0, nullptr, 260), 0);
}

TEST(ListViewControlText, BytesAreKeptAndShownAsUtf8) {
    ListViewControl list(nullptr, LVS_REPORT);
    // The literal is split because a hex escape takes in every hex digit that follows; without the
    // break the "e" would be read as part of \x9f.
    const std::string bytes =
        "Gr\xc3\xb6\xc3\x9f"
        "e 7";
    Fill(list, 1, {{bytes}});
    // The control hands back the 9 stored bytes unchanged, while the display text decodes them to
    // 7 characters. Sizes given to GetItemText therefore count bytes, not letters.
    EXPECT_EQ(CellText(list, 0, 0), bytes);
    EXPECT_EQ(DisplayText(list, 0, 0), QString::fromUtf8(u8"Größe 7"));
}

TEST(ListViewControlRows, DeleteAllItemsKeepsColumnsAndMarks) {
    ListViewControl list(nullptr, LVS_REPORT);
    Fill(list, 3, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    // Both marks are put on the last column, so a reset to -1 or to 0 during the deletion would be
    // noticed.
    list.SetSelectedColumn(2);
    list.SetSortIndicator(2, false);

    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.Model()->rowCount(), 0);
    EXPECT_EQ(CellText(list, 0, 0), "");
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetSelectedColumn(), 2);
    EXPECT_EQ(list.GetSortIndicatorColumn(), 2);

    // Deleting from an already empty list also succeeds. The next insert asks for row 5, is pulled
    // back to 0, and must not find the old text "b" in sub-item 1.
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.InsertItem(5, "again"), 0);
    EXPECT_EQ(CellText(list, 0, 0), "again");
    EXPECT_EQ(CellText(list, 0, 1), "");
}

TEST(ListViewControlStyle, ViewTypeChoosesTheView) {
    struct Case {
        const char* name;
        uint32_t style;
        bool report;
        QListView::ViewMode mode;
        QListView::Flow flow;
    };
    // The view type is a field inside the style word, so additional bits such as WS_BORDER must
    // not change the choice. For the report cases mode and flow are only fillers, since they are
    // compared for the icon view alone.
    const Case cases[] = {
        {"icon", LVS_ICON, false, QListView::IconMode, QListView::LeftToRight},
        {"report", LVS_REPORT, true, QListView::IconMode, QListView::LeftToRight},
        {"small icon", LVS_SMALLICON, false, QListView::ListMode, QListView::LeftToRight},
        {"list", LVS_LIST, false, QListView::ListMode, QListView::TopToBottom},
        {"report with other bits", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, true,
         QListView::IconMode, QListView::LeftToRight},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ListViewControl list(nullptr, test.style);
        EXPECT_EQ(list.GetStyle(), test.style);
        // isVisibleTo tells whether a child would be visible if the list were shown, so the choice
        // of view can be checked without opening a window.
        EXPECT_EQ(list.ReportView()->isVisibleTo(&list), test.report);
        EXPECT_EQ(list.IconView()->isVisibleTo(&list), !test.report);
        if (!test.report) {
            EXPECT_EQ(list.IconView()->viewMode(), test.mode);
            EXPECT_EQ(list.IconView()->flow(), test.flow);
        }
    }
}

TEST(ListViewControlStyle, SwitchingFromIconToReportView) {
    // LVS_ICON is zero, so a style without any view type bits means icon view.
    ListViewControl list(nullptr, WS_BORDER);
    // Zero columns are requested on purpose: InsertItem has to accept rows, and the icon view has
    // to show them, without any column.
    Fill(list, 0, {{"one"}, {"two"}});
    ShowList(list);
    // Icon view shows the items before any column exists.
    QListView* icons = list.IconView();
    EXPECT_TRUE(icons->isVisible());
    EXPECT_EQ(icons->model()->rowCount(), 2);
    // Both items need a real area and different places, or they would count as rows while being
    // stacked or invisible on screen.
    EXPECT_FALSE(icons->visualRect(icons->model()->index(0, 0)).isEmpty());
    EXPECT_NE(icons->visualRect(icons->model()->index(0, 0)),
              icons->visualRect(icons->model()->index(1, 0)));

    // The switch the fill makes: clear the view type, set report view; other bits stay.
    EXPECT_TRUE(list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT));
    // The return value says whether the style changed, so the same request made a second time
    // gives false.
    EXPECT_FALSE(list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT));
    EXPECT_EQ(list.GetStyle(), WS_BORDER | LVS_REPORT);
    EXPECT_TRUE(list.ReportView()->isVisible());
    EXPECT_FALSE(icons->isVisible());
}

TEST(ListViewControlStyle, IconViewLabelsAreTheItemTexts) {
    ListViewControl list(nullptr, LVS_ICON);
    Fill(list, 2, {{"item", "detail"}});
    // The inserted column shows the new sub-item 2, which has no text, so column 0 displays
    // nothing. ItemTextRole must still yield sub-item 0, or the icon labels would go blank.
    list.InsertColumn(0, "shows another sub-item");
    const ListModel* model = list.Model();
    EXPECT_EQ(DisplayText(list, 0, 0), "");
    EXPECT_EQ(model->data(model->index(0, 0), ListModel::ItemTextRole).toString(), "item");
}

TEST(ListViewControlStyle, BorderAndClientEdge) {
    struct Case {
        const char* name;
        uint32_t style;
        uint32_t exStyle;
        QFrame::Shape shape;
        QFrame::Shadow shadow;
    };
    // When both styles are set the client edge wins over the plain border: the frame is a sunken
    // WinPanel, not a Box.
    const Case cases[] = {
        {"none", LVS_REPORT, 0, QFrame::NoFrame, QFrame::Plain},
        {"border", LVS_REPORT | WS_BORDER, 0, QFrame::Box, QFrame::Plain},
        {"client edge", LVS_REPORT, WS_EX_CLIENTEDGE, QFrame::WinPanel, QFrame::Sunken},
        {"both", LVS_REPORT | WS_BORDER, WS_EX_CLIENTEDGE, QFrame::WinPanel, QFrame::Sunken},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ListViewControl list(nullptr, test.style, test.exStyle);
        EXPECT_EQ(list.GetExStyle(), test.exStyle);
        // The frame is expected on both views, including the hidden one, so a later change of view
        // type keeps the same edge.
        for (QFrame* view :
             {static_cast<QFrame*>(list.ReportView()), static_cast<QFrame*>(list.IconView())}) {
            EXPECT_EQ(view->frameShape(), test.shape);
            if (test.shape != QFrame::NoFrame) {
                EXPECT_EQ(view->frameShadow(), test.shadow);
            }
        }
    }
    ListViewControl list(nullptr, LVS_REPORT);
    EXPECT_TRUE(list.ModifyStyleEx(0, WS_EX_CLIENTEDGE));
    EXPECT_FALSE(list.ModifyStyleEx(0, WS_EX_CLIENTEDGE));
    EXPECT_EQ(list.ReportView()->frameShadow(), QFrame::Sunken);
}

TEST(ListViewControlStyle, SelectionWithoutFocusShowsOnlyWithShowSelAlways) {
    for (uint32_t style : {LVS_REPORT, LVS_REPORT | LVS_SHOWSELALWAYS}) {
        const bool always = (style & LVS_SHOWSELALWAYS) != 0;
        SCOPED_TRACE(always ? "show selection always" : "selection with focus only");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new ListViewControl(&window, style);
        auto* other = new QLineEdit(&window);
        layout->addWidget(list);
        layout->addWidget(other);
        Fill(*list, 2, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Selecting through the selection model marks row 1 without a click, which would also move
        // the focus into the list.
        list->ReportView()->selectionModel()->select(
            list->Model()->index(1, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The line edit exists to take the focus away. The assertion after it matters because a
        // focused list would show its selection under either style.
        other->setFocus();
        ASSERT_FALSE(list->ReportView()->hasFocus());

        const QRgb base =
            list->ReportView()->palette().color(QPalette::Inactive, QPalette::Base).rgb();
        // The comparison must come out equal to the flag: with LVS_SHOWSELALWAYS row 1 differs
        // from the base colour, without it the row looks unselected. Row 0 is never selected and
        // serves as the control.
        EXPECT_EQ(CellBackground(*list, 1, 0) != base, always);
        EXPECT_EQ(CellBackground(*list, 0, 0), base);
    }
}

TEST(ListViewControlSelectedColumn, ShadesExactlyThatColumn) {
    ListViewControl list(nullptr, LVS_REPORT);
    Fill(list, 3, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    ShowList(list);
    const ListModel* model = list.Model();
    const QColor base = list.ReportView()->palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(list.GetSelectedColumn(), -1);

    struct Step {
        int column;
        bool accepted;
        int shaded;  // afterwards
    };
    // The steps run on one list, so each starts from the state the previous one left. Column 3 is
    // one past the end and -2 is not a column either; both are refused and leave 2 shaded. Only -1
    // clears the shading.
    const Step steps[] = {{1, true, 1},   {2, true, 2},   {3, false, 2},
                          {-2, false, 2}, {-1, true, -1}, {0, true, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        EXPECT_EQ(list.SetSelectedColumn(step.column), step.accepted);
        EXPECT_EQ(list.GetSelectedColumn(), step.shaded);
        for (int column = 0; column < 3; ++column) {
            const QVariant background = model->data(model->index(2, column), Qt::BackgroundRole);
            if (column == step.shaded) {
                ASSERT_TRUE(background.canConvert<QBrush>());
                const QColor shade = background.value<QBrush>().color();
                EXPECT_LT(shade.lightness(), base.lightness());
                // The model's colour and the painted pixel are both checked, because a correct
                // background role is of no use if the view does not paint it.
                EXPECT_EQ(CellBackground(list, 2, column), shade.rgb());
            } else {
                // An unshaded column returns no brush at all, which leaves the view to paint its
                // own base colour.
                EXPECT_FALSE(background.isValid());
                EXPECT_EQ(CellBackground(list, 2, column), base.rgb());
            }
        }
    }
}

// Marks belong to a column, not to a position. Inserting at 0 moves the marked column from 1 to 2,
// and the marks follow; inserting at 3, to its right, leaves them at 2.
TEST(ListViewControlSelectedColumn, StaysWithItsColumnWhenOneIsInsertedBefore) {
    ListViewControl list(nullptr, LVS_REPORT);
    Fill(list, 2, {{"a", "b"}});
    list.SetSelectedColumn(1);
    list.SetSortIndicator(1, true);
    list.InsertColumn(0, "new");
    EXPECT_EQ(list.GetSelectedColumn(), 2);
    EXPECT_EQ(list.GetSortIndicatorColumn(), 2);
    // The header keeps its own arrow section, which has to move along with the control's number or
    // the arrow would be drawn over the wrong title.
    EXPECT_EQ(list.ReportView()->header()->sortIndicatorSection(), 2);
    list.InsertColumn(3, "after");
    EXPECT_EQ(list.GetSelectedColumn(), 2);
    EXPECT_EQ(list.GetSortIndicatorColumn(), 2);
}

TEST(ListViewControlSortIndicator, ShowsTheDirectionItWasGiven) {
    ListViewControl list(nullptr, LVS_REPORT);
    Fill(list, 3, {});
    QHeaderView* header = list.ReportView()->header();
    EXPECT_FALSE(header->isSortIndicatorShown());

    struct Step {
        int column;
        bool ascending;
        bool accepted;
        int shownColumn;  // -1: no arrow
        Qt::SortOrder order;
    };
    // The steps build on each other: the refused column 3 leaves the ascending arrow on column 0,
    // and -1 is accepted and removes the arrow. The last step checks that it can be shown again
    // afterwards.
    const Step steps[] = {
        {2, false, true, 2, Qt::DescendingOrder}, {0, true, true, 0, Qt::AscendingOrder},
        {3, false, false, 0, Qt::AscendingOrder}, {-1, true, true, -1, Qt::AscendingOrder},
        {1, false, true, 1, Qt::DescendingOrder},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.column);
        EXPECT_EQ(list.SetSortIndicator(step.column, step.ascending), step.accepted);
        EXPECT_EQ(header->isSortIndicatorShown(), step.shownColumn >= 0);
        // Section and direction are compared only while an arrow is shown; the order listed for
        // the -1 step is not used.
        if (step.shownColumn >= 0) {
            EXPECT_EQ(header->sortIndicatorSection(), step.shownColumn);
            EXPECT_EQ(header->sortIndicatorOrder(), step.order);
            EXPECT_EQ(list.GetSortIndicatorAscending(), step.order == Qt::AscendingOrder);
        }
    }
}

// What a screen reader calls the list: its window text, or else the caption of its window,
// which it follows when the caption changes.
TEST(ListViewControlName, IsTheWindowTextOrElseTheCaption) {
    struct Case {
        const char* what;
        const char* text;
        const char* caption;
        const char* name;
        const char* newCaption;
        const char* nameAfter;
    };
    // The second case has no text of its own, so its name changes with the caption. The first
    // keeps "List1" although its window is renamed.
    const Case cases[] = {
        {"own text", "List1", "About VexoraDemo", "List1", "About", "List1"},
        {"no text", "", "WtlVexoraDemo", "WtlVexoraDemo", "Untitled - VexoraDemo",
         "Untitled - VexoraDemo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setWindowTitle(QString::fromUtf8(c.caption));
        auto* list = new ListViewControl(&window, LVS_REPORT);
        list->SetWindowText(QString::fromUtf8(c.text));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The control and the report view inside it are separate objects to assistive tools, so
        // each must give the name.
        for (QWidget* part :
             {static_cast<QWidget*>(list), static_cast<QWidget*>(list->ReportView())}) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name),
                      QString::fromUtf8(c.name));
        }
        window.setWindowTitle(QString::fromUtf8(c.newCaption));
        // The name is queried anew after the caption change, which shows that the fallback is not
        // fixed at the moment the window opens.
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(list->ReportView())->text(QAccessible::Name),
            QString::fromUtf8(c.nameAfter));
    }
}

}  // namespace
}  // namespace vexora::kit
