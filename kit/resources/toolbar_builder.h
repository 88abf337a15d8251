// Toolbar 128 of a program as a QToolBar, sharing the program's command actions. Covered by
// tests/kit/resources/toolbar_builder_test.cpp.
#pragma once

#include <QToolBar>
#include <QWidget>

#include "kit/resources/command_actions.h"

namespace vexora::kit {

// A toolbar with one flat, icon-only button per layout entry of `actions.Program()` and a
// separator for each 0 entry, in layout order. The buttons show the strip images at 16 x 15 and
// the actions' tool tips. The parent owns the toolbar.
QToolBar* BuildToolBar(const CommandActions& actions, QWidget* parent);

}  // namespace vexora::kit
