// The program's QApplication, made so that a start without a display ends the program cleanly:
// Qt would abort in the platform plugin, so while the application is being made the kit holds
// Qt's messages back, and if the platform cannot start it prints one line on standard error
// (what is missing, and that QT_QPA_PLATFORM=offscreen runs headless) and ends the process with
// the program's own exit code. After a good start the held messages are passed on.
// Covered by tests/programs/no_display_test.cpp.
#pragma once

#include <QApplication>
#include <memory>

namespace vexora::kit {

// `argc` and `argv` must outlive the application, as QApplication keeps them. Does not return
// when no display can be opened.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv, int noDisplayExitCode);

// The line printed then, without its line feed: `program` is the program's name, `display` the
// value of DISPLAY (empty when it is not set).
QString NoDisplayMessage(const QString& program, const QString& display);

}  // namespace vexora::kit
