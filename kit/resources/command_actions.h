// One QAction per command of a program, built from its resource module: the menu text with its
// mnemonic, every accelerator of the table as a shortcut, the status prompt and tool tip from the
// string table, and the toolbar image. The menu bar and the toolbar share these actions, and a
// frame routes each trigger by command number. Covered by
// tests/kit/resources/command_actions_test.cpp.
#pragma once

#include <QAction>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <map>
#include <vector>

#include "kit/resources/resource_module.h"

namespace vexora::kit {

// The registry of a program's command actions. It owns the actions; the parent owns it.
class CommandActions : public QObject {
    Q_OBJECT

  public:
    // Actions for every command in `module`'s menu, accelerator table and toolbar numbered
    // `resourceId` (a program's main window gives all three one number). The module must
    // outlive the registry.
    CommandActions(const ResourceModule& module, int32_t resourceId, QObject* parent);

    const ResourceModule& Module() const { return *module_; }
    int32_t ResourceId() const { return resourceId_; }

    // The action of `command`, or nullptr when the program's resources have no such command.
    QAction* Action(int32_t command) const;

    // The menu text of `command` as a name ("&Toolbar" is "Toolbar"): without the mnemonic
    // marker and the key text after a tab; empty when the command has no menu item.
    QString PlainText(int32_t command) const;

    // Names `bar` (caption when it floats, name to a screen reader) after the menu item of
    // `command`, the View command that shows and hides it.
    void NameBar(QWidget* bar, int32_t command) const;

    // The command numbers that have an action, in increasing order.
    std::vector<int32_t> Commands() const;

    // Adds every action to `window`, so that the shortcuts work there even for commands that
    // have no menu item or button (the pane-switching keys).
    void AttachTo(QWidget* window) const;

    // The command number an action of a registry carries in its data(); 0 for any other action.
    static int32_t CommandOf(const QAction* action);

  signals:
    // Sent when the action of `command` is triggered by menu, key or button.
    void Command(int command);

  private:
    QAction* Ensure(int32_t command);

    const ResourceModule* module_;
    int32_t resourceId_;
    std::map<int32_t, QAction*> actions_;
};

}  // namespace vexora::kit
