// Delivery of control notifications to the parent window and back to the sender.
#include "kit/notification.h"

#include <QWidget>

namespace vexora::kit {

intptr_t SendNotification(QWidget* from, NotifyHeader& header) {
    if (from == nullptr) return 0;
    for (QWidget* window = from->parentWidget(); window != nullptr;
         window = window->parentWidget()) {
        if (auto* handler = dynamic_cast<NotificationHandler*>(window)) {
            intptr_t result = 0;
            handler->OnNotify(header, result);
            return result;
        }
        // A notification never leaves the sender's own top-level window.
        if (window->isWindow()) break;
    }
    return 0;
}

bool ReflectNotification(NotifyHeader& header, intptr_t& result) {
    auto* control = dynamic_cast<NotifyingControl*>(header.from);
    if (control == nullptr) return false;
    NotificationHandler* handler = control->GetReflectionHandler();
    if (handler == nullptr) return false;
    intptr_t reflected = 0;
    if (!handler->OnNotify(header, reflected)) return false;
    result = reflected;
    return true;
}

}  // namespace vexora::kit
