// What a screen reader finds in the list control's header row: the row, and in it one column
// header per title, named by its title, with a press action that clicks it (and so sorts a list
// that sorts on header clicks) and the focus state of the title the keyboard is on. Made through
// Qt's accessibility factory for every ListHeaderView. Covered by tests/kit/list_header_test.cpp.
#pragma once

namespace vexora::kit {

// Installs the factory once; the header's constructor calls it.
void InstallListHeaderAccessibility();

}  // namespace vexora::kit
