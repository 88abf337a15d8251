// The resources a window of this kit loads through its module: menu 128 as Qt menus, strings,
// the program icon, the toolbar's button images and the accelerator table. Each menu action
// carries its command number as its data, which is how commands, check marks and prompts find
// their items. Covered by tests/kit/single_window/resources_test.cpp.
#pragma once

#include <QIcon>
#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <vector>

#include "demo_data/program.h"

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace vexora::kit::single_window {

// The command number an action sends, or 0 for a separator or popup.
int32_t CommandOf(const QAction* action);

// Menu `resourceId` as one menu whose actions are the popups of the menu bar. The result
// belongs to `parent`; nullptr when the program has no such menu.
QMenu* LoadMenu(DemoProgram program, int32_t resourceId, QWidget* parent);
// Every popup menu of a loaded menu, outermost first.
std::vector<QMenu*> PopupMenus(const QMenu* menu);

// String `number` cut to `bufferSize` - 1 bytes, as a caller-sized buffer would take it; an
// empty text when there is no such string.
QString LoadString(DemoProgram program, int32_t number, int bufferSize = 256);

// Icon 128 in both of its sizes.
QIcon LoadProgramIcon();
// The image of toolbar button `imageIndex` from bitmap 128; null for an index off the strip.
QIcon ToolbarImage(int32_t imageIndex);

// Accelerator table 128 turned into Qt key combinations.
struct AcceleratorEntry {
    QKeyCombination keys;
    int32_t command;
};
class CAcceleratorTable {
  public:
    CAcceleratorTable() = default;
    static CAcceleratorTable Load(int32_t resourceId);

    bool IsNull() const { return entries.empty(); }
    const std::vector<AcceleratorEntry>& Entries() const { return entries; }
    // The command of the entry that `keys` press, or 0.
    int32_t Find(QKeyCombination keys) const;

  private:
    std::vector<AcceleratorEntry> entries;
};

}  // namespace vexora::kit::single_window
