// Running template dialogs through a message map; see dialog.h.
#include "kit/single_window/dialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "kit/single_window/app_module.h"
#include "kit/single_window/window_messages.h"
#include "kit/window_size.h"

namespace vexora::kit::single_window {

CDialogImplBase::CDialogImplBase(const DialogTemplate* resource) : dialogTemplate(resource) {}

bool CDialogImplBase::Build() {
    if (built) return true;
    if (dialogTemplate == nullptr) return false;
    built = true;
    // Icons come from the program's resources, as the template names them.
    const CAppModule* module = CAppModule::Current();
    layout = kit::LayOutDialog(
        module != nullptr ? module->GetResourceInstance() : ResourceModule::Empty(),
        *dialogTemplate, this);
    // OK and Cancel come through accept() and reject(); every other push button sends its
    // number itself.
    for (size_t i = 0; i < dialogTemplate->controls.size(); ++i) {
        const DialogControl& control = dialogTemplate->controls[i];
        auto* button = qobject_cast<QAbstractButton*>(layout.widgets[i]);
        if (button == nullptr || control.id == IDC_STATIC || control.id == IDOK ||
            control.id == IDCANCEL) {
            continue;
        }
        const auto id = static_cast<uint16_t>(control.id);
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
    }
    return true;
}

intptr_t CDialogImplBase::DoModal(QWidget* parent, intptr_t initParam) {
    if (!Build()) return -1;
    const Qt::WindowFlags flags = windowFlags();
    setParent(parent, flags);
    setModal(true);
    SendMessage(WM_INITDIALOG, 0, initParam);
    return exec();
}

bool CDialogImplBase::EndDialog(int result) {
    done(result);
    return true;
}

bool CDialogImplBase::CenterWindow(QWidget* over) {
    if (over == nullptr && QGuiApplication::primaryScreen() == nullptr) return false;
    kit::CentreWindow(this, over);
    return true;
}

QWidget* CDialogImplBase::GetDlgItem(int id) const {
    return layout.Control(id);
}

intptr_t CDialogImplBase::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    intptr_t result = 0;
    if (ProcessWindowMessage(message, wParam, lParam, result, 0)) return result;
    // What the system's dialog handling does with what the map left: closing is Cancel.
    if (message == WM_CLOSE) return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return 0;
}

void CDialogImplBase::accept() {
    // The OK button and Enter on the default button: the OK command, which the map answers.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}

void CDialogImplBase::reject() {
    // Esc and a Cancel button: the Cancel command, which the map answers.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
}

void CDialogImplBase::closeEvent(QCloseEvent* event) {
    event->ignore();
    SendMessage(WM_CLOSE);
}

}  // namespace vexora::kit::single_window
