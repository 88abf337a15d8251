// CUpdateUI: the state of the user-interface elements a program lists in its update-UI map
// (enabled, checked, default, text), kept as one state word per entry. Menu items take their
// state when their popup opens (WM_INITMENUPOPUP); toolbar buttons when UIUpdateToolBar runs,
// which a program does from its idle handler. Elements are found by command number. A menu item
// and a toolbar button of one command share one action, so a state applied through either shows
// on both. The toolbars are not owned. Covered by tests/kit/single_window/update_ui_test.cpp.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class QToolBar;
class QMenu;

namespace vexora::kit::single_window {

// Kinds of element of an entry, which may be combined.
inline constexpr uint32_t UPDUI_MENUPOPUP = 0x0001;
inline constexpr uint32_t UPDUI_MENUBAR = 0x0002;
inline constexpr uint32_t UPDUI_TOOLBAR = 0x0008;

// Bits of an entry's state word.
inline constexpr uint32_t UPDUI_ENABLED = 0x0000;
inline constexpr uint32_t UPDUI_DISABLED = 0x0100;
inline constexpr uint32_t UPDUI_CHECKED = 0x0200;
inline constexpr uint32_t UPDUI_DEFAULT = 0x0800;
inline constexpr uint32_t UPDUI_TEXT = 0x1000;

// One row of an update-UI map; a row with id kUpdateUiMapEnd ends the map.
struct UpdateUiMapEntry {
    int32_t id;
    uint32_t type;
};
inline constexpr int32_t kUpdateUiMapEnd = 65535;

class CUpdateUIBase {
  public:
    // `map` is read up to its end row, and must outlive this object.
    explicit CUpdateUIBase(std::span<const UpdateUiMapEntry> map);

    // Each returns false for a command that is not in the map.
    bool UIEnable(int32_t id, bool enable);
    bool UISetCheck(int32_t id, bool check);
    bool UISetDefault(int32_t id, bool isDefault);
    bool UISetText(int32_t id, const QString& text);
    // The entry's state word, 0 for a command that is not in the map.
    uint32_t UIGetState(int32_t id) const;

    bool UIAddToolBar(QToolBar* toolBar);
    // Applies the state of the toolbar entries to the buttons of every added toolbar.
    void UIUpdateToolBar();
    // Applies the state of the menu-popup entries to the items of `popup`.
    void UIUpdateMenuPopup(QMenu* popup);

    // Takes WM_INITMENUPOPUP; no other message.
    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId);

  private:
    struct Element {
        UpdateUiMapEntry entry;
        uint32_t state;
        QString text;
    };
    Element* Find(int32_t id);
    const Element* Find(int32_t id) const;

    std::vector<Element> elements;
    std::vector<QToolBar*> toolBars;
};

// The program's frame passes its map, `T::GetUpdateUiMap()`, to the base.
template <class T>
class CUpdateUI : public CUpdateUIBase {
  public:
    CUpdateUI() : CUpdateUIBase(T::GetUpdateUiMap()) {}
};

}  // namespace vexora::kit::single_window
