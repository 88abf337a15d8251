// Menu 128 as a QMenuBar; see menu_bar_builder.h.
#include "kit/resources/menu_bar_builder.h"

#include <QApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QString>

#include "kit/qt_text.h"

namespace vexora::kit {
namespace {

// The menus' style: the application's, except that a greyed item is highlighted under the
// pointer or the arrow keys like any other, so that its prompt shows as the platform shows it.
class MenuStyle final : public QProxyStyle {
  public:
    MenuStyle() : QProxyStyle(QApplication::style()->name()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void AddItems(QMenu* menu, std::span<const MenuItem> items, const CommandActions& actions) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Kind::Popup: {
                QMenu* popup = menu->addMenu(ToQString(item.text));
                popup->setStyle(menu->style());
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
    if (menu == nullptr) return bar;
    auto* style = new MenuStyle;
    style->setParent(bar);
    for (const MenuItem& item : menu->items) {
        if (item.kind != MenuItem::Kind::Popup) continue;  // the bar holds popups only
        QMenu* popup = bar->addMenu(ToQString(item.text));
        popup->setStyle(style);
        AddItems(popup, item.items, actions);
    }
    return bar;
}

}  // namespace vexora::kit
