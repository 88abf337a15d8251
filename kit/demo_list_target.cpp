/*
 * Forwards each table-filling call to the wrapped list control, turning the alignment enum into
 * the plain integer the control takes and handing the row number from an insertion back to the
 * caller.
 */
#include "kit/demo_list_target.h"

namespace vexora::kit {

void ListControlDemoTarget::SetReportView() {
    const uint32_t style = list.GetStyle();
    const uint32_t report = ReportViewStyle(style);
    // The style is written only when ReportViewStyle changed it.
    if (report != style) list.SetStyle(report);
}

void ListControlDemoTarget::InsertColumn(int32_t column, std::string_view title,
                                         ColumnAlignment alignment, int32_t width) {
    list.InsertColumn(column, title, static_cast<int>(alignment), width);
}

int32_t ListControlDemoTarget::InsertRow(int32_t row, std::string_view text) {
    return list.InsertItem(row, text);
}

void ListControlDemoTarget::SetItemData(int32_t row, uint32_t value) {
    list.SetItemData(row, value);
}

void ListControlDemoTarget::SetCellText(int32_t row, int32_t column, std::string_view text) {
    list.SetItemText(row, column, text);
}

}  // namespace vexora::kit
