// The program's own resource numbers. Menus, accelerators, the toolbar, strings, artwork and the
// About dialog's template are the shared ones of demo_data/, looked up for the single-window
// program.
#pragma once

#include <cstdint>

#include "demo_data/program.h"

namespace vexora::wtl_demo {

inline constexpr int32_t IDR_MAINFRAME = kMainResourceId;
inline constexpr int32_t IDD_ABOUTBOX = kAboutDialogId;
// Rebar bands are numbered from here in the order they are added.
inline constexpr int ATL_IDW_BAND_FIRST = 60160;

}  // namespace vexora::wtl_demo
