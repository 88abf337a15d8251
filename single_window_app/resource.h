// The program's own resource numbers, under which its resource module (resource_module.h) holds
// its menu, accelerators, toolbar, strings, artwork and the About dialog's template.
#pragma once

#include <cstdint>

#include "demo_data/program.h"

namespace vexora::wtl_demo {

inline constexpr int32_t IDR_MAINFRAME = kMainResourceId;
inline constexpr int32_t IDD_ABOUTBOX = kAboutDialogId;
// Rebar bands are numbered from here in the order they are added.
inline constexpr int ATL_IDW_BAND_FIRST = 60160;

}  // namespace vexora::wtl_demo
