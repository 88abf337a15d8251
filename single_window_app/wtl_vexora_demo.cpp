// The program's entry; see wtl_vexora_demo.h.
#include "single_window_app/wtl_vexora_demo.h"

#include <QApplication>
#include <memory>

#include "kit/gui_application.h"
#include "single_window_app/main_frame.h"
#include "single_window_app/resource_module.h"

namespace vexora::wtl_demo {

kit::single_window::CAppModule& Module() {
    static kit::single_window::CAppModule module;
    return module;
}

int Run(int showState) {
    return RunFrame<CMainFrame>(showState);
}

int ProgramMain(int argc, char** argv) {
    // The command line is not used: Qt is shown only the program's name, so that none of its
    // own options (-platform, -reverse, -style, -stylesheet ...) take effect. The environment
    // (QT_QPA_PLATFORM and the like) still chooses the platform.
    static int qtArgc = argc > 0 ? 1 : 0;
    static char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    // Without a display the program ends as when its main window cannot be created.
    constexpr int kNoDisplayExitCode = 0;
    const std::unique_ptr<QApplication> application =
        kit::MakeApplication(qtArgc, qtArgv, kNoDisplayExitCode);
    // The message loop, not the last window, decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    Module().Init(WtlVexoraDemoResources());
    const int result = Run(kit::single_window::SW_SHOWDEFAULT);
    Module().Term();
    return result;
}

}  // namespace vexora::wtl_demo
