// The default size of a new top-level window; see window_size.h.
#include "kit/window_size.h"

#include <QGuiApplication>
#include <QScreen>

namespace vexora::kit {

QSize BoundedWindowSize(QSize wanted, const QRect& available) {
    if (!available.isValid()) return wanted;
    return wanted.boundedTo(available.size());
}

QSize DefaultWindowSize(const QScreen* screen) {
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return kDefaultWindowSize;
    return BoundedWindowSize(kDefaultWindowSize, screen->availableGeometry());
}

}  // namespace vexora::kit
