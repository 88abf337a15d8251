// A program's pictures as Qt images: its icons with both their sizes, and a toolbar's strip cut
// into one image per button. Needs a QGuiApplication. Covered by
// tests/kit/resources/artwork_pixmaps_test.cpp.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <cstdint>

#include "kit/resources/resource_module.h"

namespace vexora::kit {

// The picture of an XPM image; a null pixmap when the text cannot be read.
QPixmap XpmPixmap(const XpmImage& image);

// Icon `iconId` of `module` with its 32 x 32 and 16 x 16 images; a null icon when the module has
// no such icon.
QIcon ResourceIcon(const ResourceModule& module, int32_t iconId);

// The image of the button at `index` (0 to the button count - 1) in `toolbar`'s strip, at the
// toolbar's image size; a null pixmap outside that range.
QPixmap ToolbarButtonPixmap(const ToolbarResource& toolbar, int32_t index);

}  // namespace vexora::kit
