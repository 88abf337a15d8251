// SortState over a small fake list: the direction sequence, the notification result, the
// selected column, and how cell texts reach the comparison.
#include "sorting/sort_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace vexora {
namespace {

// A list control reduced to what SortState uses; rows are vectors of cell texts.
class FakeListControl {
  public:
    std::vector<std::vector<std::string>> rows;
    int selectedColumn = -1;
    int indicatorColumn = -1;
    bool indicatorAscending = false;
    int textRequests = 0;

    // Copies at most bufferSize - 1 bytes and adds a zero byte, so bufferSize must be at least 1:
    // a text of 300 bytes in a buffer of 260 comes back as 259. The count returned leaves the zero
    // byte out, and a row or column that does not exist throws from at().
    int GetItemText(int row, int subItem, char* buffer, int bufferSize) {
        ++textRequests;
        const std::string& text =
            rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(subItem));
        const int count = std::min(static_cast<int>(text.size()), bufferSize - 1);
        std::memcpy(buffer, text.data(), static_cast<size_t>(count));
        buffer[count] = '\0';
        return count;
    }
    // `compare` gets positions in `rows` and reads the cells back through GetItemText, so `rows`
    // has to stay unchanged while the sort runs. Only the index list is reordered; the rows are
    // rebuilt from it afterwards.
    bool SortItemsEx(int (*compare)(intptr_t, intptr_t, intptr_t), intptr_t context) {
        std::vector<intptr_t> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](intptr_t a, intptr_t b) { return compare(a, b, context) < 0; });
        std::vector<std::vector<std::string>> sorted;
        for (intptr_t index : order) sorted.push_back(rows[static_cast<size_t>(index)]);
        rows = std::move(sorted);
        return true;
    }
    bool SetSelectedColumn(int column) {
        selectedColumn = column;
        return true;
    }
    bool SetSortIndicator(int column, bool ascending) {
        indicatorColumn = column;
        indicatorAscending = ascending;
        return true;
    }
};

// Passes itself as the template argument and hands out its control by reference, so what SortState
// does to the control shows in the member the tests inspect.
class FakeList : public SortState<FakeList> {
  public:
    FakeListControl& GetListCtrl() { return control; }
    FakeListControl control;
};

struct FakeNotification {
    int iItem = -1;
    int iSubItem = 0;
};

std::vector<std::string> Column(const FakeList& list, size_t column) {
    std::vector<std::string> texts;
    for (const auto& row : list.control.rows) texts.push_back(row[column]);
    return texts;
}

void Click(FakeList& list, int column) {
    FakeNotification notification;
    notification.iSubItem = column;
    // Starts at a value other than 0, so the check below fails if the handler leaves the result
    // unwritten.
    long result = 99;
    list.OnColumnClick(&notification, &result);
    EXPECT_EQ(result, 0);
}

// Column 0 has numbers of different lengths and an empty cell, column 1 has hyphens before its
// numbers, and column 2 has repeated texts.
FakeList PortsAndDates() {
    FakeList list;
    list.control.rows = {
        {"COM2", "2007-4-1", "b"},  {"COM10", "2007-4-11", "a"}, {"COM1", "2007-4-10", "c"},
        {"COM11", "2007-4-2", "a"}, {"", "2007-4-9", "b"},
    };
    return list;
}

// The click flips the flag before sorting, even on column 0, which is already the sort column.
// Numbers count by value, so COM10 stands above COM2 in descending order, and the empty text is
// the lowest.
TEST(SortStateTest, StartsAscendingSoTheFirstClickSortsDescending) {
    FakeList list = PortsAndDates();
    EXPECT_EQ(list.sortColumn, 0);
    EXPECT_EQ(list.ascending, 1);
    Click(list, 0);
    EXPECT_EQ(list.ascending, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"COM11", "COM10", "COM2", "COM1", ""}));
    Click(list, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"", "COM1", "COM2", "COM10", "COM11"}));
}

// One flag serves all columns: it goes 1, 0, 1, 0, 1 over the four clicks, so column 1 is
// ascending on its very first click.
TEST(SortStateTest, DirectionAlternatesPerClickWhateverTheColumn) {
    FakeList list = PortsAndDates();
    struct Step {
        int column;
        int ascending;
        std::vector<std::string> texts;  // the clicked column afterwards, top to bottom
    };
    const Step steps[] = {
        {0, 0, {"COM11", "COM10", "COM2", "COM1", ""}},
        // The hyphen before the day is a minus sign: 2007-4-11 holds -11, the lowest.
        {1, 1, {"2007-4-11", "2007-4-10", "2007-4-9", "2007-4-2", "2007-4-1"}},
        {2, 0, {"c", "b", "b", "a", "a"}},
        {1, 1, {"2007-4-11", "2007-4-10", "2007-4-9", "2007-4-2", "2007-4-1"}},
    };
    // The steps share one list, so each click starts from the row order and direction the previous
    // one left.
    for (const Step& step : steps) {
        SCOPED_TRACE("click on column " + std::to_string(step.column));
        Click(list, step.column);
        EXPECT_EQ(list.sortColumn, step.column);
        EXPECT_EQ(list.ascending, step.ascending);
        EXPECT_EQ(list.control.selectedColumn, step.column);
        EXPECT_EQ(list.control.indicatorColumn, step.column);
        EXPECT_EQ(list.control.indicatorAscending, step.ascending != 0);
        EXPECT_EQ(Column(list, static_cast<size_t>(step.column)), step.texts);
    }
}

TEST(SortStateTest, CompareItemsFetchesBothTextsForEveryPair) {
    FakeList list = PortsAndDates();
    // The cast to the base comes first, so the integer holds the address of the SortState part and
    // does not rely on where that part lies within FakeList.
    const auto context = reinterpret_cast<intptr_t>(static_cast<SortState<FakeList>*>(&list));
    list.sortColumn = 2;
    EXPECT_EQ(FakeList::CompareItems(1, 3, context), 0);  // "a" and "a"
    EXPECT_EQ(FakeList::CompareItems(0, 1, context), 1);
    list.ascending = 0;
    EXPECT_EQ(FakeList::CompareItems(0, 1, context), -1);  // arguments exchanged
    // Three comparisons so far, two texts each. The call with a null context comes after this
    // count.
    EXPECT_EQ(list.control.textRequests, 6);
    EXPECT_EQ(FakeList::CompareItems(0, 1, 0), 0);  // a null context stays null
}

TEST(SortStateTest, TextsCompareByTheirFirst259Bytes) {
    FakeList list;
    const std::string common(259, 'x');
    list.control.rows = {{common + "2"}, {common + "10"}, {common.substr(0, 258) + "1"}};
    const auto context = reinterpret_cast<intptr_t>(static_cast<SortState<FakeList>*>(&list));
    // The texts differ only from byte 260 on, where 2 against 10 would otherwise decide, so they
    // count as equal.
    EXPECT_EQ(FakeList::CompareItems(0, 1, context), 0);
    EXPECT_EQ(FakeList::CompareItems(2, 0, context), -1);  // "...x1" against "...xx"
}

TEST(SortStateTest, EmptyAndSingleRowListsAreStillMarked) {
    FakeList empty;
    // With no rows there is nothing to compare, so a column that has no cells can still be clicked
    // and marked.
    Click(empty, 3);
    EXPECT_EQ(empty.control.selectedColumn, 3);
    FakeList single;
    single.control.rows = {{"only"}};
    Click(single, 0);
    EXPECT_EQ(Column(single, 0), std::vector<std::string>{"only"});
    EXPECT_EQ(single.control.selectedColumn, 0);
}

}  // namespace
}  // namespace vexora
