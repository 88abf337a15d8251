// The size a new top-level window gets when its program leaves the size to the system: the
// kit's default, but never larger than the screen's available area, so that on a small or
// highly scaled screen (QT_SCALE_FACTOR=2 on 1280 x 900 leaves 640 x 450) the whole window, its
// status bar included, is on the screen. Covered by tests/kit/window_size_test.cpp.
#pragma once

#include <QRect>
#include <QSize>

class QScreen;

namespace vexora::kit {

// Room for a menu, two bars and a list of a few columns and a dozen rows.
inline constexpr QSize kDefaultWindowSize(640, 480);

// `wanted` cut to `available` in each direction.
QSize BoundedWindowSize(QSize wanted, const QRect& available);

// kDefaultWindowSize bounded by the available area of `screen` (the primary screen when null;
// unbounded when there is no screen at all).
QSize DefaultWindowSize(const QScreen* screen = nullptr);

}  // namespace vexora::kit
