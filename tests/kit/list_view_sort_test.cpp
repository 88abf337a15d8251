// SortItemsEx on a real list: callback-driven order in both directions, stable ties, texts
// readable by index while the sort runs, safety under an inconsistent comparison, refusal of
// changes from inside the callback, and a single layout change that carries the selection.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTreeView>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kit/list_view_control.h"
#include "tests/kit/list_test_support.h"

namespace vexora::kit {
namespace {

using test_support::CellText;
using test_support::ColumnTexts;
using test_support::Fill;

// The context a sort callback gets: which list, which sub-item, which way, and what it saw.
struct SortContext {
    // The sort hands its callback only an integer, so the tests pass this struct's address; the
    // struct and the list it names must both live until SortItemsEx returns.
    const ListViewControl* list = nullptr;
    int subItem = 0;
    bool ascending = true;
    // Counts callback calls, so a test can tell that a list with fewer than two rows asks nothing.
    int calls = 0;
};

// Folds the result of compare, of which only the sign is defined, to -1, 0 or 1. Bytes decide at
// the first difference, so "COM10" comes before "COM2" because '1' is less than '2'; where one
// text is a prefix of the other, the shorter comes first.
int ByteOrder(std::string_view first, std::string_view second) {
    const int order = first.compare(second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Compares two rows' texts as bytes, fetched afresh through GetItemText; the descending order
// is the same comparison with the rows exchanged.
int CompareTexts(intptr_t index1, intptr_t index2, intptr_t context) {
    // The cast is unchecked: the context must be the address of a SortContext, as each caller of
    // this callback passes it.
    auto* sort = reinterpret_cast<SortContext*>(context);
    ++sort->calls;
    // Both texts are needed at once, hence two buffers. The keys in this file are far shorter than
    // 260 bytes.
    char text1[260];
    char text2[260];
    const int length1 =
        sort->list->GetItemText(static_cast<int>(index1), sort->subItem, text1, sizeof text1);
    const int length2 =
        sort->list->GetItemText(static_cast<int>(index2), sort->subItem, text2, sizeof text2);
    // The view takes its length from GetItemText's return value, so the comparison does not search
    // for a terminator.
    const std::string_view first(text1, length1);
    const std::string_view second(text2, length2);
    // Exchanging the operands keeps a tie at 0 in both directions, which leaves equal rows to the
    // stability of the sort.
    return sort->ascending ? ByteOrder(first, second) : ByteOrder(second, first);
}

// A list whose rows carry a tag in column 0 ("r0", "r1", ... in fill order), a key in column
// 1, and the tag's number as item data, so that every part of a row can be followed.
void FillTagged(ListViewControl& list, const std::vector<std::string>& keys) {
    // Row i becomes {"r" + i, keys[i]}; the tag is what ties a row to its place in the keys after
    // it has moved.
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < keys.size(); ++i) rows.push_back({"r" + std::to_string(i), keys[i]});
    Fill(list, 2, rows);
    // Item data starts at 1000, so r3 carries 1003 and its data cannot be mistaken for a row
    // number.
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemData(row, 1000u + row);
}

// Every row still holds its own key and item data, and each tag is there exactly once.
void ExpectRowsIntact(const ListViewControl& list, const std::vector<std::string>& keys) {
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_EQ(list.GetItemCount(), static_cast<int>(keys.size()));
    std::map<int, int> seen;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const std::string tag = CellText(list, row, 0);
        ASSERT_EQ(tag.front(), 'r');
        // The tag gives the row's fill position, "r12" giving 12. The check after it keeps
        // keys[original] within the vector.
        const int original = std::stoi(tag.substr(1));
        ASSERT_LT(original, static_cast<int>(keys.size()));
        ++seen[original];
        EXPECT_EQ(CellText(list, row, 1), keys[original]);
        EXPECT_EQ(list.GetItemData(row), 1000u + original);
    }
    // A lost row and a doubled one can leave the row count right: tags r0, r0, r2 in three rows
    // give only two entries here, and the loop below then names r0 as the one seen twice.
    EXPECT_EQ(seen.size(), keys.size());
    for (const auto& [original, count] : seen) EXPECT_EQ(count, 1) << "r" << original;
}

// Each case fills a new list, sorts it on the key column and then checks two things: the order of
// the keys, and that tags and item data travelled with them.
TEST(ListViewSort, OrdersByTheCallbackBothWays) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool ascending;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ascending", {"b", "a", "c"}, true, {"a", "b", "c"}},
        {"descending", {"b", "a", "c"}, false, {"c", "b", "a"}},
        {"ascending, already in order", {"a", "b", "c", "d"}, true, {"a", "b", "c", "d"}},
        {"descending, reversed input", {"a", "b", "c", "d"}, false, {"d", "c", "b", "a"}},
        {"empty texts first ascending", {"x", "", "y", ""}, true, {"", "", "x", "y"}},
        {"empty texts last descending", {"x", "", "y", ""}, false, {"y", "x", "", ""}},
        {"byte order: capitals first", {"b", "B", "a", "A"}, true, {"A", "B", "a", "b"}},
        {"plain text order of ports", {"COM2", "COM10", "COM1"}, true, {"COM1", "COM10", "COM2"}},
        {"one row", {"only"}, false, {"only"}},
        {"no rows", {}, true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ListViewControl list(nullptr, LVS_REPORT);
        FillTagged(list, test.keys);
        // The initializer stops before calls, which therefore starts at 0 for each case.
        SortContext context{&list, 1, test.ascending};
        EXPECT_TRUE(list.SortItemsEx(CompareTexts, reinterpret_cast<intptr_t>(&context)));
        EXPECT_EQ(ColumnTexts(list, 1), test.expected);
        ExpectRowsIntact(list, test.keys);
        // With no row or one row there is no pair to compare, so the callback must stay unused
        // even though the sort still reports success.
        if (test.keys.size() < 2) {
            EXPECT_EQ(context.calls, 0);
        }
    }
}

// The tags show what the keys cannot, namely which of several equal rows comes first. Descending
// order is 3 (r6), then the 2s (r0, r2, r4), then the 1s (r1, r3, r5). Reversing the ascending
// result instead would give r6, r4, r2, r0, r5, r3, r1 and fail.
TEST(ListViewSort, EqualKeysKeepTheirOrderInBothDirections) {
    const std::vector<std::string> keys = {"2", "1", "2", "1", "2", "1", "3"};
    struct Case {
        bool ascending;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {true, {"r1", "r3", "r5", "r0", "r2", "r4", "r6"}},
        {false, {"r6", "r0", "r2", "r4", "r1", "r3", "r5"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ascending ? "ascending" : "descending");
        ListViewControl list(nullptr, LVS_REPORT);
        FillTagged(list, keys);
        SortContext context{&list, 1, test.ascending};
        list.SortItemsEx(CompareTexts, reinterpret_cast<intptr_t>(&context));
        EXPECT_EQ(ColumnTexts(list, 0), test.tags);
    }
}

// One list is sorted three times, each time from the order the last sort left. Column 0 gives rows
// a, b, c; column 1 turns them to c, b, a; column 2 brings back a, b, c. So each pass has to move
// rows, and a sort stuck on one column would be noticed.
TEST(ListViewSort, SortsByTheRequestedSubItemOnly) {
    ListViewControl list(nullptr, LVS_REPORT);
    Fill(list, 3, {{"c", "1", "z"}, {"a", "3", "x"}, {"b", "2", "y"}});
    for (int subItem : {0, 1, 2}) {
        SCOPED_TRACE(subItem);
        SortContext context{&list, subItem, true};
        list.SortItemsEx(CompareTexts, reinterpret_cast<intptr_t>(&context));
        const std::vector<std::string> sorted = ColumnTexts(list, subItem);
        // Sorted texts alone would also result if cells moved without their rows, so the loop
        // below checks the other two columns against the key in column 0.
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
        // Rows moved whole: the three known rows, in whatever order.
        for (int row = 0; row < 3; ++row) {
            const std::string key = CellText(list, row, 0);
            const std::string rest = CellText(list, row, 1) + CellText(list, row, 2);
            EXPECT_EQ(rest, key == "a" ? "3x" : (key == "b" ? "2y" : "1z"));
        }
    }
}

// During the sort every index the callback gets names the row that stood there before the
// sort began: nothing moves until the sort is over.
struct SnapshotCheck {
    const ListViewControl* list;
    // The key column as it stood before the sort, indexed by row number; it must be filled before
    // SortItemsEx is called.
    std::vector<std::string> before;
    int mismatches = 0;
    int outOfRange = 0;
    int calls = 0;
};

// Checks both indexes against the snapshot, but takes its answer from the snapshot alone. A wrong
// text in the list is thus counted as a mismatch without also making the comparison inconsistent.
int CompareAgainstSnapshot(intptr_t index1, intptr_t index2, intptr_t context) {
    auto* check = reinterpret_cast<SnapshotCheck*>(context);
    ++check->calls;
    const intptr_t count = static_cast<intptr_t>(check->before.size());
    for (intptr_t index : {index1, index2}) {
        // Returning here keeps a bad index from reaching the snapshot vector, both in this loop
        // and in the final comparison.
        if (index < 0 || index >= count) {
            ++check->outOfRange;
            return 0;
        }
        if (CellText(*check->list, static_cast<int>(index), 1) != check->before[index]) {
            ++check->mismatches;
        }
    }
    return ByteOrder(check->before[index1], check->before[index2]);
}

TEST(ListViewSort, TextsStayReadableByIndexWhileSorting) {
    std::vector<std::string> keys;
    // 7919 leaves 62 when divided by 97, so the keys run 0, 62, 27, 89 and so on. As 97 is prime,
    // the 40 keys are all different and come well out of order.
    for (int i = 0; i < 40; ++i) keys.push_back(std::to_string((i * 7919) % 97));
    ListViewControl list(nullptr, LVS_REPORT);
    FillTagged(list, keys);
    SnapshotCheck check{&list, ColumnTexts(list, 1)};
    ASSERT_TRUE(list.SortItemsEx(CompareAgainstSnapshot, reinterpret_cast<intptr_t>(&check)));
    // Without this check the two zero counts below would also hold if the callback had never run.
    EXPECT_GT(check.calls, 0);
    EXPECT_EQ(check.outOfRange, 0);
    EXPECT_EQ(check.mismatches, 0);
    const std::vector<std::string> sorted = ColumnTexts(list, 1);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    ExpectRowsIntact(list, keys);
}

// The generator is part of the context, so a seed fixes the whole series of answers and a failing
// case can be repeated.
struct RandomComparison {
    std::mt19937 random;
    intptr_t rowCount;
    int calls = 0;
    int outOfRange = 0;
};

// Ignores the rows and answers at random, so the same pair may get opposite answers. A bad index
// is only counted, because nothing here is looked up by it.
int CompareAtRandom(intptr_t index1, intptr_t index2, intptr_t context) {
    auto* comparison = reinterpret_cast<RandomComparison*>(context);
    ++comparison->calls;
    if (index1 < 0 || index2 < 0 || index1 >= comparison->rowCount ||
        index2 >= comparison->rowCount) {
        ++comparison->outOfRange;
    }
    // Only the sign of an answer may matter. INT_MIN and INT_MAX are among them because arithmetic
    // on a result can overflow, as negating INT_MIN does.
    static const int results[] = {-1, 0, 1, INT_MIN, INT_MAX, -7, 12};
    return results[comparison->random() % std::size(results)];
}

// No particular order can be expected from random answers, so the test checks what must hold
// regardless: indexes in range, a bounded number of calls, and each row present once with its own
// key and data.
TEST(ListViewSort, InconsistentComparisonKeepsEveryRowExactlyOnce) {
    for (int rowCount : {2, 3, 11, 100, 1000}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(rowCount) + " rows, seed " + std::to_string(seed));
            std::vector<std::string> keys;
            // Keys repeat after five rows, so rows are told apart by their tags and item data, not
            // by their keys.
            for (int i = 0; i < rowCount; ++i) keys.push_back("key" + std::to_string(i % 5));
            ListViewControl list(nullptr, LVS_REPORT);
            FillTagged(list, keys);
            RandomComparison comparison{std::mt19937(seed), rowCount};
            EXPECT_TRUE(list.SortItemsEx(CompareAtRandom, reinterpret_cast<intptr_t>(&comparison)));
            EXPECT_EQ(comparison.outOfRange, 0);
            // A merge sort asks at most n * ceil(log2 n) questions, however they are answered.
            EXPECT_LE(comparison.calls,
                      rowCount * static_cast<int>(std::ceil(std::log2(rowCount))));
            ExpectRowsIntact(list, keys);
        }
    }
}

