// A program's resources as this kit loads them; see resources.h.
#include "kit/single_window/resources.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "kit/qt_text.h"
#include "kit/resources/menu_bar_builder.h"

namespace vexora::kit::single_window {
namespace {

void CollectPopups(const QList<QAction*>& actions, std::vector<QMenu*>& popups) {
    for (QAction* action : actions) {
        if (QMenu* popup = action->menu()) {
            popups.push_back(popup);
            CollectPopups(popup->actions(), popups);
        }
    }
}

}  // namespace

kit::CommandActions* CreateCommandActions(const ResourceModule& module, int32_t resourceId,
                                          QObject* parent) {
    auto* commands = new kit::CommandActions(module, resourceId, parent);
    for (int32_t command : commands->Commands()) {
        QAction* action = commands->Action(command);
        // The action keeps its keys, so that menus show them and screen readers read them apart
        // from the item's name, but Qt never acts on them: they are active only while a widget
        // that shows the action has the keyboard focus, which a menu's items and the toolbar's
        // buttons never take. The frame's accelerators do the work.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setIconVisibleInMenu(false);
    }
    return commands;
}

QMenuBar* LoadMenu(const kit::CommandActions& commands, int32_t resourceId, QWidget* parent) {
    if (resourceId != commands.ResourceId() || commands.Module().FindMenu(resourceId) == nullptr) {
        return nullptr;
    }
    QMenuBar* menu = kit::BuildMenuBar(commands, parent);
    menu->hide();
    return menu;
}

std::vector<QMenu*> PopupMenus(const QMenuBar* menu) {
    std::vector<QMenu*> popups;
    if (menu != nullptr) CollectPopups(menu->actions(), popups);
    return popups;
}

QString LoadString(const ResourceModule& module, int32_t number, int bufferSize) {
    const std::string_view text = LoadStringResource(module, number);
    if (text.empty() || bufferSize <= 0) return {};
    const std::string_view cut = text.substr(0, static_cast<size_t>(bufferSize - 1));
    return ToQString(cut);
}

CAcceleratorTable CAcceleratorTable::Load(const ResourceModule& module, int32_t resourceId) {
    CAcceleratorTable table;
    if (module.FindAccelerators(resourceId) == nullptr) return table;
    const kit::CommandActions commands(module, resourceId, nullptr);
    for (int32_t command : commands.Commands()) {
        for (const QKeySequence& keys : commands.Action(command)->shortcuts()) {
            if (!keys.isEmpty()) table.entries.push_back({keys[0], command});
        }
    }
    return table;
}

int32_t CAcceleratorTable::Find(QKeyCombination keys) const {
    for (const AcceleratorEntry& entry : entries) {
        if (entry.keys == keys) return entry.command;
    }
    return 0;
}

}  // namespace vexora::kit::single_window
