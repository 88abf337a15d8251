// Turning the shared resource vocabulary into Qt objects; see resources.h.
#include "kit/single_window/resources.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

#include "demo_data/accelerators.h"
#include "demo_data/artwork.h"
#include "demo_data/menu.h"
#include "demo_data/string_table.h"
#include "demo_data/toolbar.h"

namespace vexora::kit::single_window {
namespace {

constexpr const char* kCommandProperty = "vexoraCommand";

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AddItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Kind::Popup: {
                QMenu* popup = menu->addMenu(FromUtf8(item.text));
                AddItems(popup, item.items);
                break;
            }
            case MenuItem::Kind::Command: {
                // QMenu shows the text after the tab as the item's key text.
                QAction* action = menu->addAction(FromUtf8(item.text));
                action->setProperty(kCommandProperty, item.command);
                action->setEnabled(!item.grayed);
                break;
            }
        }
    }
}

void CollectPopups(const QMenu* menu, std::vector<QMenu*>& popups) {
    for (QAction* action : menu->actions()) {
        if (QMenu* popup = action->menu()) {
            popups.push_back(popup);
            CollectPopups(popup, popups);
        }
    }
}

Qt::Key QtKey(Key key) {
    const auto code = static_cast<uint16_t>(key);
    switch (key) {
        case Key::Backspace:
            return Qt::Key_Backspace;
        case Key::Insert:
            return Qt::Key_Insert;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::F6:
            return Qt::Key_F6;
        default:
            // Letters have their capital's code in both numberings.
            return static_cast<Qt::Key>(code);
    }
}

}  // namespace

int32_t CommandOf(const QAction* action) {
    return action != nullptr ? action->property(kCommandProperty).toInt() : 0;
}

QMenu* LoadMenu(DemoProgram program, int32_t resourceId, QWidget* parent) {
    if (resourceId != kMainResourceId) return nullptr;
    auto* menu = new QMenu(parent);
    AddItems(menu, MainMenu(program));
    return menu;
}

std::vector<QMenu*> PopupMenus(const QMenu* menu) {
    std::vector<QMenu*> popups;
    if (menu != nullptr) CollectPopups(menu, popups);
    return popups;
}

QString LoadString(DemoProgram program, int32_t number, int bufferSize) {
    const std::optional<std::string_view> text = FindString(program, number);
    if (!text || bufferSize <= 0) return {};
    return FromUtf8(text->substr(0, static_cast<size_t>(bufferSize - 1)));
}

QIcon LoadProgramIcon() {
    QIcon icon;
    for (IconSize size : {IconSize::Large, IconSize::Small}) {
        icon.addPixmap(QPixmap(ProgramIcon(size).xpm.data()));
    }
    return icon;
}

QIcon ToolbarImage(int32_t imageIndex) {
    if (imageIndex < 0 || imageIndex >= kToolbarImageCount) return {};
    const QPixmap strip(ToolbarStrip().xpm.data());
    return QIcon(
        strip.copy(imageIndex * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight));
}

CAcceleratorTable CAcceleratorTable::Load(int32_t resourceId) {
    CAcceleratorTable table;
    if (resourceId != kMainResourceId) return table;
    for (const Accelerator& entry : Accelerators()) {
        Qt::KeyboardModifiers modifiers;
        if (entry.ctrl) modifiers |= Qt::ControlModifier;
        if (entry.shift) modifiers |= Qt::ShiftModifier;
        if (entry.alt) modifiers |= Qt::AltModifier;
        table.entries.push_back({QKeyCombination(modifiers, QtKey(entry.key)), entry.command});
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
