// The demonstration fill, driven into a fake list that records every call and keeps the rows
// the way a list widget would.
#include "demo_data/demo_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexora {
namespace {

// One row as the fake list holds it. Cells that are not set stay empty and the item data stays 0,
// so a skipped call shows up in the comparisons.
struct FakeRow {
    std::array<std::string, 4> cells;
    uint32_t itemData = 0;
};

// A list that inserts rows where asked (or where `placement` says), can refuse chosen
// insertions, and logs each operation as a line of text in call order.
class FakeList : public DemoListTarget {
  public:
    // AsAsked inserts at the requested index. AtEnd ignores it and appends, which shows whether
    // the caller goes on with the returned index or with the one it asked for.
    enum class Placement { AsAsked, AtEnd };

    void SetReportView() override {
        log.push_back("report");
        ++reportViewCalls;
    }
    void InsertColumn(int32_t column, std::string_view title, ColumnAlignment alignment,
                      int32_t width) override {
        log.push_back("column " + std::to_string(column));
        // The title is copied into a string because the view need not outlive the call.
        columns.push_back({column, std::string(title), alignment, width});
    }
    // Returns the index where the row really went, or -1 for a refused insertion, which adds no
    // row.
    int32_t InsertRow(int32_t row, std::string_view text) override {
        // Counted before the refusal, so a refused attempt uses up its number: with refuseAttempt
        // 5 the fifth call fails and the sixth goes through.
        ++insertAttempts;
        // Logged before the refusal as well, so the log shows attempts and not just successful
        // insertions.
        log.push_back("insert " + std::to_string(row) + " " + std::string(text));
        if (insertAttempts == refuseAttempt) return -1;
        int32_t at = placement == Placement::AtEnd ? static_cast<int32_t>(rows.size()) : row;
        FakeRow added;
        added.cells[0] = std::string(text);
        // Rows at or below `at` move down by one. Repeated insertion at 0 therefore leaves the
        // last inserted row on top and the first at the bottom.
        rows.insert(rows.begin() + at, added);
        return at;
    }
    void SetItemData(int32_t row, uint32_t value) override {
        log.push_back("data " + std::to_string(row) + " " + std::to_string(value));
        // A bad row is counted by RowAt and the value dropped, so a test can go on and check
        // badRowCalls at the end.
        if (FakeRow* target = RowAt(row)) target->itemData = value;
    }
    void SetCellText(int32_t row, int32_t column, std::string_view text) override {
        log.push_back("text " + std::to_string(row) + " " + std::to_string(column) + " " +
                      std::string(text));
        // Column 0 gets its text through InsertRow, so only 1 to 3 are accepted here. Leaving
        // early also keeps a bad column from being counted as a bad row.
        if (column < 1 || column > 3) {
            ++badColumnCalls;
            return;
        }
        if (FakeRow* target = RowAt(row)) target->cells[column] = std::string(text);
    }

    // Gives null for an index outside the list, -1 included, and counts the call. The pointer
    // holds only until the next InsertRow, which may move the rows in memory.
    FakeRow* RowAt(int32_t row) {
        if (row < 0 || row >= static_cast<int32_t>(rows.size())) {
            ++badRowCalls;
            return nullptr;
        }
        return &rows[row];
    }
    // Copies one column's texts from the top row to the bottom row, so the latest step comes first
    // under AsAsked placement.
    std::vector<std::string> Column(int32_t column) const {
        std::vector<std::string> texts;
        for (const FakeRow& row : rows) texts.push_back(row.cells[column]);
        return texts;
    }

