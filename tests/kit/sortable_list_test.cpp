// A sortable list end to end: a list control filled with the demonstration table, in a parent
// window that passes column clicks to the list's SortState, sorted by real clicks on header
// sections.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "demo_data/demo_list.h"
#include "kit/list_view_control.h"
#include "sorting/sort_state.h"
#include "tests/kit/list_test_support.h"

namespace vexora::kit {
namespace {

using test_support::ColumnTexts;

// A list class as the programs make them: the control plus its own sort state.
class SortableList : public ListViewControl, public SortState<SortableList> {
  public:
    explicit SortableList(QWidget* parent) : ListViewControl(parent) {}
    ListViewControl& GetListCtrl() { return *this; }
};

// A frame that hands every column click to its list, as the single-window frame does.
class ListFrame : public QWidget, public NotificationHandler {
  public:
    ListFrame() : list(new SortableList(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list);
        resize(600, 400);
    }
    bool OnNotify(NotifyHeader& header, intptr_t& result) override {
        if (header.code != LVN_COLUMNCLICK) return false;
        ++clicks;
        long sortResult = 1;
        list->OnColumnClick(reinterpret_cast<NmListView*>(&header), &sortResult);
        result = sortResult;
        return true;
    }
    SortableList* list;
    int clicks = 0;
};

void ClickHeader(ListViewControl& list, int column) {
    QHeaderView* header = list.ReportView()->header();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}

std::vector<std::string> Ports(int from, int to) {
    std::vector<std::string> texts;
    for (int k = from; from <= to ? k <= to : k >= to; k += from <= to ? 1 : -1)
        texts.push_back("COM" + std::to_string(k));
    return texts;
}

std::vector<std::string> Dates(const char* prefix, const char* suffix, int from, int to) {
    std::vector<std::string> texts;
    for (int k = from; from <= to ? k <= to : k >= to; k += from <= to ? 1 : -1)
        texts.push_back(std::string(prefix) + std::to_string(k) + suffix);
    return texts;
}

class SortableListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ListControlDemoTarget<ListViewControl> target(*frame.list);
        FillDemoList(target, 1, [] { return 7u; });
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    ListFrame frame;
};

TEST_F(SortableListTest, FillReadsCom11DownToCom1) {
    EXPECT_EQ(frame.list->GetItemCount(), 11);
    EXPECT_EQ(ColumnTexts(*frame.list, 1), Ports(11, 1));
    EXPECT_EQ(frame.list->GetStyle() & 3u, LVS_REPORT);
}

TEST_F(SortableListTest, HeaderClicksSortEachColumnAndAlternateDirection) {
    struct Step {
        int column;
        std::vector<std::string> texts;  // that column, top to bottom, after the click
    };
    // The hyphen before the day or month reads as a minus sign, so the dates of Date1 ascend
    // from 2007-4-11 to 2007-4-1 and those of Date2 from 2007-11-1 to 2007-1-1.
    const Step steps[] = {
        {1, Ports(11, 1)},                 // descending: the fill order already
        {1, Ports(1, 11)},                 // ascending: COM2 before COM10
        {2, Dates("2007-4-", "", 1, 11)},  // descending
        {3, Dates("2007-", "-1", 11, 1)},  // ascending
        {2, Dates("2007-4-", "", 1, 11)},  // descending again
        {3, Dates("2007-", "-1", 11, 1)},
    };
    int clicks = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("click " + std::to_string(++clicks) + " on column " +
                     std::to_string(step.column));
        ClickHeader(*frame.list, step.column);
        EXPECT_EQ(frame.clicks, clicks);  // one notification per click
        EXPECT_EQ(frame.list->sortColumn, step.column);
        EXPECT_EQ(frame.list->GetSelectedColumn(), step.column);
        EXPECT_EQ(frame.list->GetSortIndicatorColumn(), step.column);
        EXPECT_EQ(frame.list->GetSortIndicatorAscending(), frame.list->ascending != 0);
        EXPECT_EQ(ColumnTexts(*frame.list, step.column), step.texts);
    }
}

TEST_F(SortableListTest, NonsenseSortsByValueAndRowsStayWhole) {
    ClickHeader(*frame.list, 0);  // descending
    const std::vector<std::string> values = ColumnTexts(*frame.list, 0);
    for (size_t k = 1; k < values.size(); ++k) {
        SCOPED_TRACE(values[k - 1] + " before " + values[k]);
        EXPECT_GE(std::stol(values[k - 1]), std::stol(values[k]));
    }
    // Every row keeps its own texts: COM<k> stays with 2007-4-<k> and 2007-<12-k>-1.
    for (int row = 0; row < frame.list->GetItemCount(); ++row) {
        const std::string port = ColumnTexts(*frame.list, 1)[static_cast<size_t>(row)];
        const int k = std::stoi(port.substr(3));
        EXPECT_EQ(ColumnTexts(*frame.list, 2)[static_cast<size_t>(row)],
                  "2007-4-" + std::to_string(k));
        EXPECT_EQ(ColumnTexts(*frame.list, 3)[static_cast<size_t>(row)],
                  "2007-" + std::to_string(12 - k) + "-1");
    }
}

}  // namespace
}  // namespace vexora::kit
