// The resources a window of this kit loads through its module, made from the command actions of
// the program's resource module: menu 128 as a menu bar, the toolbar's actions, strings and the
// accelerator table. A command has one action, shared by its menu item and its toolbar button, and
// the action carries its command number. Accelerators do not act as Qt shortcuts here: the frame
// translates them in the message loop's filter, so that they reach it whichever window has the
// focus and arrive as accelerator commands. Covered by tests/kit/single_window/resources_test.cpp.
#pragma once

#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <vector>

#include "kit/resources/command_actions.h"

class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace vexora::kit::single_window {

// The command actions of `module`'s resources numbered `resourceId` as this kit uses them: their
// keys shown (in menus, and to screen readers apart from the names) but left to the frame's
// accelerators, and no images in menus until a command bar loads them. The result belongs to
// `parent`.
kit::CommandActions* CreateCommandActions(const ResourceModule& module, int32_t resourceId,
                                          QObject* parent);

// Menu `resourceId` as a hidden menu bar over `commands`' actions, whose popups are the menu's;
// the bar shows only once a frame takes it as its menu. It belongs to `parent`; nullptr when the
// actions were not made for that number or the module has no such menu.
QMenuBar* LoadMenu(const kit::CommandActions& commands, int32_t resourceId, QWidget* parent);
// Every popup menu of a loaded menu, outermost first.
std::vector<QMenu*> PopupMenus(const QMenuBar* menu);

// String `number` of `module` (or the kit's own text for it) cut to `bufferSize` - 1 bytes, as a
// caller-sized buffer would take it; an empty text when there is no such string.
QString LoadString(const ResourceModule& module, int32_t number, int bufferSize = 256);

// An accelerator table: every key combination with the command it sends.
struct AcceleratorEntry {
    QKeyCombination keys;
    int32_t command;
};
class CAcceleratorTable {
  public:
    CAcceleratorTable() = default;
    // The keys of table `resourceId` as the command actions of that number take them; an empty
    // table when the module has no such table.
    static CAcceleratorTable Load(const ResourceModule& module, int32_t resourceId);

    bool IsNull() const { return entries.empty(); }
    const std::vector<AcceleratorEntry>& Entries() const { return entries; }
    // The command of the entry that `keys` press, or 0.
    int32_t Find(QKeyCombination keys) const;

  private:
    std::vector<AcceleratorEntry> entries;
};

}  // namespace vexora::kit::single_window
