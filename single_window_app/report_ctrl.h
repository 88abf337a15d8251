// CReportCtrl: the frame's list child, the kit's list-view control in report view, sortable by
// a header click through its SortState (which starts at column 0, ascending). Its own message
// map is empty: the frame hands it the column clicks. It is made as a child of the frame by
// Create and belongs to the frame as its member.
#pragma once

#include <QWidget>
#include <cstdint>

#include "kit/list_view_control.h"
#include "sorting/sort_state.h"

namespace vexora::wtl_demo {

class CReportCtrl : public kit::ListViewControl, public SortState<CReportCtrl> {
  public:
    CReportCtrl() = default;

    // Makes the control a child of `parent` with the given style words, and shows it when the
    // style has WS_VISIBLE.
    QWidget* Create(QWidget* parent, uint32_t style, uint32_t exStyle);

    // What the sort reads its texts from: the control itself.
    kit::ListViewControl& GetListCtrl() { return *this; }
};

}  // namespace vexora::wtl_demo
