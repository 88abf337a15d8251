// The fill of the demonstration table; see demo_list.h.
#include "demo_data/demo_list.h"

#include <chrono>

namespace vexora {

DemoRow MakeDemoRow(int32_t step, int32_t randomValue) {
    const int32_t up = step;
    const int32_t down = kDemoRowCount + 1 - step;
    DemoRow row;
    row.nonsenseText = std::to_string(randomValue);
    row.portText = "COM" + std::to_string(up);
    row.firstDateText = "2007-4-" + std::to_string(up);
    row.secondDateText = "2007-" + std::to_string(down) + "-1";
    return row;
}

int32_t DemoRandom::Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

uint32_t SystemTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
    return static_cast<uint32_t>(milliseconds.count());
}

void FillDemoList(DemoListTarget& target, uint32_t seed, const TickSource& ticks) {
    target.SetReportView();
    for (int32_t column = 0; column < static_cast<int32_t>(DemoColumns.size()); ++column) {
        const DemoColumn& info = DemoColumns[column];
        target.InsertColumn(column, info.title, info.alignment, info.width);
    }

    DemoRandom random(seed);
    for (int32_t step = 1; step <= kDemoRowCount; ++step) {
        DemoRow row = MakeDemoRow(step, random.Next());
        const int32_t index = target.InsertRow(0, row.nonsenseText);
        // A row that could not be added stays missing; its remaining cells have nowhere to go,
        // and handing a negative index on would only trust every adapter to ignore it.
        if (index < 0) continue;
        row.itemData = ticks ? ticks() : SystemTickCount();
        target.SetItemData(index, row.itemData);
        target.SetCellText(index, 1, row.portText);
        target.SetCellText(index, 2, row.firstDateText);
        target.SetCellText(index, 3, row.secondDateText);
    }
}

}  // namespace vexora
