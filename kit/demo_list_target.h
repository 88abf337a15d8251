// ListControlDemoTarget: fills a kit list control with the demonstration table. It adapts the
// five list operations that FillDemoList calls to the control's own operations; the control
// stays owned by its window.
#pragma once

#include "demo_data/demo_list.h"
#include "kit/list_view_control.h"

namespace vexora::kit {

class ListControlDemoTarget final : public DemoListTarget {
  public:
    explicit ListControlDemoTarget(ListViewControl& control) : list(control) {}

    void SetReportView() override;
    void InsertColumn(int32_t column, std::string_view title, ColumnAlignment alignment,
                      int32_t width) override;
    int32_t InsertRow(int32_t row, std::string_view text) override;
    void SetItemData(int32_t row, uint32_t value) override;
    void SetCellText(int32_t row, int32_t column, std::string_view text) override;

  private:
    ListViewControl& list;
};

}  // namespace vexora::kit
