// Menu 128, the main window's menu bar, as a tree of items. The two programs share it except for
// the recent-file entry (document/view only) and the About item, which names each program.
// Covered by tests/demo_data/resources_test.cpp.
#pragma once

#include <vector>

#include "demo_data/program.h"
#include "kit/resources/resource_module.h"

namespace vexora {

using kit::MenuItem;
using kit::MenuText;
using kit::SplitMenuText;

// The popups of the menu bar, left to right. The tree lives as long as the program.
const std::vector<MenuItem>& MainMenu(DemoProgram program);

}  // namespace vexora
