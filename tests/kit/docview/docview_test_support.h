// Helpers of the document/view window tests: a profile store of their own for each test, and
// a way to act on a modal window (file dialog, message box, About dialog) once it runs.
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace vexora::test {

// Points the user-scope profile store at a fresh folder for the life of the object, so that no
// test sees another's recent files and none touches the user's own.
class ProfileSandbox {
  public:
    ProfileSandbox() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    QString Path() const { return folder.path(); }

    // Makes the next read of the store of `organization` and `application` read its file, as the
    // program's next start does: while the file looks unchanged, QSettings hands a process what
    // it last wrote there, not what the file holds. False when the file cannot be reached.
    static bool ReadFileAgain(const QString& organization, const QString& application) {
        QFile file(QSettings(organization, application).fileName());
        if (!file.open(QIODevice::ReadWrite)) return false;
        const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
        return file.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime);
    }

  private:
    QTemporaryDir folder;
};

// Runs `action` on the modal window once one is up (the next modal window to run after this
// call). It checks on every pass of the event loop, so it waits for the window, never for time.
inline void WhenModal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

}  // namespace vexora::test
