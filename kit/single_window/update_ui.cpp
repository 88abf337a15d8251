// Update-UI state and its application to menus and toolbars; see update_ui.h.
#include "kit/single_window/update_ui.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "kit/resources/command_actions.h"
#include "kit/single_window/window_messages.h"

namespace vexora::kit::single_window {
namespace {

// Keeps one record of state bits and text for each map row and copies it onto Qt actions on
// request. The setters change only the record, so nothing shows until UIUpdateToolBar or
// UIUpdateMenuPopup runs and matches actions by command number. Popups are reached through
// WM_INITMENUPOPUP as they open, while a toolbar must first be registered with UIAddToolBar.
void ApplyState(QAction* action, uint32_t state, const QString& text) {
    action->setEnabled((state & UPDUI_DISABLED) == 0);
    const bool checked = (state & UPDUI_CHECKED) != 0;
    // An item without the check bit loses its mark; it stays checkable so the mark can come back.
    action->setCheckable(true);
    action->setChecked(checked);
    // Without the text bit the action keeps its own text; the record's text is then empty and
    // would blank the item.
    if ((state & UPDUI_TEXT) != 0) action->setText(text);
}

}  // namespace

CUpdateUIBase::CUpdateUIBase(std::span<const UpdateUiMapEntry> map) {
    for (const UpdateUiMapEntry& entry : map) {
        if (entry.id == kUpdateUiMapEnd) break;
        elements.push_back({entry, UPDUI_ENABLED, {}});
    }
}

// Gives the first row with this number, so a command's kinds belong combined in one row: the
// setters would never reach a second row, yet the update loops would still apply it.
CUpdateUIBase::Element* CUpdateUIBase::Find(int32_t id) {
    for (Element& element : elements) {
        if (element.entry.id == id) return &element;
    }
    return nullptr;
}

const CUpdateUIBase::Element* CUpdateUIBase::Find(int32_t id) const {
    return const_cast<CUpdateUIBase*>(this)->Find(id);
}

// The result is always true, so a setter's result says that the command was found, not that its
// state changed. For example, 0x0200 with UPDUI_DISABLED switched on becomes 0x0300, and switched
// off again 0x0200.
static bool SetBit(uint32_t& state, uint32_t bit, bool on) {
    state = on ? (state | bit) : (state & ~bit);
    return true;
}

bool CUpdateUIBase::UIEnable(int32_t id, bool enable) {
    Element* element = Find(id);
    return element != nullptr && SetBit(element->state, UPDUI_DISABLED, !enable);
}

bool CUpdateUIBase::UISetCheck(int32_t id, bool check) {
    Element* element = Find(id);
    return element != nullptr && SetBit(element->state, UPDUI_CHECKED, check);
}

bool CUpdateUIBase::UISetDefault(int32_t id, bool isDefault) {
    Element* element = Find(id);
    return element != nullptr && SetBit(element->state, UPDUI_DEFAULT, isDefault);
}

bool CUpdateUIBase::UISetText(int32_t id, const QString& text) {
    Element* element = Find(id);
    if (element == nullptr) return false;
    element->text = text;
    // No setter clears this bit, so once a text is given, even an empty one, it is set again at
    // each opening of the popup.
    return SetBit(element->state, UPDUI_TEXT, true);
}

uint32_t CUpdateUIBase::UIGetState(int32_t id) const {
    const Element* element = Find(id);
    // 0 is also the state of a listed command that is enabled and unchecked, so it does not prove
    // the command is missing.
    return element != nullptr ? element->state : 0;
}

bool CUpdateUIBase::UIAddToolBar(QToolBar* toolBar) {
    if (toolBar == nullptr) return false;
    toolBars.push_back(toolBar);
    return true;
}

void CUpdateUIBase::UIUpdateToolBar() {
    for (const Element& element : elements) {
        if ((element.entry.type & UPDUI_TOOLBAR) == 0) continue;
        for (QToolBar* toolBar : toolBars) {
            for (QAction* action : toolBar->actions()) {
                if (kit::CommandActions::CommandOf(action) != element.entry.id) continue;
                // Text and default are left out here; they are applied only when a popup opens.
                action->setEnabled((element.state & UPDUI_DISABLED) == 0);
                action->setCheckable(true);
                action->setChecked((element.state & UPDUI_CHECKED) != 0);
            }
        }
    }
}

void CUpdateUIBase::UIUpdateMenuPopup(QMenu* popup) {
    if (popup == nullptr) return;
    for (const Element& element : elements) {
        if ((element.entry.type & UPDUI_MENUPOPUP) == 0) continue;
        for (QAction* action : popup->actions()) {
            if (kit::CommandActions::CommandOf(action) != element.entry.id) continue;
            ApplyState(action, element.state, element.text);
            // The default is cleared only if this very action holds it, so that updating one item
            // does not take the default from another.
            if ((element.state & UPDUI_DEFAULT) != 0)
                popup->setDefaultAction(action);
            else if (popup->defaultAction() == action)
                popup->setDefaultAction(nullptr);
        }
    }
}

bool CUpdateUIBase::ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t,
                                         intptr_t& result, uint32_t) {
    if (message != WM_INITMENUPOPUP) return false;
    UIUpdateMenuPopup(reinterpret_cast<QMenu*>(wParam));
    result = 0;
    // Other handlers of the frame may want to see the popup open too.
    return false;
}

}  // namespace vexora::kit::single_window
