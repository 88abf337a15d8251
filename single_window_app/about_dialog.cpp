// The About box; see about_dialog.h.
#include "single_window_app/about_dialog.h"

#include "kit/resources/resource_module.h"
#include "kit/single_window/window_messages.h"
#include "single_window_app/resource.h"
#include "single_window_app/resource_module.h"

namespace vexora::wtl_demo {

namespace sw = kit::single_window;

const kit::DialogTemplate& CAboutDialog::GetTemplate() {
    // Template 100 is part of the program's own resources.
    return *WtlVexoraDemoResources().FindDialog(IDD_ABOUTBOX);
}

bool CAboutDialog::ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t,
                                        intptr_t& result, uint32_t mapId) {
    if (mapId != 0) return false;
    switch (message) {
        case sw::WM_INITDIALOG:
            CenterWindow(parentWidget());
            result = 1;  // the focus goes to the first tab stop, OK
            return true;
        case sw::WM_COMMAND: {
            const int command = sw::LOWORD(wParam);
            if (command != sw::IDOK && command != sw::IDCANCEL) return false;
            EndDialog(command);
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vexora::wtl_demo