// A callback that tries to change the list on its first call.
struct MeddlingComparison {
    ListViewControl* list;
    bool tried = false;
    // Each result starts at a value that a refusal does not give: 0 where refusal is -1, and true
    // where it is false. A call that was skipped therefore fails the test instead of passing as
    // refused.
    int insertItem = 0;
    int insertColumn = 0;
    bool setText = true;
    bool setData = true;
    bool deleteAll = true;
    bool nestedSort = true;
};

int CompareAndMeddle(intptr_t index1, intptr_t index2, intptr_t context) {
    auto* meddling = reinterpret_cast<MeddlingComparison*>(context);
    if (!meddling->tried) {
        // Set before the attempts, because the nested sort gets this same callback and context; if
        // it did run, the callback would not meddle again and recurse.
        meddling->tried = true;
        ListViewControl& list = *meddling->list;
        meddling->insertItem = list.InsertItem(0, "intruder");
        meddling->insertColumn = list.InsertColumn(0, "intruder");
        meddling->setText = list.SetItemText(0, 1, "intruder");
        meddling->setData = list.SetItemData(0, 1);
        meddling->deleteAll = list.DeleteAllItems();
        meddling->nestedSort = list.SortItemsEx(CompareAndMeddle, context);
    }
    // Reads the list after the attempts, so a change that got through would also upset the texts
    // compared here.
    return ByteOrder(CellText(*meddling->list, static_cast<int>(index1), 1),
                     CellText(*meddling->list, static_cast<int>(index2), 1));
}

