// CAboutDialog: the About box of template 100. It centres itself over its parent and closes
// with OK or Cancel (Enter, Esc, the close box). It has no data of its own.
#pragma once

#include "kit/single_window/dialog.h"

namespace vexora::wtl_demo {

class CAboutDialog : public kit::single_window::CDialogImpl<CAboutDialog> {
  public:
    static const kit::DialogTemplate& GetTemplate();

    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override;
};

}  // namespace vexora::wtl_demo
