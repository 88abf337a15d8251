// The frame's bars. CStatusBarCtrl is one pane of text with a size grip, plus the single "simple"
// pane that menu prompts use while a menu is open. CReBarCtrl stacks bands in rows; a band holds
// one child bar, can start a new row and can be hidden, and the rebar is as high as its visible
// rows; when its height changes it asks its parent for a new layout. CCommandBarCtrl shows a menu
// as a row of text buttons, each opening one popup, which behave as a menu bar's items once one
// is open, and shows the toolbar's images beside the menu items whose commands have toolbar
// buttons. The frame owns all of them as children.
// Covered by tests/single_window_app/main_frame_test.cpp, which drives the program's command bar
// and toolbar.
#pragma once

#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "kit/resources/command_actions.h"

class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;
class QMenuBar;

namespace vexora::kit::single_window {

class CStatusBarCtrl : public QStatusBar {
  public:
    explicit CStatusBarCtrl(QWidget* parent);

    // The text of the normal pane (pane 0) or of the simple pane (kSimplePane).
    static constexpr int kSimplePane = 255;
    void SetText(int pane, const QString& text);
    QString GetText(int pane) const;
    // In simple mode only the simple pane shows.
    void SetSimple(bool simple);
    bool IsSimple() const { return simple; }
    // The text a user reads on the bar now.
    QString ShownText() const;

  private:
    QLabel* pane;
    QString simpleText;
    bool simple = false;
};

class CReBarCtrl : public QWidget {
  public:
    explicit CReBarCtrl(QWidget* parent);

    // Adds `child` as a band with the next identifier (kFirstBandId plus the number of bands).
    // The band is sized to fit its child. Returns false for a null child.
    static constexpr int kFirstBandId = 60160;
    bool AddSimpleBand(QWidget* child, bool newRow);
    int GetBandCount() const { return static_cast<int>(bands.size()); }
    // The index of the band with identifier `id`, or -1.
    int IdToIndex(int id) const;
    bool ShowBand(int index, bool show);
    bool IsBandVisible(int index) const;
    QWidget* GetBandChild(int index) const;
    // Rows that hold at least one visible band.
    int GetRowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Band {
        int id;
        QWidget* child;
        bool newRow;
        bool visible;
    };
    // The bands of each row that has a visible band, top to bottom.
    std::vector<std::vector<const Band*>> VisibleRows() const;
    void Arrange();
    void HeightMayHaveChanged();

    std::vector<Band> bands;
    int lastHeight = 0;
};

class CCommandBarCtrl : public QToolBar {
  public:
    explicit CCommandBarCtrl(QWidget* parent = nullptr);
    // Menu mode stops hearing the application before the bar goes.
    ~CCommandBarCtrl() override;

    // Shows `menu`'s popups as buttons, in place of any menu attached before. The menu stays
    // owned by whoever loaded it. Popup openings and highlighted items go to the window the bar
    // sits in as WM_INITMENUPOPUP and WM_MENUSELECT; commands go wherever the menu's command
    // actions send them.
    bool AttachMenu(QMenuBar* menu);
    QMenuBar* GetMenu() const { return attachedMenu; }
    // Shows toolbar `resourceId`'s button images beside the menu items with the same commands.
    bool LoadImages(int32_t resourceId);

    // Menu mode: Alt pressed and released alone, or F10, anywhere in the bar's window puts the
    // keyboard on the bar's first item; Left and Right move it, Down, Up, Enter or Space open
    // that item's menu, an item's mnemonic letter opens its menu, and Esc, Alt or F10 go back to
    // where the keyboard was. The item the keyboard is on is drawn highlighted.
    bool IsInMenuMode() const { return hotItem >= 0; }
    // The index of the item the keyboard is on in menu mode, or -1.
    int GetHotItem() const { return hotItem; }

  protected:
    // While one of the bar's menus is open, the bar behaves as a menu bar: pointing at another
    // of its items, or Left and Right, opens that item's menu instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class MenuModeKeys;
    // Menu mode's part of every event of the application: true when it took the event.
    bool OnApplicationEvent(QObject* watched, QEvent* event);
    bool OnMenuModeKey(const QKeyEvent& key);
    void EnterMenuMode();
    void LeaveMenuMode(bool restoreFocus);
    void SetHotItem(int index);
    void OpenHotItem();

    // The item button whose menu is `popup`, or nullptr.
    QToolButton* ButtonOf(const QObject* popup) const;
    // Closes the open menu and opens `next`'s once it has closed.
    void SwitchTo(QMenu* open, QToolButton* next);
    // The menu of `button` has closed: the button is drawn up again.
    static void Settle(QToolButton* button);

    QMenuBar* attachedMenu = nullptr;
    QObject* menuLink = nullptr;  // the context of the attached menu's connections
    std::vector<QToolButton*> items;
    QObject* menuModeKeys = nullptr;  // the application's event filter for menu mode
    QMetaObject::Connection focusWatch;
    QPointer<QWidget> focusBeforeMenuMode;
    int hotItem = -1;
    bool altAlone = false;  // Alt is down and nothing else happened since
    bool openingFromKeyboard = false;
};

// Makes the frame's toolbar from toolbar resource `resourceId` over `commands`' actions: flat
// buttons with their images and tool tips, fixed in place, and an extra separator in front when
// `initialSeparator` is set. nullptr for another resource number.
QToolBar* CreateToolBar(QWidget* parent, const kit::CommandActions& commands, int32_t resourceId,
                        bool initialSeparator, int32_t id);

// Sends a loaded menu's popup openings and highlighted items, and the closing of the menu, to
// the message window that `sender` sits in, for as long as `link` lives.
void ConnectMenu(QMenuBar* menu, QWidget* sender, QObject* link);

}  // namespace vexora::kit::single_window
