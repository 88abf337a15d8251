// The frame window's own behaviour, with a frame of the test's making: what creation loads and
// sends, the layout of menu, rebar, status bar and client, closing and the quit code, menu
// prompts in the status bar, the focus going to the client, and accelerator translation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "kit/commands.h"
#include "kit/single_window/app_module.h"
#include "kit/single_window/frame_window.h"
#include "kit/single_window/window_messages.h"
#include "kit/support/test_resources.h"

namespace vexora::kit::single_window {
namespace {

// Notes its messages. Its creation handler makes the bars the test asks for and a client.
class CTestFrame : public CFrameWindowImpl<CTestFrame> {
  public:
    static constexpr int32_t kFrameResourceId = test_support::kScribeResourceId;

    // `withBars` and `refuse` are read while CreateEx handles WM_CREATE, so a test has to set them
    // before that call.
    bool withBars = true;
    bool refuse = false;
    std::vector<uint32_t> messages;
    std::vector<uintptr_t> commandLog;
    // Starts true, so the check for false passes only if WM_CREATE really got here and found the
    // table empty.
    bool acceleratorsDuringCreate = true;
    QToolBar* toolBarCtrl = nullptr;

    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override {
        // Noted before anyone handles it, so Count covers the messages answered here as well as
        // those passed on to the base.
        messages.push_back(message);
        if (message == WM_COMMAND) commandLog.push_back(wParam);
        if (message == WM_CREATE) {
            acceleratorsDuringCreate = !accelerators.IsNull();
            if (refuse) {
                // A result of -1, reported as handled, refuses the creation: CreateEx then returns
                // null and the window gets WM_DESTROY.
                result = -1;
                return true;
            }
            if (withBars) {
                toolBarCtrl =
                    CreateSimpleToolBarCtrl(this, test_support::kScribeResourceId, false, 59392);
                // The rebar has to exist before the toolbar can be put into it as a band.
                CreateSimpleReBar(59392);
                AddSimpleReBarBand(toolBarCtrl);
                CreateSimpleStatusBar(QStringLiteral("Ready"), 59393);
            }
            // The frame is the Qt parent and deletes the client along with itself. StrongFocus
            // lets the client take the focus by Tab and by click.
            client = new QWidget(this);
            client->setFocusPolicy(Qt::StrongFocus);
            result = 0;
            return true;
        }
        // WM_COMMAND also ends up here after being logged: the log watches the frame's own
        // handling and does not replace it.
        return CFrameWindowImpl::ProcessWindowMessage(message, wParam, lParam, result, mapId);
    }

    int Count(uint32_t message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }
};

// Gives each test a module with the frame's resources and a loop registered for the test's thread,
// which is the loop whose quit code the tests look at through RunLoop.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Init comes first because a loop cannot be added before it. TearDown undoes the two in
        // reverse order.
        ASSERT_TRUE(module.Init(test_support::ScribeFrameResources()));
        ASSERT_TRUE(module.AddMessageLoop(&loop));
    }
    void TearDown() override {
        module.RemoveMessageLoop();
        module.Term();
    }

    // Runs the loop to its end; a quit already posted ends it at once with its code, otherwise
    // the first idle pass ends it with -7.
    int RunLoop() {
        struct QuitOnIdle : CIdleHandler {
            CMessageLoop* loop;
            bool OnIdle() override {
                // -7 is a code the frame does not post itself, so getting it back from Run means
                // nobody had asked the loop to quit.
                loop->Quit(-7);
                return false;
            }
        } idle;
        idle.loop = &loop;
        loop.AddIdleHandler(&idle);
        const int code = loop.Run();
        // `idle` is a local, so it has to leave the loop before this function returns.
        loop.RemoveIdleHandler(&idle);
        return code;
    }

    CAppModule module;
    CMessageLoop loop;
};

