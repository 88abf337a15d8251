// The update-UI state: check and enable bits go onto menu items when their popup opens and onto
// toolbar buttons when UIUpdateToolBar runs, each only for the kinds of element an entry names.
#include "kit/single_window/update_ui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

#include "kit/commands.h"
#include "kit/single_window/bars.h"
#include "kit/single_window/resources.h"
#include "kit/single_window/window_messages.h"
#include "kit/support/test_resources.h"

namespace vexora::kit::single_window {
namespace {

// Drives CUpdateUIBase along its whole path: calls such as UIEnable and UISetCheck only change a
// stored state word, and a later WM_INITMENUPOPUP message or UIUpdateToolBar call puts it onto the
// menu items or buttons. The bits in this map decide which of the two ways is open to a command.
// The fixture makes menu and toolbar from one set of command actions and registers the toolbar
// before any test runs. The Save row has to stay behind the end row, because the state-word test
// expects Save to be unknown.
constexpr std::array<UpdateUiMapEntry, 5> kMap{{
    {ID_FILE_NEW, UPDUI_MENUPOPUP | UPDUI_TOOLBAR},
    {ID_EDIT_CUT, UPDUI_TOOLBAR},
    {ID_VIEW_TOOLBAR, UPDUI_MENUPOPUP},
    {kUpdateUiMapEnd, 0},
    {ID_FILE_SAVE, UPDUI_MENUPOPUP},  // after the end row: not part of the map
}};

class UpdateUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = std::make_unique<QWidget>();
        commands = CreateCommandActions(test_support::ScribeFrameResources(),
                                        test_support::kScribeResourceId, owner.get());
        menu = LoadMenu(*commands, test_support::kScribeResourceId, owner.get());
        toolBar = CreateToolBar(owner.get(), *commands, test_support::kScribeResourceId, false, 0);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(toolBar, nullptr);
        // UIUpdateToolBar takes no bar as argument, so the bar has to be handed over here first. A
        // fatal failure in SetUp keeps gtest from running the test body with null pointers.
        ASSERT_TRUE(ui.UIAddToolBar(toolBar));
        owner->show();
    }

    QAction* MenuItem(int32_t command) const {
        for (QMenu* popup : PopupMenus(menu)) {
            for (QAction* action : popup->actions()) {
                if (CommandActions::CommandOf(action) == command) return action;
            }
        }
        return nullptr;
    }
    QMenu* PopupOf(int32_t command) const {
        for (QMenu* popup : PopupMenus(menu)) {
            // For a command that is not in the menu MenuItem gives null, which no popup contains,
            // so the result is null too.
            if (popup->actions().contains(MenuItem(command))) return popup;
        }
        return nullptr;
    }
    QToolButton* Button(int32_t command) const {
        return qobject_cast<QToolButton*>(toolBar->widgetForAction(commands->Action(command)));
    }
    // Does not show the menu but sends the message that announces its opening, with the QMenu
    // pointer as the first parameter. The answer has to be false even when the state is applied,
    // which leaves the message unhandled.
    void OpenPopupOf(int32_t command) {
        intptr_t result = -1;
        const auto popup = reinterpret_cast<uintptr_t>(PopupOf(command));
        EXPECT_FALSE(ui.ProcessWindowMessage(WM_INITMENUPOPUP, popup, 0, result, 0));
    }

    std::unique_ptr<QWidget> owner;
    CommandActions* commands = nullptr;
    QMenuBar* menu = nullptr;
    QToolBar* toolBar = nullptr;
    CUpdateUIBase ui{kMap};
};

TEST_F(UpdateUiTest, StateWordsFollowTheCallsForCommandsOfTheMap) {
    struct Case {
        const char* call;
        bool (*run)(CUpdateUIBase&, int32_t);
        int32_t command;
        bool known;
        uint32_t state;  // afterwards
    };
    // The rows run in order on one object and build on each other: disabling New gives DISABLED,
    // checking it adds CHECKED, and enabling it leaves CHECKED alone. The last two commands are
    // not in the map, so their calls return false and their state stays 0.
    const Case cases[] = {
        {"disable New", [](CUpdateUIBase& u, int32_t c) { return u.UIEnable(c, false); },
         ID_FILE_NEW, true, UPDUI_DISABLED},
        {"check New", [](CUpdateUIBase& u, int32_t c) { return u.UISetCheck(c, true); },
         ID_FILE_NEW, true, UPDUI_DISABLED | UPDUI_CHECKED},
        {"enable New", [](CUpdateUIBase& u, int32_t c) { return u.UIEnable(c, true); }, ID_FILE_NEW,
         true, UPDUI_CHECKED},
        {"default Toolbar", [](CUpdateUIBase& u, int32_t c) { return u.UISetDefault(c, true); },
         ID_VIEW_TOOLBAR, true, UPDUI_DEFAULT},
        {"check Save", [](CUpdateUIBase& u, int32_t c) { return u.UISetCheck(c, true); },
         ID_FILE_SAVE, false, 0},
        {"disable Paste", [](CUpdateUIBase& u, int32_t c) { return u.UIEnable(c, false); },
         ID_EDIT_PASTE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.run(ui, c.command), c.known);
        EXPECT_EQ(ui.UIGetState(c.command), c.state);
    }
}

