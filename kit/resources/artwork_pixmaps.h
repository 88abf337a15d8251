// The programs' pictures as Qt images: the icons with both their sizes, and the toolbar strip cut
// into one image per button. Needs a QGuiApplication. Covered by
// tests/kit/resources/artwork_pixmaps_test.cpp.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <cstdint>

#include "demo_data/artwork.h"

namespace vexora::kit {

// The picture of an XPM image; a null pixmap when the text cannot be read.
QPixmap XpmPixmap(const XpmImage& image);

// Icon 128 (the program icon) or 129 (the document icon) with its 32 x 32 and 16 x 16 images;
// a null icon for any other number.
QIcon ResourceIcon(int32_t iconId);

// The image of the toolbar button at `index` (0 to kToolbarImageCount - 1) in the strip, 16 x 15
// pixels; a null pixmap outside that range.
QPixmap ToolbarButtonPixmap(int32_t index);

}  // namespace vexora::kit
