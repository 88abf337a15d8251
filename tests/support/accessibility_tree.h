// Reading a window the way a screen reader does, through Qt's accessibility interfaces in the
// test's own process: every node of the tree below a window, and of its menus, with its role,
// name and state, and the faults a user of a screen reader would meet.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenu>
#include <QWidget>
#include <string>
#include <vector>

namespace vexora::test {

struct AccessibleNode {
    QAccessible::Role role;
    QString name;
    QAccessible::State state;
    QString path;  // roles and names from the window down, for messages
};

inline void CollectAccessible(QAccessibleInterface* node, const QString& path,
                              std::vector<AccessibleNode>& nodes, int depth = 0) {
    if (node == nullptr || !node->isValid() || depth > 64) return;
    const QString here = path + QStringLiteral(" / ") +
                         QString::number(static_cast<int>(node->role()), 16) + QStringLiteral(":") +
                         node->text(QAccessible::Name);
    nodes.push_back({node->role(), node->text(QAccessible::Name), node->state(), here});
    for (int i = 0; i < node->childCount(); ++i) {
        CollectAccessible(node->child(i), here, nodes, depth + 1);
    }
}

// The tree of `window`, then the trees of its menus (which a screen reader reads when they
// open).
inline std::vector<AccessibleNode> AccessibleTree(QWidget* window) {
    std::vector<AccessibleNode> nodes;
    CollectAccessible(QAccessible::queryAccessibleInterface(window), QStringLiteral("window"),
                      nodes);
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        CollectAccessible(QAccessible::queryAccessibleInterface(menu),
                          QStringLiteral("menu ") + menu->title(), nodes);
    }
    return nodes;
}

// Controls a user acts on, which must say what they are.
inline bool IsControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::MenuItem:
        case QAccessible::PushButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
            return true;
        default:
            return false;
    }
}

// Parts of a window that a screen reader announces by name as the user moves into them.
inline bool IsNamedPart(QAccessible::Role role) {
    switch (role) {
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::ToolBar:
        case QAccessible::StatusBar:
            return true;
        default:
            return false;
    }
}

// The rows and cells of lists, trees and tables, of which one at most has the focus.
inline bool IsItem(QAccessible::Role role) {
    return role == QAccessible::ListItem || role == QAccessible::TreeItem ||
           role == QAccessible::Cell || role == QAccessible::Row;
}

// What a screen-reader user would stumble over: a shown control, list, toolbar or status bar
// without a name, a name carrying
// the key text after a tab, a node that is not shown but claims the focus, and more than one
// item claiming it (a second, hidden list).
inline std::vector<std::string> AccessibilityFaults(const std::vector<AccessibleNode>& nodes) {
    std::vector<std::string> faults;
    std::vector<std::string> focusedItems;
    for (const AccessibleNode& node : nodes) {
        const std::string where = node.path.toStdString();
        if ((IsControl(node.role) || IsNamedPart(node.role)) && !node.state.invisible &&
            node.name.trimmed().isEmpty()) {
            faults.push_back("no name: " + where);
        }
        if (node.name.contains(QLatin1Char('\t'))) faults.push_back("tab in name: " + where);
        if (node.state.invisible && node.state.focused) {
            faults.push_back("hidden but focused: " + where);
        }
        if (node.state.focused && IsItem(node.role)) focusedItems.push_back(where);
    }
    if (focusedItems.size() > 1) {
        for (const std::string& where : focusedItems)
            faults.push_back("one of several focused: " + where);
    }
    return faults;
}

}  // namespace vexora::test
