// A program's toolbar resource as a QToolBar, sharing the program's command actions. Covered by
// tests/kit/resources/toolbar_builder_test.cpp.
#pragma once

#include <QToolBar>
#include <QWidget>

#include "kit/resources/command_actions.h"

namespace vexora::kit {

// A toolbar with one flat, icon-only button per entry of the toolbar numbered
// `actions.ResourceId()` in the actions' module and a separator for each 0 entry, in layout
// order. The buttons show the strip images at the resource's image size and the actions' tool
// tips. The parent owns the toolbar; nullptr when the module has no such toolbar.
QToolBar* BuildToolBar(const CommandActions& actions, QWidget* parent);

}  // namespace vexora::kit
