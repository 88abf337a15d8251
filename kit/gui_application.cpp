// Making the program's QApplication; see gui_application.h.
#include "kit/gui_application.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit/commands.h"
#include "kit/qt_text.h"

namespace vexora::kit {
namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

// The state of the one start in progress; a program makes its application once.
std::vector<HeldMessage>* heldMessages = nullptr;
QString noDisplayLine;
int noDisplayCode = 0;

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        // The only fatal error while the application is made is a platform that cannot start:
        // say so plainly and end here, instead of the abort that would follow.
        std::fprintf(stderr, "%s\n", noDisplayLine.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(noDisplayCode);
    }
    if (heldMessages != nullptr) heldMessages->push_back({type, text});
}

}  // namespace

QString NoDisplayMessage(const QString& program, const QString& display) {
    const QString missing = display.isEmpty() ? KitText(kDisplayNotSetString)
                                              : KitText(kDisplayNotOpenedString).arg(display);
    return KitText(kNoDisplayString).arg(program, missing);
}

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv, int noDisplayExitCode) {
    const QString program =
        QFileInfo(QString::fromLocal8Bit(argc > 0 && argv[0] != nullptr ? argv[0] : "")).fileName();
    noDisplayLine = NoDisplayMessage(program, qEnvironmentVariable("DISPLAY"));
    noDisplayCode = noDisplayExitCode;
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context;
        if (previous != nullptr) {
            previous(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        }
    }
    return application;
}

}  // namespace vexora::kit
