// How controls tell their parent window what happened, and how the parent hands a notification
// back to the control that sent it (reflection). A control fills a record that starts with a
// NotifyHeader and calls SendNotification; the nearest enclosing window that is a
// NotificationHandler gets it synchronously. That parent either handles it itself (a frame
// passing a list's column click to its list member) or calls ReflectNotification so that the
// sender's own reflection handler deals with it (a list class that sorts itself).
// Covered by tests/kit/list_view_notification_test.cpp.
#pragma once

#include <cstdint>

class QWidget;

namespace vexora::kit {

// The common head of every notification record.
struct NotifyHeader {
    QWidget* from = nullptr;  // the control that sends
    uintptr_t idFrom = 0;     // its control number
    int code = 0;             // what happened; the control's own codes (e.g. LVN_COLUMNCLICK)
};

// Receives notifications. A parent window implements it to hear from its child controls; a
// list class implements it to take the notifications its parent reflects back. Returns true
// when it handled the notification; `result` is the value the sender gets back (0 unless the
// handler sets it).
class NotificationHandler {
  public:
    virtual bool OnNotify(NotifyHeader& header, intptr_t& result) = 0;

  protected:
    ~NotificationHandler() = default;
};

// Mixin of controls that send notifications: it holds the handler that takes the notifications
// the parent reflects back. The handler is not owned; whoever registers it clears it (or
// destroys the control) before the handler goes away.
class NotifyingControl {
  public:
    void SetReflectionHandler(NotificationHandler* handler) { reflectionHandler = handler; }
    NotificationHandler* GetReflectionHandler() const { return reflectionHandler; }

  protected:
    ~NotifyingControl() = default;

  private:
    NotificationHandler* reflectionHandler = nullptr;
};

// Sends `header` (the head of a full notification record) from the control `from` to its
// parent window: the nearest ancestor widget, up to and including the first top-level window,
// that is a NotificationHandler. Returns the handler's result, or 0 when no ancestor listens.
intptr_t SendNotification(QWidget* from, NotifyHeader& header);

// For a parent window's OnNotify: gives the notification to the reflection handler of the
// control that sent it. Returns true when that handler handled it; `result` is then its result.
bool ReflectNotification(NotifyHeader& header, intptr_t& result);

}  // namespace vexora::kit