TEST(ListViewSort, ChangesFromInsideTheCallbackAreRefused) {
    const std::vector<std::string> keys = {"d", "b", "a", "c"};
    ListViewControl list(nullptr, LVS_REPORT);
    FillTagged(list, keys);
    MeddlingComparison meddling{&list};
    // The outer sort must succeed and finish in order although its callback's calls, a second sort
    // among them, were turned down.
    EXPECT_TRUE(list.SortItemsEx(CompareAndMeddle, reinterpret_cast<intptr_t>(&meddling)));
    ASSERT_TRUE(meddling.tried);
    EXPECT_EQ(meddling.insertItem, -1);
    EXPECT_EQ(meddling.insertColumn, -1);
    EXPECT_FALSE(meddling.setText);
    EXPECT_FALSE(meddling.setData);
    EXPECT_FALSE(meddling.deleteAll);
    EXPECT_FALSE(meddling.nestedSort);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"a", "b", "c", "d"}));
    ExpectRowsIntact(list, keys);

    // Once the sort is over the list takes changes again.
    EXPECT_EQ(list.InsertItem(0, "after"), 0);
    // Deleting works now, while the same call returned false from inside the callback.
    EXPECT_TRUE(list.DeleteAllItems());
}

// The keys are out of order on purpose, so that a sort carried out despite the null callback would
// show.
TEST(ListViewSort, MissingCallbackChangesNothing) {
    const std::vector<std::string> keys = {"b", "a"};
    ListViewControl list(nullptr, LVS_REPORT);
    FillTagged(list, keys);
    EXPECT_FALSE(list.SortItemsEx(nullptr, 0));
    EXPECT_EQ(ColumnTexts(list, 1), keys);
}

