// CReportCtrl: the frame's list child, the kit's list-view control in report view. It is made
// as a child of the frame by Create and belongs to the frame as its member.
#pragma once

#include <QWidget>
#include <cstdint>

#include "kit/list_view_control.h"

namespace vexora::wtl_demo {

class CReportCtrl : public kit::ListViewControl {
  public:
    CReportCtrl() = default;

    // Makes the control a child of `parent` with the given style words, and shows it when the
    // style has WS_VISIBLE.
    QWidget* Create(QWidget* parent, uint32_t style, uint32_t exStyle);
};

}  // namespace vexora::wtl_demo
