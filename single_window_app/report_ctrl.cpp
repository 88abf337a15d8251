// The frame's list child; see report_ctrl.h.
#include "single_window_app/report_ctrl.h"

#include "kit/single_window/window_messages.h"

namespace vexora::wtl_demo {

QWidget* CReportCtrl::Create(QWidget* parent, uint32_t styleBits, uint32_t exStyleBits) {
    setParent(parent);
    SetStyle(styleBits);
    SetExStyle(exStyleBits);
    setVisible((styleBits & kit::single_window::WS_VISIBLE) != 0);
    return this;
}

}  // namespace vexora::wtl_demo
