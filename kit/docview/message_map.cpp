// Message-map search and the command handling every CCmdTarget has.
#include "kit/docview/message_map.h"

#include <QAction>

#include "kit/docview/win_app.h"

namespace vexora::kit::docview {
namespace {

// Commands do not nest in practice, but a handler may send another command; the outer one is
// current again when the inner one returns.
int currentCommandId = 0;

}  // namespace

// Is 0 while no command handler runs. A handler bound to several command numbers can read here
// which one called it.
int GetCurrentCommandId() {
    return currentCommandId;
}

// Rows are compared in table order and the derived map comes before its base, so a derived class's
// row hides a base row with the same kind and number. Each table must end with an End row, the
// loop's only stop.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, MessageKind kind, int id) {
    for (; map != nullptr; map = map->getBaseMap != nullptr ? map->getBaseMap() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageKind::End;
             ++entry) {
            if (entry->kind == kind && entry->id == id) return entry;
        }
    }
    return nullptr;
}

void CCmdUI::Enable(bool enable) {
    // Recorded even without an action and even for false: OnCmdMsg reads it to tell a handler that
    // chose a state from one that did not.
    enableChanged = true;
    if (action != nullptr) action->setEnabled(enable);
}

void CCmdUI::SetCheck(int check) {
    if (action == nullptr) return;
    // Only a checkable action can show a mark, so this comes before setChecked.
    action->setCheckable(true);
    action->setChecked(check != 0);
}

void CCmdUI::SetText(const QString& text) {
    if (action != nullptr) action->setText(text);
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CCmdTarget::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {{MessageKind::End, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

// A state query never runs the command: an update row answers first, and a plain command row
// merely enables the item.
bool CCmdTarget::OnCmdMsg(int id, CCmdUI* ui) {
    const MessageMap* map = GetMessageMap();
    if (ui != nullptr) {
        if (const MessageMapEntry* update =
                FindMessageEntry(map, MessageKind::UpdateCommandUI, id)) {
            MessageArgs args;
            args.cmdUI = ui;
            update->thunk(this, args);
            // An update row that said nothing about the state leaves the command enabled.
            if (!ui->enableChanged) ui->Enable(true);
            return true;
        }
        if (FindMessageEntry(map, MessageKind::Command, id) != nullptr) {
            ui->Enable(true);
            return true;
        }
        return false;
    }
    if (const MessageMapEntry* command = FindMessageEntry(map, MessageKind::Command, id)) {
        // The outer number is kept on the stack, so if command 5 sends command 7, the current
        // number goes 5, 7, 5 and then back to 0.
        const int outer = currentCommandId;
        currentCommandId = id;
        command->thunk(this, MessageArgs{});
        currentCommandId = outer;
        return true;
    }
    return false;
}

intptr_t CCmdTarget::SendMapMessage(MessageKind kind, int id, const MessageArgs& args,
                                    bool* handled) {
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), kind, id);
    // A row may itself return 0, so only this flag tells that apart from no row at all.
    if (handled != nullptr) *handled = entry != nullptr;
    return entry != nullptr ? entry->thunk(this, args) : 0;
}

}  // namespace vexora::kit::docview
