// CWnd: the kit's window object. It stands beside one QWidget: either a widget it made itself
// (CreateEx, which runs PreCreateWindow, makes the widget and sends the creation message through
// the message map) or a control that a dialog made and the object took over (SubclassWidget).
// Notifications that the parent window reflects back to such a control arrive at this object's
// ON_NOTIFY_REFLECT rows. Covered by tests/kit/docview/runtime_class_test.cpp.
#pragma once

#include <QPointer>
#include <QWidget>

#include "kit/docview/message_map.h"
#include "kit/notification.h"

namespace vexora::kit::docview {

// Window style bits the programs name. The low 16 bits belong to each control's own styles.
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_GROUP = 0x00020000;

// How ShowWindow shows a window.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

class CWnd : public CCmdTarget, public NotificationHandler {
    DECLARE_DYNAMIC(CWnd)

  public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // A window this object made and that is still there goes with it; a subclassed control
    // stays with its dialog. Derived classes that handle the destruction message call
    // DestroyWindow themselves while they are still whole.
    ~CWnd() override;

    // Makes the window as a child of `parent` (null for a top-level window). Returns false,
    // with no window left behind, when PreCreateWindow refuses or the creation handler
    // returns -1.
    bool CreateEx(QWidget* parent, CREATESTRUCT cs);
    // Sends the destruction message, then deletes a widget this object made. Returns whether
    // there was a window.
    virtual bool DestroyWindow();

    // Takes over an existing widget (a dialog's control): its reflected notifications come to
    // this object from now on. False when this object already has a window.
    bool SubclassWidget(QWidget* control);
    // Lets go of the widget without deleting it and returns it.
    QWidget* Detach();

    // Shows (SW_SHOW) or hides (SW_HIDE) the window; returns whether it was visible before.
    bool ShowWindow(int command);
    // Paints whatever of the window is waiting to be painted, now.
    void UpdateWindow();

    QWidget* GetWidget() const { return widget; }
    int GetDlgCtrlID() const { return controlId; }

    // Reflected notifications: the row of this object's map for the notification's code.
    bool OnNotify(NotifyHeader& header, intptr_t& result) override;

  protected:
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // The widget behind a window of `cs`; a plain widget unless a class knows better. Null
    // when it cannot be made.
    virtual QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent);

    // Gives the object a widget it made itself without CreateEx; it goes with the object.
    void AttachOwned(QWidget* newWidget) { Attach(newWidget, true); }

    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    void Attach(QWidget* newWidget, bool owned);

    QPointer<QWidget> widget;
    bool ownsWidget = false;
    int controlId = 0;
};

}  // namespace vexora::kit::docview
