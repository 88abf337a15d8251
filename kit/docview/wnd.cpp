// CWnd: creation and destruction of the window behind the object, and reflected notifications.
#include "kit/docview/wnd.h"

namespace vexora::kit::docview {

// Ties one object to one widget and sends that window's creation, destruction and reflected
// notifications through the message map. CreateEx and SubclassWidget both end in Attach, which
// records whether the widget is owned and makes this object its reflection handler; Detach undoes
// both. DestroyWindow and the destructor delete only an owned widget. The widget is held in a
// QPointer, so one that Qt deletes first reads as null here and is not deleted twice.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    if (ownsWidget && widget != nullptr)
        delete widget.data();
    else
        Detach();
}

bool CWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT&, QWidget* parent) {
    return new QWidget(parent);
}

int CWnd::OnCreate(CREATESTRUCT*) {
    return 0;
}

void CWnd::OnDestroy() {}

bool CWnd::CreateEx(QWidget* parent, CREATESTRUCT cs) {
    // One object holds one window at a time, so a second call fails until the first window is
    // destroyed or detached.
    if (widget != nullptr) return false;
    // `cs` is this call's own copy; what PreCreateWindow changes in it reaches CreateWidget, the
    // creation handler and the style test below.
    if (!PreCreateWindow(cs)) return false;
    QWidget* made = CreateWidget(cs, parent);
    if (made == nullptr) return false;
    controlId = cs.id;
    // Attached before the creation message, so that the handler can already use GetWidget().
    Attach(made, true);
    MessageArgs args;
    args.create = &cs;
    bool handled = false;
    intptr_t result = SendMapMessage(MessageKind::Create, 0, args, &handled);
    if (handled && result == -1) {
        // The creation handler refused: the window goes again, without a destruction message
        // for a window that never finished being made.
        QWidget* failed = Detach();
        delete failed;
        return false;
    }
    // A top-level window stays hidden even with WS_VISIBLE, until ShowWindow is called.
    if ((cs.style & WS_VISIBLE) != 0 && parent != nullptr) made->show();
    return true;
}

bool CWnd::DestroyWindow() {
    if (widget == nullptr) return false;
    // Sent while the widget is still attached, so the handler can still reach it.
    SendMapMessage(MessageKind::Destroy, 0, MessageArgs{}, nullptr);
    // Read before Detach, which resets the flag.
    const bool owned = ownsWidget;
    QWidget* gone = Detach();
    if (owned) delete gone;
    return true;
}

bool CWnd::ShowWindow(int command) {
    if (widget == nullptr) return false;
    const bool wasVisible = widget->isVisible();
    widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

void CWnd::UpdateWindow() {
    if (widget != nullptr && widget->isVisible()) widget->repaint();
}

bool CWnd::SubclassWidget(QWidget* control) {
    if (widget != nullptr || control == nullptr) return false;
    Attach(control, false);
    return true;
}

void CWnd::Attach(QWidget* newWidget, bool owned) {
    widget = newWidget;
    ownsWidget = owned;
    if (auto* notifying = dynamic_cast<NotifyingControl*>(newWidget)) {
        notifying->SetReflectionHandler(this);
    }
}

QWidget* CWnd::Detach() {
    QWidget* old = widget.data();
    if (auto* notifying = dynamic_cast<NotifyingControl*>(old)) {
        // Another object may have become the control's handler since; its registration must stay.
        if (notifying->GetReflectionHandler() == this) notifying->SetReflectionHandler(nullptr);
    }
    widget = nullptr;
    ownsWidget = false;
    return old;
}

bool CWnd::OnNotify(NotifyHeader& header, intptr_t& result) {
    MessageArgs args;
    args.notify = &header;
    args.result = &result;
    bool handled = false;
    // The handler answers through `args.result`; the value returned here only says whether a row
    // took the notification.
    SendMapMessage(MessageKind::NotifyReflect, header.code, args, &handled);
    return handled;
}

}  // namespace vexora::kit::docview
