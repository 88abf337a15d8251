// Menu 128 as a QMenuBar; see menu_bar_builder.h.
#include "kit/resources/menu_bar_builder.h"

#include <QMenu>
#include <QString>

#include "kit/qt_text.h"

namespace vexora::kit {
namespace {

// Turns the registry's menu resource into a QMenuBar: BuildMenuBar makes one menu per top-level
// popup and AddItems fills it recursively, inserting the registry's shared actions instead of new
// ones, so a change to an action's text or enabled state shows in the menu too.
void AddItems(QMenu* menu, std::span<const MenuItem> items, const CommandActions& actions) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Kind::Popup: {
                QMenu* popup = menu->addMenu(ToQString(item.text));
                AddItems(popup, item.items, actions);
                break;
            }
            case MenuItem::Kind::Command:
                if (QAction* action = actions.Action(item.command)) menu->addAction(action);
                break;
        }
    }
}

}  // namespace

QMenuBar* BuildMenuBar(const CommandActions& actions, QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    const MenuResource* menu = actions.Module().FindMenu(actions.ResourceId());
    // A module without this menu still yields a bar, only an empty one, so the caller need not
    // check for null.
    if (menu == nullptr) return bar;
    for (const MenuItem& item : menu->items) {
        if (item.kind != MenuItem::Kind::Popup) continue;  // the bar holds popups only
        QMenu* popup = bar->addMenu(ToQString(item.text));
        AddItems(popup, item.items, actions);
    }
    return bar;
}

}  // namespace vexora::kit