    struct ColumnCall {
        int32_t index;
        std::string title;
        ColumnAlignment alignment;
        int32_t width;
    };
    Placement placement = Placement::AsAsked;
    int32_t refuseAttempt = 0;  // 1-based insertion to refuse; 0 refuses none
    // Counts refused insertions too, so it can be larger than the number of rows.
    int32_t insertAttempts = 0;
    int32_t reportViewCalls = 0;
    int32_t badRowCalls = 0;
    int32_t badColumnCalls = 0;
    std::vector<ColumnCall> columns;
    std::vector<FakeRow> rows;
    // Entries have fixed forms such as "insert 0 41", "data 0 1000" and "text 0 1 COM1". The tests
    // compare them literally, so changing a format means changing the expected texts.
    std::vector<std::string> log;
};

// Ticks 1000, 1001, ... and a log line each time one is read, to show when the fill reads it.
struct CountingTicks {
    // Not owned; the list must outlive the functor. A copy of the functor writes to the same log
    // but continues counting on its own.
    FakeList* list;
    uint32_t next;
    uint32_t operator()() {
        list->log.push_back("tick");
        // Unsigned, so the value after 0xFFFFFFFF is 0.
        return next++;
    }
};

TEST(DemoColumnsTest, FourRightAlignedColumnsInOrder) {
    struct Expected {
        const char* title;
        int32_t width;
    };
    const Expected expected[] = {{"Nonsense", 40}, {"COM port", 80}, {"Date1", 80}, {"Date2", 80}};
    FakeList list;
    FillDemoList(list, 1, CountingTicks{&list, 1000});
    ASSERT_EQ(list.columns.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(list.columns[i].index, static_cast<int32_t>(i));
        EXPECT_EQ(list.columns[i].title, expected[i].title);
        EXPECT_EQ(list.columns[i].alignment, ColumnAlignment::Right);
        // Pins the enum's number as well as its name, so renumbering ColumnAlignment fails here.
        EXPECT_EQ(static_cast<int32_t>(list.columns[i].alignment), 1);
        EXPECT_EQ(list.columns[i].width, expected[i].width);
    }
}

TEST(FillDemoListTest, ReportViewAndColumnsComeBeforeAnyRow) {
    FakeList list;
    FillDemoList(list, 1, CountingTicks{&list, 1000});
    EXPECT_EQ(list.reportViewCalls, 1);
    // The five opening entries are one "report" and four "column" lines; rows may only follow
    // after them.
    const std::vector<std::string> opening(list.log.begin(), list.log.begin() + 5);
    EXPECT_EQ(opening,
              (std::vector<std::string>{"report", "column 0", "column 1", "column 2", "column 3"}));
}

TEST(FillDemoListTest, EachStepInsertsAtTopThenReadsTickThenSetsItsCells) {
    FakeList list;
    FillDemoList(list, 1, CountingTicks{&list, 1000});
    // Step 1 draws 41 and step 11 draws 5705 with seed 1 (the classic generator's sequence).
    const std::vector<std::string> firstStep(list.log.begin() + 5, list.log.begin() + 11);
    // The last text follows from the step number: Date2 has month 12 - step, so step 1 gives
    // 2007-11-1.
    EXPECT_EQ(firstStep,
              (std::vector<std::string>{"insert 0 41", "tick", "data 0 1000", "text 0 1 COM1",
                                        "text 0 2 2007-4-1", "text 0 3 2007-11-1"}));
    const std::vector<std::string> lastStep(list.log.end() - 6, list.log.end());
    // Step 11 reads the eleventh tick, 1000 + 10 = 1010, and its Date2 month is 12 - 11 = 1. The
    // row index is still 0, because each new row goes on top.
    EXPECT_EQ(lastStep,
              (std::vector<std::string>{"insert 0 5705", "tick", "data 0 1010", "text 0 1 COM11",
                                        "text 0 2 2007-4-11", "text 0 3 2007-1-1"}));
    // Five opening entries and six for each of the eleven steps make 71, so the steps between the
    // first and last add no extra calls.
    EXPECT_EQ(list.log.size(), 5u + 11u * 6u);
    EXPECT_EQ(list.badRowCalls, 0);
    EXPECT_EQ(list.badColumnCalls, 0);
}

TEST(FillDemoListTest, FinishedTableForSeedOne) {
    // Listed from the top, so the row at position p belongs to step 11 - p. Position 3 is step 8:
    // COM8, day 8 in Date1 and month 12 - 8 = 4 in Date2.
    const std::array<std::array<const char*, 4>, 11> expected{{
        {"5705", "COM11", "2007-4-11", "2007-1-1"},
        {"24464", "COM10", "2007-4-10", "2007-2-1"},
        {"26962", "COM9", "2007-4-9", "2007-3-1"},
        {"29358", "COM8", "2007-4-8", "2007-4-1"},
        {"11478", "COM7", "2007-4-7", "2007-5-1"},
        {"15724", "COM6", "2007-4-6", "2007-6-1"},
        {"19169", "COM5", "2007-4-5", "2007-7-1"},
        {"26500", "COM4", "2007-4-4", "2007-8-1"},
        {"6334", "COM3", "2007-4-3", "2007-9-1"},
        {"18467", "COM2", "2007-4-2", "2007-10-1"},
        {"41", "COM1", "2007-4-1", "2007-11-1"},
    }};
    FakeList list;
    FillDemoList(list, 1, CountingTicks{&list, 1000});
    // Fatal on a mismatch, because the loop indexes the rows by the expected positions.
    ASSERT_EQ(list.rows.size(), expected.size());
    for (size_t position = 0; position < expected.size(); ++position) {
        SCOPED_TRACE("position " + std::to_string(position));
        for (size_t column = 0; column < 4; ++column) {
            EXPECT_EQ(list.rows[position].cells[column], expected[position][column]);
        }
        // The bottom row was inserted first and got the first tick.
        EXPECT_EQ(list.rows[position].itemData, 1000u + 10u - position);
    }
}

TEST(FillDemoListTest, NonsenseColumnFollowsTheSeed) {
    // Values of the generator state = state * 214013 + 2531011, value = (state >> 16) & 0x7FFF,
    // listed top row first (the last draw is at the top).
    struct Case {
        uint32_t seed;
        std::vector<std::string> nonsense;
    };
    // The last value in each list is the first draw. Seed 0 gives state 2531011, and 2531011 >> 16
    // is 38. Seed 4294967295 acts as -1 modulo 2^32, so the state is 2531011 - 214013 = 2316998
    // and the draw is 35.
    const Case cases[] = {
        {0,
         {"5853", "30612", "10450", "32285", "8365", "11797", "8855", "2437", "21238", "7719",
          "38"}},
        {2,
         {"5557", "18316", "10705", "26431", "14590", "19650", "29484", "17795", "24198", "29216",
          "45"}},
        {12345,
         {"14959", "23404", "29072", "5413", "27477", "23405", "5828", "22125", "25795", "19164",
          "7584"}},
        {4294967295u,
         {"6001", "3992", "26706", "2445", "5253", "7870", "31308", "11141", "3374", "29739",
          "35"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        FakeList list;
        FillDemoList(list, c.seed, CountingTicks{&list, 0});
        EXPECT_EQ(list.Column(0), c.nonsense);
    }
}

TEST(FillDemoListTest, SameSeedGivesSameRowsWhateverCameBefore) {
    FakeList first;
    FakeList other;
    FakeList again;
    FillDemoList(first, 1175299200u, CountingTicks{&first, 0});
    // A fill with another seed runs between the two equal ones. If generator state carried over
    // from one fill to the next, `again` would differ from `first`.
    FillDemoList(other, 1175299201u, CountingTicks{&other, 0});
    FillDemoList(again, 1175299200u, CountingTicks{&again, 0});
    for (int32_t column = 0; column < 4; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(first.Column(column), again.Column(column));
    }
    EXPECT_NE(first.Column(0), other.Column(0));
    // The port names depend on the step alone, so a different seed must leave them unchanged.
    EXPECT_EQ(first.Column(1), other.Column(1));
}

TEST(FillDemoListTest, TopAndBottomRowsAndTheRepeatedDate) {
    FakeList list;
    FillDemoList(list, 7, CountingTicks{&list, 0});
    ASSERT_EQ(list.rows.size(), 11u);
    EXPECT_EQ(list.rows.front().cells[1], "COM11");
    EXPECT_EQ(list.rows.front().cells[2], "2007-4-11");
    EXPECT_EQ(list.rows.front().cells[3], "2007-1-1");
    EXPECT_EQ(list.rows.back().cells[1], "COM1");
    EXPECT_EQ(list.rows.back().cells[2], "2007-4-1");
    EXPECT_EQ(list.rows.back().cells[3], "2007-11-1");

    // 2007-4-1 is Date1 of the COM1 row and Date2 of the COM8 row, and nowhere else.
    std::vector<std::string> holders;
    // Date1 is 2007-4-step and Date2 is 2007-(12 - step)-1. They read 2007-4-1 for step 1 in Date1
    // and, since 12 - 8 = 4, for step 8 in Date2.
    for (const FakeRow& row : list.rows) {
        if (row.cells[2] == "2007-4-1") holders.push_back(row.cells[1] + " Date1");
        if (row.cells[3] == "2007-4-1") holders.push_back(row.cells[1] + " Date2");
    }
    // Sorting makes the comparison independent of the order in which the rows were visited.
    std::sort(holders.begin(), holders.end());
    EXPECT_EQ(holders, (std::vector<std::string>{"COM1 Date1", "COM8 Date2"}));
}

TEST(FillDemoListTest, NonsenseTextsArePlainDecimalsUpTo32767) {
    // 300 fills of eleven rows check 3300 texts. Multiplying spreads the seeds out, and 299 * 7919
    // = 2367781 stays far below the 32-bit limit.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FakeList list;
        FillDemoList(list, seed * 7919u, CountingTicks{&list, 0});
        for (const std::string& text : list.Column(0)) {
            ASSERT_GE(text.size(), 1u) << text;
            ASSERT_LE(text.size(), 5u) << text;
            ASSERT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
                return c >= '0' && c <= '9';
            })) << text;
            // Rules out leading zeros but lets a lone "0" pass, which is a possible draw.
            ASSERT_TRUE(text == "0" || text[0] != '0') << text;
            // The checks above have already ensured one to five digits, so stoi gets at most 99999
            // and cannot throw.
            ASSERT_LE(std::stoi(text), 32767) << text;
        }
    }
}

