// Message dispatch of the kit's windows; see window.h.
#include "kit/single_window/window.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include "kit/single_window/window_messages.h"

namespace vexora::kit::single_window {

// Routes sent and posted messages through the virtual ProcessWindowMessage, with DefWindowProc as
// the fallback, and adds helpers that show widgets or find the window to send to. An unhandled
// WM_CLOSE leads to DestroyWindow, which sends WM_DESTROY back along the same path before hiding
// the widget.
CWindowBase::CWindowBase(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

intptr_t CWindowBase::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    intptr_t result = 0;
    if (ProcessWindowMessage(message, wParam, lParam, result, 0)) return result;
    return DefWindowProc(message, wParam, lParam);
}

// The parameters are kept as plain integers, so whatever a pointer in them refers to must live
// until the event loop delivers the message.
void CWindowBase::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The window is the context object, so a message posted to a window that is deleted before
    // the loop gets to it is dropped.
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { SendMessage(message, wParam, lParam); },
        Qt::QueuedConnection);
}

intptr_t CWindowBase::DefWindowProc(uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) DestroyWindow();
    return 0;
}

void CWindowBase::DestroyWindow() {
    if (destroyed) return;
    // Set before WM_DESTROY goes out, so a handler that calls DestroyWindow again returns at once
    // instead of recursing.
    destroyed = true;
    SendMessage(WM_DESTROY);
    hide();
}

bool ShowWindow(QWidget* window, int showState) {
    if (window == nullptr) return false;
    // A child whose parent is hidden still counts as shown here, because isHidden looks at the
    // widget's own setting.
    const bool wasVisible = !window->isHidden();
    switch (showState) {
        case SW_HIDE:
            window->hide();
            break;
        case SW_SHOWMINIMIZED:
            window->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            window->showMaximized();
            break;
        case SW_SHOWNOACTIVATE: {
            // The attribute is put back after the show, so that later shows activate the window as
            // before.
            const bool before = window->testAttribute(Qt::WA_ShowWithoutActivating);
            window->setAttribute(Qt::WA_ShowWithoutActivating, true);
            window->show();
            window->setAttribute(Qt::WA_ShowWithoutActivating, before);
            break;
        }
        // SW_SHOWNORMAL, SW_SHOW, SW_SHOWDEFAULT and unknown values all end here.
        default:
            window->show();
            break;
    }
    return wasVisible;
}

bool IsWindowVisible(const QWidget* window) {
    return window != nullptr && !window->isHidden();
}

QWidget* GetActiveWindow() {
    return QApplication::activeWindow();
}

intptr_t SendMessage(QWidget* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* target = dynamic_cast<CWindowBase*>(window);
    return target != nullptr ? target->SendMessage(message, wParam, lParam) : 0;
}

CWindowBase* FindMessageWindow(QWidget* widget) {
    // The search starts at the widget itself and continues through parents across window borders,
    // so a plain dialog can lead to its owner.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<CWindowBase*>(w)) return target;
    }
    return nullptr;
}

}  // namespace vexora::kit::single_window
