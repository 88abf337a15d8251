// Lock-key state from the X11 keyboard extension's named indicators.
#include "kit/docview/lock_keys.h"

#include <QGuiApplication>

#ifdef VEXORA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace vexora::kit::docview {

std::optional<bool> LockKeyState(int indicatorId) {
    const char* name = nullptr;
    switch (indicatorId) {
        case ID_INDICATOR_CAPS:
            name = "Caps Lock";
            break;
        case ID_INDICATOR_NUM:
            name = "Num Lock";
            break;
        case ID_INDICATOR_SCRL:
            name = "Scroll Lock";
            break;
        default:
            return std::nullopt;
    }
#ifdef VEXORA_HAVE_X11
    auto* guiApp = qGuiApp;
    if (guiApp == nullptr) return std::nullopt;
    auto* x11 = guiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) return std::nullopt;
    Display* display = x11->display();
    // Only ask for an atom that exists: a keyboard without that light has nothing to say.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return std::nullopt;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return std::nullopt;
    return on != False;
#else
    (void)name;
    return std::nullopt;
#endif
}

}  // namespace vexora::kit::docview
