// A program's menu bar resource as Qt menus, sharing the program's command actions. Covered by
// tests/kit/resources/menu_bar_builder_test.cpp.
#pragma once

#include <QMenuBar>
#include <QWidget>

#include "kit/resources/command_actions.h"

namespace vexora::kit {

// A menu bar holding the popups of the menu numbered `actions.ResourceId()` in the actions'
// module, left to right, with their separators and nested popups (an empty bar when the module
// has no such menu). Each command item is the registry's own action, so a greyed item
// is a disabled action. The parent owns the bar.
QMenuBar* BuildMenuBar(const CommandActions& actions, QWidget* parent);

}  // namespace vexora::kit
