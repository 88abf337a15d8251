// The command actions of a program; see command_actions.h.
#include "kit/resources/command_actions.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <string_view>

#include "kit/qt_text.h"
#include "kit/resources/artwork_pixmaps.h"

namespace vexora::kit {
namespace {

// Returns the Qt code for an accelerator key. The switch has no default, so a compiler that checks
// enum switches can point out a Key added without a case; a value with no case ends as
// Qt::Key_unknown.
Qt::Key QtKey(Key key) {
    switch (key) {
        case Key::Backspace:
            return Qt::Key_Backspace;
        case Key::Insert:
            return Qt::Key_Insert;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::F6:
            return Qt::Key_F6;
        case Key::C:
        case Key::N:
        case Key::O:
        case Key::P:
        case Key::Q:
        case Key::S:
        case Key::V:
        case Key::X:
        case Key::Z:
            // Letter keys carry their capital's character code, as Qt's letter keys do.
            return static_cast<Qt::Key>(static_cast<int>(key));
    }
    return Qt::Key_unknown;
}

// Builds a single chord, not a multi-step sequence: ctrl with Key::C gives Ctrl+C.
QKeySequence KeySequence(const Accelerator& accelerator) {
    Qt::KeyboardModifiers modifiers;
    if (accelerator.ctrl) modifiers |= Qt::ControlModifier;
    if (accelerator.shift) modifiers |= Qt::ShiftModifier;
    if (accelerator.alt) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, QtKey(accelerator.key)));
}

// What the resources say about one command while its action is being put together.
struct CommandParts {
    // These views own no bytes, so the texts behind them must stay alive until the constructor has
    // set the action's text.
    std::string_view menuLabel;
    std::string_view menuKeyText;
    bool hasMenuItem = false;
    bool grayed = false;
    bool menuKeyMatched = false;    // an accelerator stands behind the menu's key text
    QList<QKeySequence> shortcuts;  // the one the menu names first, then in table order
};

// Walks the menu depth first, so the first text in menu order wins. A popup adds its children but
// no command of its own. This must run before the accelerators are read, because they are compared
// with the key text stored here.
void CollectMenu(std::span<const MenuItem> items, std::map<int32_t, CommandParts>& parts) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Popup) CollectMenu(item.items, parts);
        if (item.kind != MenuItem::Kind::Command) continue;
        CommandParts& part = parts[item.command];
        if (part.hasMenuItem) continue;  // a command shown twice keeps its first text
        const MenuText text = SplitMenuText(item.text);
        part.menuLabel = text.label;
        part.menuKeyText = text.acceleratorText;
        part.hasMenuItem = true;
        part.grayed = item.grayed;
    }
}

// A command without a string yields empty texts, not an error.
CommandText CommandStrings(const ResourceModule& module, int32_t command) {
    const std::optional<std::string_view> text = module.FindString(command);
    return text ? SplitCommandString(*text) : CommandText{};
}

}  // namespace