TEST_F(FrameTest, BarsAreNamedAfterTheirViewItems) {
    CTestFrame frame;
    ASSERT_EQ(frame.CreateEx(), &frame);
    ASSERT_NE(frame.toolBarCtrl, nullptr);
    EXPECT_EQ(frame.toolBarCtrl->accessibleName(), "Toolbar");
    EXPECT_EQ(frame.statusBar->accessibleName(), "Status Bar");
}

QMenu* PopupTitled(QMenuBar* menu, const QString& title) {
    // Titles are compared with their ampersands, so "&File" matches and "File" does not. Entries
    // without a popup are passed over, and no match gives null.
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr && action->text() == title) return action->menu();
    }
    return nullptr;
}

TEST_F(FrameTest, CreationLoadsTheResourcesAndSendsCreateOnce) {
    CTestFrame frame;
    ASSERT_EQ(frame.CreateEx(), &frame);
    EXPECT_EQ(frame.windowTitle(), "Scribe Frame");
    EXPECT_FALSE(frame.windowIcon().isNull());
    EXPECT_EQ(frame.Count(WM_CREATE), 1);
    EXPECT_FALSE(frame.acceleratorsDuringCreate);  // loaded once the window exists
    EXPECT_FALSE(frame.accelerators.IsNull());
    ASSERT_NE(frame.GetMenu(), nullptr);
    const char* titles[] = {"&File", "&Edit", "&View", "&Help"};
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        EXPECT_NE(PopupTitled(frame.GetMenu(), title), nullptr);
    }
    // The refused second call must not touch the living window either: the count of WM_CREATE
    // stays at 1.
    EXPECT_EQ(frame.CreateEx(), nullptr);  // a window is created once
    EXPECT_EQ(frame.Count(WM_CREATE), 1);
}

TEST_F(FrameTest, RefusedCreationDestroysTheWindow) {
    CTestFrame frame;
    frame.refuse = true;
    EXPECT_EQ(frame.CreateEx(), nullptr);
    EXPECT_EQ(frame.Count(WM_DESTROY), 1);
    // The destroyed frame has no parent, so it has already posted the quit with code 1. Had it
    // not, the idle pass would end the run with -7.
    EXPECT_EQ(RunLoop(), 1);  // a top-level frame that goes ends the loop
}