// Each row sets a state, then opens the command's popup and runs the toolbar update; the menu
// item and the button show the state only through the path the entry names.
TEST_F(UpdateUiTest, StateReachesItemsAndButtonsByKind) {
    struct Case {
        const char* what;
        int32_t command;
        bool enable;
        bool check;
        bool viaPopup;    // the popup's opening applies it
        bool viaToolBar;  // UIUpdateToolBar applies it
    };
    const Case cases[] = {
        {"New: popup and toolbar", ID_FILE_NEW, false, true, true, true},
        {"Cut: toolbar only", ID_EDIT_CUT, false, true, false, true},
        {"Toolbar: popup only", ID_VIEW_TOOLBAR, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAction* item = MenuItem(c.command);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(ui.UIEnable(c.command, c.enable));
        ASSERT_TRUE(ui.UISetCheck(c.command, c.check));
        // Each row needs a command of its own; a second row for the same one would meet the state
        // left by the first and fail here.
        EXPECT_TRUE(item->isEnabled());  // nothing shows before the popup opens
        EXPECT_FALSE(item->isChecked());

        OpenPopupOf(c.command);
        // Cut's entry names only the toolbar, so its item stays enabled and unchecked. This is
        // read before the toolbar update and so sees the popup's work alone.
        EXPECT_EQ(item->isEnabled(), c.viaPopup ? c.enable : true);
        EXPECT_EQ(item->isChecked(), c.viaPopup && c.check);

        ui.UIUpdateToolBar();
        if (QToolButton* button = Button(c.command)) {
            // The conditional binds more loosely than ||, so a state that came by either way is
            // expected on the button.
            EXPECT_EQ(button->isEnabled(), c.viaPopup || c.viaToolBar ? c.enable : true);
            EXPECT_EQ(button->isChecked(), (c.viaPopup || c.viaToolBar) && c.check);
        } else {
            EXPECT_FALSE(c.viaToolBar);  // only commands with buttons have toolbar entries
        }
    }
}

TEST_F(UpdateUiTest, MarkGoesAndComesBackWithTheCheckBit) {
    QAction* item = MenuItem(ID_VIEW_TOOLBAR);
    const bool marks[] = {true, false, true, false};
    for (bool mark : marks) {
        SCOPED_TRACE(mark);
        ui.UISetCheck(ID_VIEW_TOOLBAR, mark);
        OpenPopupOf(ID_VIEW_TOOLBAR);
        // isChecked is true only for a checkable action, so a true mark also shows that the item
        // was made checkable. The second round shows that a cleared mark can return.
        EXPECT_EQ(item->isChecked(), mark);
    }
}

TEST_F(UpdateUiTest, DefaultAndTextGoOntoThePopup) {
    QMenu* popup = PopupOf(ID_VIEW_TOOLBAR);
    QAction* item = MenuItem(ID_VIEW_TOOLBAR);
    ui.UISetDefault(ID_VIEW_TOOLBAR, true);
    ui.UISetText(ID_VIEW_TOOLBAR, QStringLiteral("&Tools"));
    OpenPopupOf(ID_VIEW_TOOLBAR);
    // The default item belongs to the QMenu and not to the action, so it is read from the popup.
    // Clearing it takes another opening, just as setting it does.
    EXPECT_EQ(popup->defaultAction(), item);
    EXPECT_EQ(item->text(), "&Tools");
    ui.UISetDefault(ID_VIEW_TOOLBAR, false);
    OpenPopupOf(ID_VIEW_TOOLBAR);
    EXPECT_EQ(popup->defaultAction(), nullptr);
}

TEST_F(UpdateUiTest, TakesNoMessageButThePopupOpening) {
    const uint32_t messages[] = {WM_COMMAND, WM_SIZE, WM_MENUSELECT, WM_CREATE};
    for (uint32_t message : messages) {
        SCOPED_TRACE(message);
        intptr_t result = 0;
        EXPECT_FALSE(ui.ProcessWindowMessage(message, 0, 0, result, 0));
    }
    EXPECT_FALSE(ui.UIAddToolBar(nullptr));
}

}  // namespace
}  // namespace vexora::kit::single_window
