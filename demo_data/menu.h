// Menu 128, the main window's menu bar, as a tree of items. The two programs share it except for
// the recent-file entry (document/view only) and the About item, which names each program.
// Covered by tests/demo_data/resources_test.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "demo_data/program.h"

namespace vexora {

// One entry of a menu: a command item, a separator, or a popup holding further entries. The
// text marks the mnemonic with & and puts the accelerator's text after a tab, as menus show it.
struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    std::string_view text;
    int32_t command = 0;          // command items only
    bool grayed = false;          // shown disabled by the resource itself
    std::vector<MenuItem> items;  // popups only
};

// The popups of the menu bar, left to right. The tree lives as long as the program.
const std::vector<MenuItem>& MainMenu(DemoProgram program);

// A menu text split at its tab: "&New\tCtrl+N" gives "&New" and "Ctrl+N"; no tab, no key text.
struct MenuText {
    std::string_view label;
    std::string_view acceleratorText;
};
MenuText SplitMenuText(std::string_view text);

}  // namespace vexora
