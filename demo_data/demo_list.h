// The demonstration table that every sortable list is filled with: four right-aligned columns and
// eleven generated rows whose texts show how numbers inside text sort (COM2 before COM10, dates
// whose hyphens read as minus signs). FillDemoList drives a list only through DemoListTarget, so
// any list widget can be filled by a small adapter. Covered by tests/demo_data/demo_list_test.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexora {

// Column alignment as the list control's column format numbers it (right is format value 1).
enum class ColumnAlignment : int32_t {
    Left = 0,
    Right = 1,
};

// One column of the demonstration table: header title, alignment and width in pixels.
struct DemoColumn {
    std::string_view title;
    ColumnAlignment alignment;
    int32_t width;
};

// The four columns, inserted in this order; the list numbers them 0 to 3.
inline constexpr std::array<DemoColumn, 4> DemoColumns{{
    {"Nonsense", ColumnAlignment::Right, 40},
    {"COM port", ColumnAlignment::Right, 80},
    {"Date1", ColumnAlignment::Right, 80},
    {"Date2", ColumnAlignment::Right, 80},
}};

// Number of generation steps, and so of rows after a fill.
inline constexpr int32_t kDemoRowCount = 11;

// One generated row, made at step k (1 to 11). The texts are copied into the list when the row
// is inserted; the row record itself is not kept. Item data is the tick count read just after
// the row went in, and nothing reads it back.
struct DemoRow {
    std::string nonsenseText;    // column 0: the random value in plain decimal
    std::string portText;        // column 1: "COM<k>"
    std::string firstDateText;   // column 2: "2007-4-<k>"
    std::string secondDateText;  // column 3: "2007-<12-k>-1"
    uint32_t itemData = 0;
};

// The texts of the row made at `step` with the random value `randomValue`; itemData stays 0.
DemoRow MakeDemoRow(int32_t step, int32_t randomValue);

// The fill's own random numbers: the classic linear congruential generator, seeded once per fill,
// yielding 0 to 32767. It has no shared state, so fills never depend on each other.
class DemoRandom {
  public:
    static constexpr int32_t kMaxValue = 32767;

    explicit DemoRandom(uint32_t seed) : state(seed) {}
    int32_t Next();

  private:
    uint32_t state;
};

// Window-style bits of a list control that select its view type, and the report-view value.
inline constexpr uint32_t kListViewTypeMask = 3;
inline constexpr uint32_t kListViewReport = 1;

// `style` with its view-type bits replaced by report view; every other bit is kept. An adapter
// whose list keeps a window style uses this for SetReportView and writes the style back only
// when it changed.
constexpr uint32_t ReportViewStyle(uint32_t style) {
    return (style & ~kListViewTypeMask) | kListViewReport;
}

// The five list operations the fill needs. Each program's list adapter implements them on its
// own list widget; the fill does not look at any result except InsertRow's index.
class DemoListTarget {
  public:
    virtual ~DemoListTarget() = default;

    // Switch the list to report view; a list already in report view is left as it is.
    virtual void SetReportView() = 0;
    // Add a column at `column` (the result of the widget's call is of no interest).
    virtual void InsertColumn(int32_t column, std::string_view title, ColumnAlignment alignment,
                              int32_t width) = 0;
    // Add a row at `row` with the text of column 0; returns the index the row now stands at,
    // or a negative value when the row could not be added.
    virtual int32_t InsertRow(int32_t row, std::string_view text) = 0;
    virtual void SetItemData(int32_t row, uint32_t value) = 0;
    // Set the text of `column` (1 to 3) in `row`.
    virtual void SetCellText(int32_t row, int32_t column, std::string_view text) = 0;
};

// Source of the millisecond tick count stored as item data.
using TickSource = std::function<uint32_t()>;

// Milliseconds of a monotonic clock, truncated to 32 bits: wraps after about 49.7 days.
uint32_t SystemTickCount();

// Fills the list behind `target`: report view, the four columns, then eleven rows each inserted
// at the top, so the last step ends up as row 0. `seed` seeds the random numbers of this fill;
// `ticks` supplies the item data (an empty source means SystemTickCount).
void FillDemoList(DemoListTarget& target, uint32_t seed, const TickSource& ticks = {});

}  // namespace vexora

namespace vexora {

// The fill's target over a list control class that offers the list operations under their usual
// names (GetStyle, SetStyle, InsertColumn, InsertItem, SetItemData, SetItemText): each program
// fills its own list widget through it. The list stays owned by its window.
template <class List>
class ListControlDemoTarget final : public DemoListTarget {
  public:
    explicit ListControlDemoTarget(List& control) : list(control) {}

    void SetReportView() override {
        const uint32_t style = list.GetStyle();
        const uint32_t report = ReportViewStyle(style);
        if (report != style) list.SetStyle(report);
    }
    void InsertColumn(int32_t column, std::string_view title, ColumnAlignment alignment,
                      int32_t width) override {
        list.InsertColumn(column, title, static_cast<int>(alignment), width);
    }
    int32_t InsertRow(int32_t row, std::string_view text) override {
        return list.InsertItem(row, text);
    }
    void SetItemData(int32_t row, uint32_t value) override { list.SetItemData(row, value); }
    void SetCellText(int32_t row, int32_t column, std::string_view text) override {
        list.SetItemText(row, column, text);
    }

  private:
    List& list;
};

}  // namespace vexora
