// Finding the main frame's parts the way a user sees them: the popups by title, items by
// command, and the list's column texts.
#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <string>
#include <vector>

#include "kit/single_window/resources.h"
#include "single_window_app/main_frame.h"

namespace vexora::wtl_demo::test_support {

inline QMenu* Popup(const CMainFrame& frame, const QString& title) {
    for (QMenu* popup : kit::single_window::PopupMenus(frame.commandBar.GetMenu())) {
        if (popup->title() == title) return popup;
    }
    return nullptr;
}

inline QAction* Item(const QMenu* popup, int32_t command) {
    for (QAction* action : popup->actions()) {
        if (kit::CommandActions::CommandOf(action) == command) return action;
    }
    return nullptr;
}

inline std::vector<std::string> ColumnTexts(const CReportCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        char buffer[260];
        const int count = list.GetItemText(row, column, buffer, sizeof buffer);
        texts.emplace_back(buffer, count);
    }
    return texts;
}

}  // namespace vexora::wtl_demo::test_support