TEST(FillDemoListTest, RepeatedRandomValueStaysInBothRows) {
    // Seed 485 draws 30687 at steps 5 and 10.
    FakeList list;
    FillDemoList(list, 485, CountingTicks{&list, 0});
    ASSERT_EQ(list.rows.size(), 11u);
    // Step s ends at position 11 - s, so step 10 is row 1 and step 5 is row 6. Equal texts must
    // neither merge nor replace rows.
    EXPECT_EQ(list.rows[1].cells[0], "30687");
    EXPECT_EQ(list.rows[1].cells[1], "COM10");
    EXPECT_EQ(list.rows[6].cells[0], "30687");
    EXPECT_EQ(list.rows[6].cells[1], "COM5");
}

TEST(FillDemoListTest, ItemDataKeepsTicksAcrossTheCounterWrap) {
    FakeList list;
    // Starting at 0xFFFFFFFB leaves five ticks before the wrap and six after it, which covers all
    // eleven rows.
    FillDemoList(list, 1, CountingTicks{&list, 0xFFFFFFFBu});
    // Bottom row first: ...FB, FC, FD, FE, FF, then 0 to 5.
    std::vector<uint32_t> bottomUp;
    // Walking the rows backwards gives insertion order, as each row was put on top of the earlier
    // ones.
    for (auto row = list.rows.rbegin(); row != list.rows.rend(); ++row) {
        bottomUp.push_back(row->itemData);
    }
    EXPECT_EQ(bottomUp, (std::vector<uint32_t>{0xFFFFFFFBu, 0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFEu,
                                               0xFFFFFFFFu, 0, 1, 2, 3, 4, 5}));
}

