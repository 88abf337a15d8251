// The About box; see about_dialog.h.
#include "single_window_app/about_dialog.h"

#include "demo_data/dialog_templates.h"
#include "kit/single_window/window_messages.h"

namespace vexora::wtl_demo {

namespace sw = kit::single_window;

const DialogTemplate& CAboutDialog::GetTemplate() {
    return AboutDialogTemplate(DemoProgram::SingleWindow);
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