TEST(ListViewSort, OneLayoutChangeCarriesSelectionAndCurrentRow) {
    std::vector<std::string> keys;
    // Keys run from h down to a, so the ascending sort reverses the list: r2 goes from row 2 to
    // row 5, and r5 the other way.
    for (int i = 0; i < 8; ++i) keys.push_back(std::string(1, static_cast<char>('h' - i)));
    ListViewControl list(nullptr, LVS_REPORT);
    FillTagged(list, keys);
    QTreeView* view = list.ReportView();
    const ListModel* model = list.Model();
    // Makes row 2 both current and selected; the next call adds row 5 to the selection without
    // moving the current row.
    view->selectionModel()->setCurrentIndex(
        model->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(model->index(5, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // The spies are made after the list is filled, so they count the signals of the sort alone.
    QSignalSpy aboutToChange(model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy data(model, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    SortContext context{&list, 1, true};
    ASSERT_TRUE(list.SortItemsEx(CompareTexts, reinterpret_cast<intptr_t>(&context)));
    EXPECT_EQ(aboutToChange.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // A model reset would make the view drop its selection and current row, so the sort has to
    // report itself as a layout change.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(moved.count(), 0);

    // Rows r2 and r5 (keys f and c) are still the selected ones, r2 still the current one.
    EXPECT_EQ(CellText(list, view->currentIndex().row(), 0), "r2");
    std::vector<std::string> selected;
    // selectedRows lists only rows selected across all their columns, which is why the selection
    // above was made with the Rows flag.
    for (const QModelIndex& row : view->selectionModel()->selectedRows()) {
        selected.push_back(CellText(list, row.row(), 0));
    }
    // selectedRows promises no order, so the tags are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"r2", "r5"}));
}

}  // namespace
}  // namespace vexora::kit
