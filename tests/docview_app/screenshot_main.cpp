// Makes the README's picture of VexoraDemo: starts the program as a plain start does, waits until
// its main window is on the screen, and saves what the window shows as a PNG file.
// Run by scripts/screenshot.sh under a virtual X server.
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "docview_app/main_frame.h"
#include "docview_app/vexora_demo_app.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QString output = QString::fromLocal8Bit(argv[1]);
    QApplication application(argc, argv);
    int result = 1;
    {
        vexora::CVexoraDemoApp app;
        if (app.InitInstance()) {
            QMainWindow* window = app.GetMainWnd()->GetMainWindow();
            if (QTest::qWaitForWindowExposed(window)) {
                QApplication::processEvents();
                result = window->grab().save(output, "PNG") ? 0 : 1;
            }
        }
        app.ExitInstance();
    }
    return result;
}
