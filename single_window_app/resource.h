// The program's own resources: the resource numbers it asks for, and the About dialog's
// template. Menus, accelerators, the toolbar, strings and artwork are the shared ones of
// demo_data/, looked up for the single-window program.
#pragma once

#include <cstdint>

#include "demo_data/program.h"
#include "kit/single_window/dialog.h"

namespace vexora::wtl_demo {

inline constexpr int32_t IDR_MAINFRAME = kMainResourceId;
inline constexpr int32_t IDD_ABOUTBOX = kAboutDialogId;
// Rebar bands are numbered from here in the order they are added.
inline constexpr int ATL_IDW_BAND_FIRST = 60160;

// Dialog template 100: the program's icon, name and version, and OK.
const kit::single_window::DialogTemplate& AboutDialogTemplate();

}  // namespace vexora::wtl_demo
