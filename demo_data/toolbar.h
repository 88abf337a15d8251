// Toolbar 128: the order of buttons and separators in each program, and the button images, which
// come from bitmap 128, a strip with one 16 x 15 image per button in button order.
// Covered by tests/demo_data/resources_test.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "demo_data/program.h"
#include "kit/resources/resource_module.h"

namespace vexora {

// Format version of the toolbar resource, and the size of one button image in pixels.
inline constexpr int32_t kToolbarResourceVersion = 1;
inline constexpr int32_t kToolbarImageWidth = 16;
inline constexpr int32_t kToolbarImageHeight = 15;
// Number of images in the strip: one per button, separators have none.
inline constexpr int32_t kToolbarImageCount = 8;

// A layout entry of 0 is a separator; every other entry is a button's command number.
using kit::kToolbarSeparator;

// The toolbar entries of `program`, left to right.
std::span<const int32_t> ToolbarLayout(DemoProgram program);

// The strip image of the button that sends `command`, or -1 when no button sends it. The strip is
// the same for both programs, so the answer is too; a menu can use it to show a button's image
// beside the item with the same command.
int32_t ToolbarImageIndex(int32_t command);

}  // namespace vexora
