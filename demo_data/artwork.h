// The programs' pictures: icon 128 (the program icon), icon 129 (the document icon, used by the
// document/view program only) and bitmap 128, the toolbar's strip of button images. Each is XPM
// text, which a toolkit can load directly (Qt's QPixmap takes the array as it is).
// Covered by tests/demo_data/artwork_test.cpp.
#pragma once

#include "demo_data/toolbar.h"
#include "kit/resources/resource_module.h"

namespace vexora {

using kit::XpmImage;

// Both icons come in the two sizes a window shows: 32 x 32 and 16 x 16.
enum class IconSize { Large, Small };

XpmImage ProgramIcon(IconSize size);
XpmImage DocumentIcon(IconSize size);
// kToolbarImageCount images of kToolbarImageWidth x kToolbarImageHeight side by side, one per
// toolbar button in button order.
XpmImage ToolbarStrip();

}  // namespace vexora
