// The program's entry and Run: the module, the thread's message loop, the main frame, and the
// exit code (1 after the frame closed normally, 0 when it could not be created). RunFrame is
// Run over any frame class, so that tests can run the loop with a frame they watch.
#pragma once

#include <memory>

#include "kit/single_window/app_module.h"
#include "kit/single_window/message_loop.h"
#include "kit/single_window/window.h"

namespace vexora::wtl_demo {

// The program's module.
kit::single_window::CAppModule& Module();

template <class TFrame>
int RunFrame(int showState) {
    kit::single_window::CMessageLoop loop;
    Module().AddMessageLoop(&loop);

    auto frame = std::make_unique<TFrame>();
    if (frame->CreateEx() == nullptr) {
        Module().RemoveMessageLoop();
        return 0;
    }
    kit::single_window::ShowWindow(frame.get(), showState);

    const int result = loop.Run();

    Module().RemoveMessageLoop();
    frame.reset();
    return result;
}

int Run(int showState);

// The whole program: Qt's application object, the module, Run, and the module's end. The
// command line is ignored, Qt's own options included.
int ProgramMain(int argc, char** argv);

}  // namespace vexora::wtl_demo
