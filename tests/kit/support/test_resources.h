// The resources of Scribe, a made-up program that the kit's tests hand to the kit in place of a
// real program's: menu, accelerator table, toolbar and icon 128, About dialog 300, and a string
// table in two flavours. The document/view flavour's string 128 is a document template string
// and it has an application title; the single-window flavour's string 128 is the frame's
// caption, and it has the shared prompts of the single-window frame. Both leave the kit's own
// strings out.
#pragma once

#include <cstdint>

#include "kit/resources/resource_module.h"

namespace vexora::kit::test_support {

inline constexpr int32_t kScribeResourceId = 128;
inline constexpr int32_t kScribeAboutDialogId = 300;

const ResourceModule& ScribeDocResources();
const ResourceModule& ScribeFrameResources();

}  // namespace vexora::kit::test_support
