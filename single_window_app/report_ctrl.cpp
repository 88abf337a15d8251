// The frame's list child; see report_ctrl.h.
#include "single_window_app/report_ctrl.h"

#include "kit/single_window/window_messages.h"

namespace vexora::wtl_demo {

QWidget* CReportCtrl::Create(QWidget* parent, uint32_t style, uint32_t exStyle) {
    setParent(parent);
    SetStyle(style);
    SetExStyle(exStyle);
    setVisible((style & kit::single_window::WS_VISIBLE) != 0);
    return this;
}

}  // namespace vexora::wtl_demo
