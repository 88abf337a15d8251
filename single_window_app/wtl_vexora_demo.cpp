// The program's entry; see wtl_vexora_demo.h.
#include "single_window_app/wtl_vexora_demo.h"

#include <QApplication>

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
    QApplication application(argc, argv);
    // The message loop, not the last window, decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    Module().Init(WtlVexoraDemoResources());
    const int result = Run(kit::single_window::SW_SHOWDEFAULT);
    Module().Term();
    return result;
}

}  // namespace vexora::wtl_demo
