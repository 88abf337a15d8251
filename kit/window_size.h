// The size a new top-level window gets when its program leaves the size to the system: the
// kit's default, but never larger than the screen's available area, so that on a small or
// highly scaled screen (QT_SCALE_FACTOR=2 on 1280 x 900 leaves 640 x 450) the whole window, its
// status bar included, is on the screen. The window manager's frame (caption and borders) is
// known only once the window is on the screen; then the window shrinks and moves once more so
// that the frame too is inside the area. Covered by tests/kit/window_size_test.cpp.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace vexora::kit {

// Room for a menu, two bars and a list of a few columns and a dozen rows.
inline constexpr QSize kDefaultWindowSize(640, 480);

// `wanted` cut to `available` in each direction.
QSize BoundedWindowSize(QSize wanted, const QRect& available);

// kDefaultWindowSize bounded by the available area of `screen` (the primary screen when null;
// unbounded when there is no screen at all).
QSize DefaultWindowSize(const QScreen* screen = nullptr);

// The geometry (without the frame) that puts a window of geometry `client` and frame `margins`
// wholly inside `available`: shrunk where the frame is larger than the area, then moved in.
QRect FittedWindowGeometry(const QRect& client, const QMargins& margins, const QRect& available);

// Places the top-level `window` (a dialog about to open) so that its client area is centred on
// that of `over`, or on the available area of `over`'s screen (the primary one when null) when
// `over` is null. Centring the client areas centres the frames as well wherever both windows
// have the same frame, which is the one sure way before the new window's frame exists.
void CentreWindow(QWidget* window, const QWidget* over);

// Gives the top-level `window` its default size now and, when it is first exposed with its
// frame, fits the frame into its screen's available area.
void ApplyDefaultWindowSize(QWidget* window);

}  // namespace vexora::kit