// Merges menu, accelerators and toolbar, all looked up under one resourceId, into one CommandParts
// per command, then makes the actions. Any of the three may be absent. The module is kept by
// address and not copied.
CommandActions::CommandActions(const ResourceModule& module, int32_t resourceId, QObject* parent)
    : QObject(parent), module_(&module), resourceId_(resourceId) {
    std::map<int32_t, CommandParts> parts;
    if (const MenuResource* menu = module.FindMenu(resourceId)) CollectMenu(menu->items, parts);
    const AcceleratorResource* table = module.FindAccelerators(resourceId);
    const std::span<const Accelerator> accelerators =
        table != nullptr ? table->entries : std::span<const Accelerator>{};
    for (const Accelerator& accelerator : accelerators) {
        // Indexing creates the entry if needed, so a command known only by its accelerator still
        // gets an action.
        CommandParts& part = parts[accelerator.command];
        const QKeySequence keys = KeySequence(accelerator);
        // The matching accelerator goes to the front wherever it stands in the table: with entries
        // A and B, where B matches the menu's key text, A is appended, B is prepended and the list
        // ends as B, A.
        if (part.hasMenuItem && AcceleratorText(accelerator) == part.menuKeyText) {
            part.shortcuts.prepend(keys);
            part.menuKeyMatched = true;
        } else {
            part.shortcuts.append(keys);
        }
    }
    const ToolbarResource* toolbar = module.FindToolbar(resourceId);
    if (toolbar != nullptr) {
        for (int32_t entry : toolbar->buttons) {
            // The indexing is done for its side effect: a command found only on the toolbar gets
            // an empty entry and thus an action.
            if (entry != kToolbarSeparator) parts[entry];
        }
    }

    for (const auto& [command, part] : parts) {
        QAction* action = Ensure(command);
        const CommandText strings = CommandStrings(module, command);
        const std::string_view prompt = strings.statusPrompt;
        const std::string_view tip = strings.toolTip;
        if (part.hasMenuItem) {
            QString text = ToQString(part.menuLabel);
            // A key text that no accelerator stands behind is still shown, as the menu has it;
            // otherwise the menu shows the first shortcut, which is that accelerator.
            if (!part.menuKeyText.empty() && !part.menuKeyMatched) {
                // Qt menus show what follows the tab in the shortcut column; PlainText cuts the
                // text at the same tab.
                text += '\t' + ToQString(part.menuKeyText);
            }
            action->setText(text);
        } else {
            // Commands without a menu item are named by their string's short form.
            action->setText(ToQString(tip.empty() ? prompt : tip));
        }
        action->setShortcuts(part.shortcuts);
        action->setStatusTip(ToQString(prompt));
        // Left unset, the tooltip is the one QAction derives from its text.
        if (!tip.empty()) action->setToolTip(ToQString(tip));
        // Only a menu item can gray a command, so one without a menu item starts enabled.
        action->setEnabled(!part.grayed);
        const int32_t image = toolbar != nullptr ? toolbar->ImageIndex(command) : -1;
        if (image >= 0) action->setIcon(QIcon(ToolbarButtonPixmap(*toolbar, image)));
    }
}

// Returns the command's one action, creating it on first use. The action is a child of this
// object, which deletes it and by which CommandOf recognizes it.
QAction* CommandActions::Ensure(int32_t command) {
    auto found = actions_.find(command);
    if (found != actions_.end()) return found->second;
    auto* action = new QAction(this);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { emit Command(command); });
    actions_.emplace(command, action);
    return action;
}

// Only looks up, unlike Ensure: an unknown command gives nullptr.
QAction* CommandActions::Action(int32_t command) const {
    auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

std::vector<int32_t> CommandActions::Commands() const {
    std::vector<int32_t> commands;
    commands.reserve(actions_.size());
    for (const auto& entry : actions_) commands.push_back(entry.first);
    return commands;
}

// Qt fires an action's shortcut only while the action belongs to a widget, so this makes shortcuts
// work for commands in no menu or bar. Ownership stays here; window must not be null.
void CommandActions::AttachTo(QWidget* window) const {
    for (const auto& entry : actions_) window->addAction(entry.second);
}

// The parent check keeps out foreign actions, whose data could hold anything; they give 0, as null
// does. Only the parent's type is tested, so actions of any CommandActions object are accepted.
int32_t CommandActions::CommandOf(const QAction* action) {
    if (action == nullptr || qobject_cast<const CommandActions*>(action->parent()) == nullptr) {
        return 0;
    }
    return action->data().toInt();
}

// Gives the action's text without key text and mnemonic marks: "&Cut && Paste", a tab and "Ctrl+X"
// become "Cut & Paste". An unknown command gives an empty string.
QString CommandActions::PlainText(int32_t command) const {
    const QAction* action = Action(command);
    if (action == nullptr) return {};
    const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" stands for one ampersand, any other "&" marks the next letter as the mnemonic.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        // After a skipped ampersand this copies the character behind it, so the second of a pair
        // is not taken for a new mark. A lone ampersand at the end has nothing behind it and is
        // copied itself.
        plain += text[i];
    }
    return plain;
}

// An unknown command clears both names, since PlainText is then empty.
void CommandActions::NameBar(QWidget* bar, int32_t command) const {
    if (bar == nullptr) return;
    const QString name = PlainText(command);
    bar->setWindowTitle(name);
    bar->setAccessibleName(name);
}

}  // namespace vexora::kit
