// The button a toolbar shows when its buttons do not all fit, which opens the rest. Qt gives it
// no name, so a screen reader announces a nameless button; the kit names it with its own text.
// Covered by tests/kit/resources/module_widgets_test.cpp.
#pragma once

class QToolBar;

namespace vexora::kit {

void NameToolBarExtension(QToolBar* toolbar);

}  // namespace vexora::kit