TEST_F(FrameTest, BarsAtTheEdgesAndTheClientInBetween) {
    struct Case {
        const char* what;
        bool menu;
        bool bars;
        bool hideRebar;
        bool hideStatus;
    };
    // Each case builds a new frame and takes away one part, so the client has to grow into the
    // space left free.
    const Case cases[] = {
        {"menu, rebar and status bar", true, true, false, false},
        {"no menu", false, true, false, false},
        {"rebar hidden", false, true, true, false},
        {"status bar hidden", true, true, false, true},
        {"no bars", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestFrame frame;
        frame.withBars = c.bars;
        ASSERT_NE(frame.CreateEx(nullptr, QRect(50, 50, 500, 400)), nullptr);
        if (!c.menu) frame.SetMenu(nullptr);
        frame.show();
        if (c.hideRebar) ShowWindow(frame.toolBar, SW_HIDE);
        if (c.hideStatus) ShowWindow(frame.statusBar, SW_HIDE);
        // The geometry below is read straight after this call, once the bars have been hidden.
        frame.UpdateLayout();
        // `top` is the first free row and moves down past each bar shown. QRect::bottom() is the
        // last row inside, hence the + 1: a menu 22 pixels high has its bottom at 21, and the next
        // bar starts at 22.
        int top = 0;
        if (c.menu) {
            EXPECT_TRUE(frame.GetMenu()->isVisible());
            EXPECT_EQ(frame.GetMenu()->geometry().top(), 0);
            top = frame.GetMenu()->geometry().bottom() + 1;
        }
        if (c.bars && !c.hideRebar) {
            EXPECT_EQ(frame.toolBar->geometry().top(), top);
            EXPECT_EQ(frame.toolBar->width(), frame.width());
            top = frame.toolBar->geometry().bottom() + 1;
        }
        // `bottom` is the last free row, counted inclusively. In a frame 400 high it starts at
        // 399; a status bar of 20 takes rows 380 to 399 and leaves 379. With `top` at 22 the
        // client is 379 - 22 + 1 = 358 high, and 22 + 358 + 20 is 400 again.
        int bottom = frame.rect().bottom();
        if (c.bars && !c.hideStatus) {
            EXPECT_EQ(frame.statusBar->geometry().bottom(), bottom);
            bottom = frame.statusBar->geometry().top() - 1;
        }
        EXPECT_EQ(frame.client->geometry(), QRect(0, top, frame.width(), bottom - top + 1));
    }
}

TEST_F(FrameTest, ClosingDestroysAndOnlyATopLevelFrameEndsTheLoop) {
    struct Case {
        const char* what;
        bool child;
        int code;
    };
    // 1 is the frame's own quit code. -7 comes from RunLoop's idle handler and shows that closing
    // the child frame left the loop alone.
    const Case cases[] = {{"top-level", false, 1}, {"child", true, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the frame so that it is destroyed after it. The other way round, the
        // parent would delete a child that lives on the stack.
        QWidget parent;
        CTestFrame frame;
        ASSERT_NE(frame.CreateEx(c.child ? &parent : nullptr), nullptr);
        frame.show();
        // The message is handled before the call returns, so WM_DESTROY can be counted on the next
        // line.
        frame.SendMessage(WM_CLOSE);
        EXPECT_EQ(frame.Count(WM_DESTROY), 1);
        EXPECT_FALSE(frame.isVisible());
        EXPECT_EQ(RunLoop(), c.code);
    }
}

TEST_F(FrameTest, MenuPromptsShowInTheStatusBarUntilTheMenuCloses) {
    CTestFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    frame.show();
    struct Case {
        const char* popup;
        int32_t command;
        const char* prompt;
    };
    const Case cases[] = {
        {"&File", ID_FILE_OPEN, "Open an existing document"},
        {"&Edit", ID_EDIT_PASTE, "Insert Clipboard contents"},
        {"&View", ID_VIEW_STATUS_BAR, "Show or hide the status bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        QMenu* popup = PopupTitled(frame.GetMenu(), c.popup);
        ASSERT_NE(popup, nullptr);
        popup->popup(frame.mapToGlobal(QPoint(10, 10)));
        // The count runs on over the cases, so it is checked as a minimum and not as an exact
        // number.
        EXPECT_GE(frame.Count(WM_INITMENUPOPUP), 1);
        QAction* item = nullptr;
        for (QAction* action : popup->actions()) {
            // Items are found by their command, so the test does not depend on their texts or
            // positions.
            if (CommandActions::CommandOf(action) == c.command) item = action;
        }
        ASSERT_NE(item, nullptr);
        // Moving the mouse over the item highlights it without triggering it, and the highlight is
        // what brings up the prompt.
        QTest::mouseMove(popup, popup->actionGeometry(item).center());
        EXPECT_TRUE(frame.statusBar->IsSimple());
        EXPECT_EQ(frame.statusBar->ShownText(), c.prompt);
        popup->hide();
        // Closing the popup ends the simple mode, and the text given when the status bar was
        // created shows again.
        EXPECT_FALSE(frame.statusBar->IsSimple());
        EXPECT_EQ(frame.statusBar->ShownText(), "Ready");
    }
}

TEST_F(FrameTest, CommandsWithoutAStringOfTheirOwnShowTheSharedPrompts) {
    CTestFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    struct Case {
        const char* name;
        int32_t command;
        const char* prompt;
    };
    // Three of these commands get a prompt shared by a whole group: the sixth recent file, for
    // example, shows the same text as its neighbours. The last has no prompt at all and must empty
    // the line instead of leaving the previous prompt there.
    const Case cases[] = {
        {"own string", ID_FILE_NEW, "Create a new document"},
        {"system command", 0xF000, "Change the window size"},
        {"recent file", ID_FILE_MRU_FILE1 + 5, "Open this document"},
        {"above 65279", 65300, "Activate this window"},
        {"no string", 4711, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is sent directly, without opening a menu. The command goes into the low word
        // as an unsigned 16-bit value: 65300 and 0xF000 fit there, but would turn negative as
        // signed ones.
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(static_cast<uint16_t>(c.command), 0), 1);
        EXPECT_TRUE(frame.statusBar->IsSimple());
        EXPECT_EQ(frame.statusBar->ShownText(), c.prompt);
    }
    // These flags together with an lParam of 0 report that the menu has closed.
    frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, kMenuClosedFlags), 0);
    EXPECT_EQ(frame.statusBar->ShownText(), "Ready");
}

TEST_F(FrameTest, ItemsAndButtonsSendTheirCommandsFromTheMenu) {
    CTestFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    const int32_t commands[] = {ID_FILE_NEW, ID_EDIT_COPY, ID_APP_ABOUT, ID_VIEW_TOOLBAR};
    for (int32_t command : commands) {
        SCOPED_TRACE(command);
        frame.commandLog.clear();
        frame.GetCommandActions()->Action(command)->trigger();
        // An assertion rather than an expectation, because the lines below read element 0. Exactly
        // one entry also means that a trigger does not send its command twice.
        ASSERT_EQ(frame.commandLog.size(), 1u);
        EXPECT_EQ(LOWORD(frame.commandLog[0]), command);
        EXPECT_EQ(HIWORD(frame.commandLog[0]), kCommandFromMenu);
    }
}

TEST_F(FrameTest, AcceleratorsTranslateToCommands) {
    CTestFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t command;  // 0: not an accelerator
    };
    // The modifiers have to match as well as the key: F6 moves to the next pane, Shift+F6 to the
    // previous one, and N without Ctrl is plain input.
    const Case cases[] = {
        {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
        {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
        {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
        {Qt::Key_N, Qt::NoModifier, 0},
        {Qt::Key_Q, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
        frame.commandLog.clear();
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // The event lives on the stack and is never posted to Qt; the message just points at it
        // and at the client as its target for the length of the call.
        Msg msg{frame.client, &event};
        EXPECT_EQ(frame.TranslateAccelerator(&msg), c.command != 0);
        if (c.command == 0) {
            EXPECT_TRUE(frame.commandLog.empty());
            // Nothing was logged for a key that is no accelerator, so there is no element 0 to
            // look at.
            continue;
        }
        ASSERT_EQ(frame.commandLog.size(), 1u);
        EXPECT_EQ(LOWORD(frame.commandLog[0]), c.command);
        EXPECT_EQ(HIWORD(frame.commandLog[0]), kCommandFromAccelerator);
    }
}

TEST_F(FrameTest, ActivationWithoutAFocusGivesItToTheClient) {
    CTestFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    frame.show();
    // QApplication::focusWidget() reports the focus of the active window, so the frame has to be
    // active for the check to mean anything.
    QApplication::setActiveWindow(&frame);
    frame.SendMessage(WM_SETFOCUS);
    EXPECT_EQ(QApplication::focusWidget(), frame.client);
}

// A menu taken from the frame stays hidden and takes no keys: Alt and an Alt+letter of its
// titles leave the focus where it was.
TEST_F(FrameTest, TakenMenuTakesNoKeys) {
    CTestFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    // Fetched before SetMenu(nullptr) takes it from the frame, because the loop below still has to
    // check that this menu bar stays hidden.
    QMenuBar* menu = frame.GetMenu();
    frame.SetMenu(nullptr);
    frame.show();
    QApplication::setActiveWindow(&frame);
    frame.client->setFocus();
    struct Case {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Alt", Qt::Key_Alt, Qt::NoModifier},
        {"Alt+F", Qt::Key_F, Qt::AltModifier},
        {"Alt+E", Qt::Key_E, Qt::AltModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The keys go to the client, which has the focus. F and E are the mnemonics of "&File" and
        // "&Edit", so a menu bar still listening would open a popup or take the focus.
        QTest::keyClick(frame.client, c.key, c.modifiers);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), frame.client);
    }
}

}  // namespace
}  // namespace vexora::kit::single_window