TEST(FillDemoListTest, SystemTicksDoNotDecreaseFromBottomToTop) {
    FakeList list;
    // No tick source is passed, so this runs the fill with its default one; only the order of the
    // values can be checked, not the values.
    FillDemoList(list, 1);
    ASSERT_EQ(list.rows.size(), 11u);
    // Written as position + 1 < size so that nothing is subtracted from an unsigned size.
    for (size_t position = 0; position + 1 < list.rows.size(); ++position) {
        SCOPED_TRACE("position " + std::to_string(position));
        // Differences taken modulo 2^32, so a wrap of the counter during the fill is no fault.
        const uint32_t step = list.rows[position].itemData - list.rows[position + 1].itemData;
        // Equal ticks give 0 and pass, while a tick one lower than the row below gives 0xFFFFFFFF
        // and fails.
        EXPECT_LT(step, 0x80000000u);
    }
}

TEST(FillDemoListTest, RefusedRowIsMissingAndItsCellsGoNowhere) {
    struct Case {
        int32_t refusedStep;
        const char* missingPort;
    };
    const Case cases[] = {{1, "COM1"}, {5, "COM5"}, {11, "COM11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missingPort);
        FakeList list;
        // Each step makes one insertion, so the attempt number is also the step number.
        list.refuseAttempt = c.refusedStep;
        FillDemoList(list, 1, CountingTicks{&list, 0});
        EXPECT_EQ(list.rows.size(), 10u);
        // Using the returned -1 as a row index would be counted here.
        EXPECT_EQ(list.badRowCalls, 0);
        for (const FakeRow& row : list.rows) {
            SCOPED_TRACE(row.cells[1]);
            EXPECT_NE(row.cells[1], c.missingPort);
            // The step is read back from the port name, "COM5" giving 5, so each row is checked
            // against its own step wherever it stands. Step 5 must have 2007-4-5 and 2007-7-1.
            const int32_t step = std::stoi(row.cells[1].substr(3));
            EXPECT_EQ(row.cells[2], "2007-4-" + std::to_string(step));
            EXPECT_EQ(row.cells[3], "2007-" + std::to_string(12 - step) + "-1");
        }
        // The refused step reads no tick; later steps still draw their own random values.
        EXPECT_EQ(std::count(list.log.begin(), list.log.end(), "tick"), 10);
    }
}

TEST(FillDemoListTest, CellsFollowTheIndexTheListReports) {
    FakeList list;
    // The fill asks for the top but the list appends. Cells written to the requested index would
    // all land in the first row, which exists and so would not raise badRowCalls; the comparisons
    // below catch that.
    list.placement = FakeList::Placement::AtEnd;
    FillDemoList(list, 1, CountingTicks{&list, 0});
    ASSERT_EQ(list.rows.size(), 11u);
    EXPECT_EQ(list.badRowCalls, 0);
    // The list put each row at the bottom, so the rows stand in step order and are complete.
    for (size_t position = 0; position < list.rows.size(); ++position) {
        const std::string step = std::to_string(position + 1);
        SCOPED_TRACE("step " + step);
        EXPECT_EQ(list.rows[position].cells[1], "COM" + step);
        EXPECT_EQ(list.rows[position].cells[2], "2007-4-" + step);
        // Ticks start at 0 and step s reads the s-th one, so the item data equals the position.
        EXPECT_EQ(list.rows[position].itemData, position);
    }
}

TEST(ReportViewStyleTest, ReplacesOnlyTheViewTypeBits) {
    struct Case {
        const char* name;
        uint32_t before;
        uint32_t after;
    };
    // The two lowest bits are replaced by 1 and the others pass through: 0x50000008 | 0x2 is
    // 0x5000000A and becomes 0x50000009.
    const Case cases[] = {
        {"icon view", 0x0, 0x1},
        {"report view stays", 0x1, 0x1},
        {"small icon view", 0x2, 0x1},
        {"list view", 0x3, 0x1},
        {"child visible border, icon view", 0x50800000, 0x50800001},
        {"show selection always kept", 0x50000008 | 0x2, 0x50000009},
        {"all other bits kept", 0xFFFFFFFCu, 0xFFFFFFFDu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportViewStyle(c.before), c.after);
    }
}

TEST(DemoRandomTest, ClassicSequenceForSeedOne) {
    DemoRandom random(1);
    // The first eleven draws are the Nonsense column for seed 1 from bottom to top; the twelfth
    // goes one past what a fill needs.
    const int32_t expected[] = {41,    18467, 6334,  26500, 19169, 15724,
                                11478, 29358, 26962, 24464, 5705,  28145};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("draw " + std::to_string(i + 1));
        EXPECT_EQ(random.Next(), expected[i]);
    }
}

TEST(DemoRandomTest, StaysWithinRangeAndReachesBothEnds) {
    DemoRandom random(20070410u);
    bool sawZero = false;
    bool sawMax = false;
    // 2^20 draws over 32768 possible values average 32 for each, and the fixed seed makes every
    // run draw the same sequence.
    for (int i = 0; i < 1 << 20; ++i) {
        const int32_t value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, DemoRandom::kMaxValue);
        sawZero = sawZero || value == 0;
        // The literal is used here while the range check uses kMaxValue, so the constant and the
        // largest value really drawn are both held to 32767.
        sawMax = sawMax || value == 32767;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawMax);
}

}  // namespace
}  // namespace vexora
