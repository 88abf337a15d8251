// VexoraDemo's main window driven as a user drives it: the start-up window, header clicks and
// New, the disabled edit commands, the toolbar and its check mark, status prompts, Open with the
// recent-file list across a restart, Save over an opened file, printing and Exit.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "docview_app/docview_app_test_support.h"
#include "kit/commands.h"
#include "kit/docview/lock_keys.h"
#include "kit/docview/print_preview.h"
#include "support/accessibility_tree.h"

namespace vexora {
namespace {

using namespace kit;

using test::ClickHeader;
using test::ColumnTexts;
using test::NonsenseOfSeed;
using test::RunningDemo;

// Builds the expected texts of the Port column, top row first, so one comparison checks both the
// texts and their order: Ports({11, 10}) gives "COM11", "COM10".
std::vector<std::string> Ports(std::initializer_list<int> numbers) {
    std::vector<std::string> texts;
    for (int k : numbers) texts.push_back("COM" + std::to_string(k));
    return texts;
}

// Both members outlive the locals of a test body, so a RunningDemo in a test starts and ends while
// its profile store and folder still exist. Programs started one after another in the same test
// share that store, which the restart test relies on.
class MainWindowTest : public ::testing::Test {
  protected:
    // The file is closed when `file` goes out of scope, so the bytes are written out before the
    // caller gets the path. A failed open is reported with EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    QString FileWith(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The marker keeps a missing file apart from an empty one. The test that saves an untitled
    // document expects "" and would otherwise pass with no file written.
    static QByteArray BytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Chooses `path` in the next file dialog that opens.
    static void ChooseInFileDialog(const QString& path) {
        // Has to be called before the command that opens the dialog, since that command does not
        // return while the dialog is up. The path is captured by value because the lambda runs
        // after this function has returned.
        test::WhenModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            // QFileDialog's own accept() is protected, so the slot is called by its name through
            // the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    test::ProfileSandbox profile;
    QTemporaryDir folder;
};

// Checks the state right after start-up, before any input. The other tests take their starting
// point from it: rows from COM11 down to COM1, sort column 0, ascending flag 1 and the "Ready"
// prompt.
TEST_F(MainWindowTest, StartsWithMenuToolbarStatusBarAndElevenRows) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMainWindow* window = demo.Window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Untitled - VexoraDemo");
    QStringList popups;
    for (QAction* popup : window->menuBar()->actions()) popups << popup->text();
    EXPECT_EQ(popups, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_TRUE(bar->isMovable());
    EXPECT_EQ(window->statusBar(), demo.Frame()->GetStatusBar().GetStatusBarWidget());
    EXPECT_EQ(demo.Frame()->GetMessageText(), "Ready");
    EXPECT_EQ(demo.Frame()->GetStatusBar().GetPaneCount(), 4);

    kit::ListViewControl& list = demo.List();
    EXPECT_EQ(list.GetStyle() & kit::LVS_TYPEMASK, kit::LVS_REPORT);
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(ColumnTexts(list, 1), Ports({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(ColumnTexts(list, 2)[0], "2007-4-11");
    EXPECT_EQ(ColumnTexts(list, 3)[0], "2007-1-1");
    // These are SortState's initial values. No header has been clicked yet, so the COM11-first
    // order above comes from the fill and not from a sort.
    EXPECT_EQ(demo.View()->sortColumn, 0);
    EXPECT_EQ(demo.View()->ascending, 1);
    // Seeded with the clock's second of the view's creation.
    const std::vector<std::string> nonsense = ColumnTexts(list, 0);
    // The view is created somewhere between the two clock readings, and the second may turn in
    // that time, so the numbers of either seed are accepted.
    EXPECT_TRUE(nonsense == NonsenseOfSeed(demo.startedBefore) ||
                nonsense == NonsenseOfSeed(demo.startedAfter));
}

TEST_F(MainWindowTest, NewAfterSortingKeepsTheOrderAndTheNextClickContinuesFromIt) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    kit::ListViewControl& list = demo.List();
    // The flag starts at 1 and the click flips it to 0. Descending natural order equals the order
    // of the fill, so this click moves no port; the second one, 0 to 1, visibly reverses the rows.
    // A plain text order would put COM10 before COM2.
    ClickHeader(list, 1);  // first click: descending
    EXPECT_EQ(ColumnTexts(list, 1), Ports({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    ClickHeader(list, 1);  // ascending
    const std::vector<std::string> ascending = Ports({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(ColumnTexts(list, 1), ascending);
    // Taken after the sort, to be compared row by row once New has run. A refill within the same
    // second could bring the same numbers back, but with the ports in the fill's order, which the
    // check of column 1 would notice.
    const std::vector<std::string> nonsense = ColumnTexts(list, 0);

    QMainWindow* window = demo.Window();
    // A shortcut is matched for the active window, so the key is sent after the activation has
    // really happened.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);  // New
    EXPECT_EQ(&demo.List(), &list);                           // the same view window
    EXPECT_EQ(ColumnTexts(list, 1), ascending);
    EXPECT_EQ(ColumnTexts(list, 0), nonsense);
    // New must leave both fields alone: the next click turns the flag from 1 to 0 and so sorts
    // descending. Had New put the flag or the rows back, the ports after that click would not
    // prove anything about continuing.
    EXPECT_EQ(demo.View()->sortColumn, 1);
    EXPECT_EQ(demo.View()->ascending, 1);
    EXPECT_EQ(window->windowTitle(), "Untitled - VexoraDemo");

    ClickHeader(list, 1);  // continues: descending
    EXPECT_EQ(ColumnTexts(list, 1), Ports({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // OnColumnClick selects the clicked column as its last step, after the sort.
    EXPECT_EQ(list.GetSelectedColumn(), 1);
}

TEST_F(MainWindowTest, EditCommandsAndPaneKeysAreDisabledAndDoNothing) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    // What one command should look like: whether it can be chosen, and whether the toolbar has a
    // button for it. A button has to show the same enabled state as its menu item.
    struct Case {
        int command;
        bool enabled;
        bool hasButton;
    };
    const Case cases[] = {
        {ID_EDIT_UNDO, false, false},       {ID_EDIT_CUT, false, true},
        {ID_EDIT_COPY, false, true},        {ID_EDIT_PASTE, false, true},
        {ID_NEXT_PANE, false, false},       {ID_PREV_PANE, false, false},
        {ID_FILE_NEW, true, true},          {ID_FILE_OPEN, true, true},
        {ID_FILE_SAVE, true, true},         {ID_FILE_SAVE_AS, true, false},
        {ID_FILE_PRINT, true, true},        {ID_FILE_PRINT_PREVIEW, true, false},
        {ID_FILE_PRINT_SETUP, true, false}, {ID_APP_ABOUT, true, true},
        {ID_APP_EXIT, true, false},         {ID_FILE_MRU_FILE1, false, false},
    };
    // With an empty recent-file list the first entry is a disabled placeholder carrying this text.
    // The profile sandbox is new for each test, so no earlier file can appear here.
    EXPECT_EQ(demo.Action(ID_FILE_MRU_FILE1)->text(), "Recent File");
    // The menus are brought up to date when they open.
    for (QMenu* menu : demo.Window()->menuBar()->findChildren<QMenu*>()) {
        // popup() returns at once, unlike exec(), so the menu can be hidden again straight away
        // and the loop does not wait for a user.
        menu->popup(QPoint());
        menu->hide();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(CommandName(c.command).data());
        QAction* action = demo.Action(c.command);
        // Ends the test at a missing command, because the lines below use the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        // Gives null for an action that has no place on the toolbar, as with Undo, so the null
        // check is itself the test of hasButton.
        QWidget* button = bar->widgetForAction(action);
        EXPECT_EQ(button != nullptr, c.hasButton);
        if (button != nullptr) {
            EXPECT_EQ(button->isEnabled(), c.enabled);
        }
    }
    const std::vector<std::string> before = ColumnTexts(demo.List(), 0);
    QMainWindow* window = demo.Window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The modifiers are spelled out as Qt::KeyboardModifiers in each pair. The list's element type
    // is deduced, and that needs every pair to have the same type.
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_F6, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F6, Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::pair{Qt::Key_X, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Z, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        QTest::keyClick(window, key, modifiers);
    }
    EXPECT_EQ(ColumnTexts(demo.List(), 0), before);
    // F6 and Shift+F6 are the pane keys; with both commands disabled the active view stays the
    // same.
    EXPECT_EQ(demo.Frame()->GetActiveView(), demo.View());
}

// Copy is disabled here, so its keys copy nothing, though the list's view has a copy key of its
// own.
TEST_F(MainWindowTest, TheCopyKeysLeaveTheClipboardAlone) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMainWindow* window = demo.Window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTreeView* view = demo.List().ReportView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    // Without a selected row there would be nothing to copy, and the clipboard would stay
    // unchanged even if the keys worked.
    ASSERT_TRUE(view->selectionModel()->hasSelection());
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Insert, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString());
        // Set again for each key, so that a copy made by the first cannot hide what the second
        // does.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // The key goes to the tree view and not to the window, because the view's own copy key is
        // the one that has to be held back.
        QTest::keyClick(view, key, modifiers);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    }
}

TEST_F(MainWindowTest, AScreenReaderFindsAFrameAndControlsWithCleanNames) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMainWindow* window = demo.Window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    demo.List().ReportView()->setFocus();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    const std::vector<test::AccessibleNode> nodes = test::AccessibleTree(window);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // faults themselves.
    EXPECT_EQ(test::AccessibilityFaults(nodes), std::vector<std::string>{});
    // Menu items say their key apart from their name.
    bool sawNew = false;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < items->childCount(); ++i) {
            QAccessibleInterface* item = items->child(i);
            if (item->text(QAccessible::Name) != "New") continue;
            // Remembers that the item was met at all. If no menu had an item named exactly "New",
            // for instance because the key was part of the name, the loop would check nothing and
            // pass.
            sawNew = true;
            EXPECT_EQ(item->text(QAccessible::Accelerator), "Ctrl+N");
        }
    }
    EXPECT_TRUE(sawNew);
}

// Drags the toolbar by its handle from where it stands to `to` (global).
void DragToolBar(QToolBar* bar, const QPoint& to) {
    // Rebuilds the option with which the style places the handle. The style needs Movable to give
    // the handle any room, and State_Horizontal to put it at the bar's left or right end instead
    // of its top.
    QStyleOptionToolBar option;
    option.initFrom(bar);
    option.features = QStyleOptionToolBar::Movable;
    option.state |=
        bar->orientation() == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None;
    const QPoint handle =
        bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, handle);
    QPoint at = bar->mapToGlobal(handle);
    // The division rounds to whole pixels, so ten steps may stop short of the target: a distance
    // of 104 gives steps of 10 and ends at 100. The release below therefore uses `to` itself.
    const QPoint step = (to - at) / 10;
    for (int i = 0; i < 10; ++i) {
        at += step;
        // Built by hand so that each move carries the held left button and a global position. The
        // bar may itself move during the drag, so the local position is worked out anew from the
        // global one at every step.
        QMouseEvent move(QEvent::MouseMove, bar->mapFromGlobal(at), at, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    // The left button is the one that changed, and none is held afterwards; this is what ends the
    // drag.
    QMouseEvent release(QEvent::MouseButtonRelease, bar->mapFromGlobal(to), to, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

TEST_F(MainWindowTest, TheToolbarFloatsWhenDraggedOffAndDocksAgain) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMainWindow* window = demo.Window();
    window->move(100, 100);
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    ASSERT_TRUE(bar->isMovable());
    ASSERT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);

    // Far from the window: the bar floats in a window of its own, with a caption that names it
    // and a close box.
    DragToolBar(bar, window->geometry().bottomRight() + QPoint(150, 150));
    EXPECT_TRUE(bar->isFloating());
    EXPECT_TRUE(bar->isWindow());
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->windowTitle(), "Toolbar");
    // Qt by itself floats a toolbar in a frameless window, so these three checks show that the bar
    // was given an ordinary caption instead.
    EXPECT_FALSE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // Docked again by the frame, it is back at the top, and any side would take it.
    demo.Frame()->DockControlBar(&demo.Frame()->GetToolBar());
    // Docking through the frame takes effect within the call, so no wait is needed here, unlike
    // after a drop with the mouse.
    EXPECT_FALSE(bar->isFloating());
    EXPECT_FALSE(bar->isWindow());
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    for (Qt::ToolBarArea side :
         {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea, Qt::TopToolBarArea}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(bar->isAreaAllowed(side));
    }
}

// A floating toolbar dragged back onto the frame docks at the top: dropped on the frame's top
// edge (its menu bar), as on the area where it stood; dropped far off, it stays floating.
TEST_F(MainWindowTest, TheFloatingToolbarDocksAtTheTopWhenDroppedOnTheFramesTopEdge) {
    // One place to drop the bar. The point is given relative to the window's width and the menu
    // bar's top, so it doesn't depend on the size the window happens to have.
    struct Case {
        const char* where;
        double across;  // of the window's width
        int below;      // pixels under the menu bar's top; past its bottom is the toolbar area
        bool docks;
    };
    const Case cases[] = {
        {"the middle of the menu bar", 0.5, 9, true},
        {"the menu bar by the left corner", 0.0, 9, true},
        {"the menu bar by the right corner", 1.0, 1, true},
        {"just under the menu bar", 0.5, 30, true},
        {"far below the frame", 0.5, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case starts its own program, so that the bar begins docked and no earlier drop
        // affects the next.
        RunningDemo demo;
        ASSERT_TRUE(demo.started);
        QMainWindow* window = demo.Window();
        window->move(100, 100);
        QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
        // Read before the bar is dragged off, since docking must bring back this very place and
        // size and not merely the same area.
        const QRect docked = bar->geometry();
        DragToolBar(bar, window->geometry().bottomRight() + QPoint(150, 150));
        ASSERT_TRUE(bar->isWindow());

        const QRect menu = window->menuWidget()->geometry();
        // The clamp keeps the drop inside the window: with a width of 800, across = 1.0 gives 800,
        // one pixel too far, and becomes 799.
        const int x =
            std::clamp(static_cast<int>(c.across * window->width()), 0, window->width() - 1);
        DragToolBar(bar, window->mapToGlobal(QPoint(x, menu.top() + c.below)));
        if (c.docks) {
            // Qt slides a bar into its place before it is a child again.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isWindow(); }, 5000));
            EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
            EXPECT_EQ(bar->geometry(), docked);
        } else {
            // Lets pending events run first, so that a docking still on its way would show up in
            // the checks.
            QCoreApplication::processEvents();
            EXPECT_TRUE(bar->isWindow());
            EXPECT_TRUE(bar->isFloating());
        }
    }
}

// The floating bar's close box hides it, and View, Toolbar brings it back where it was.
TEST_F(MainWindowTest, TheFloatingToolbarsCloseBoxHidesIt) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMainWindow* window = demo.Window();
    window->move(100, 100);
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    DragToolBar(bar, window->geometry().bottomRight() + QPoint(150, 150));
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isWindow());
    // Kept to check that hiding and showing neither docks the bar nor moves it.
    const QPoint floatingAt = bar->pos();
    QAction* item = demo.Action(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(bar->close());
    // The close box hides the bar without going through the menu command, so the check mark
    // follows at the next idle update. A test has no idle time of its own, and the update is run
    // by hand.
    demo.Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isWindow());
    EXPECT_EQ(bar->pos(), floatingAt);
    EXPECT_TRUE(item->isChecked());
}

// Moved by its caption onto the frame's menu bar, the floating bar docks at the top again.
TEST_F(MainWindowTest, TheFloatingToolbarMovedByItsCaptionOntoTheFrameDocks) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMainWindow* window = demo.Window();
    window->move(100, 100);
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    DragToolBar(bar, window->geometry().bottomRight() + QPoint(150, 150));
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isWindow());
    // Moving it about away from the frame leaves it floating.
    bar->move(window->frameGeometry().bottomRight() + QPoint(40, 40));
    // Runs the events of the move, so that a docking caused by it would have begun before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->isWindow());
    const QPoint menu = window->menuWidget()->mapToGlobal(window->menuWidget()->rect().center());
    // Puts the middle of the bar's caption over the middle of the menu bar: with the menu's centre
    // at x = 500 and a bar 300 wide, the bar goes to x = 350. The frame's width is used because
    // move() places a window by its frame.
    bar->move(menu.x() - bar->frameGeometry().width() / 2, menu.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isWindow(); }, 5000));
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MainWindowTest, ViewToolbarHidesAndShowsTheBarAndItsCheckMarkFollows) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QAction* item = demo.Action(ID_VIEW_TOOLBAR);
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    // The bar starts visible, so each trigger flips it. The third step shows that hiding still
    // works after the bar has been brought back.
    const struct { bool visible; } steps[] = {{false}, {true}, {false}};
    EXPECT_TRUE(item->isChecked());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.visible);
        item->trigger();
        EXPECT_EQ(bar->isVisible(), step.visible);
        EXPECT_EQ(item->isChecked(), step.visible);
    }
}

TEST_F(MainWindowTest, PointingAtTheNewButtonShowsItsPrompt) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QToolBar* bar = demo.Frame()->GetToolBar().GetToolBarWidget();
    auto* newButton = qobject_cast<QToolButton*>(bar->widgetForAction(demo.Action(ID_FILE_NEW)));
    ASSERT_NE(newButton, nullptr);
    EXPECT_EQ(newButton->toolTip(), "New");
    // Read before the pointer moves, so the prompt checked below can be put down to pointing at
    // the button.
    EXPECT_EQ(demo.Frame()->GetMessageText(), "Ready");
    QTest::mouseMove(newButton);
    EXPECT_EQ(demo.Frame()->GetMessageText(), "Create a new document");
}

TEST_F(MainWindowTest, PointingAtAMenuItemShowsItsPromptAndClosingTheMenuShowsReady) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    QMenuBar* bar = demo.Window()->menuBar();
    QAction* fileTitle = bar->actions().front();
    QMenu* file = fileTitle->menu();
    ASSERT_NE(file, nullptr);
    // Opened with a click on its title, as a user does it, so that the menu bar tracks the menu.
    // The wait that follows makes sure the menu is on screen before the pointer moves over its
    // items.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(fileTitle).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    const struct {
        int command;
        const char* prompt;
    } items[] = {
        {ID_FILE_OPEN, "Open an existing document"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.prompt);
        QTest::mouseMove(file, file->actionGeometry(demo.Action(item.command)).center());
        EXPECT_EQ(demo.Frame()->GetMessageText(), item.prompt);
    }
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_EQ(demo.Frame()->GetMessageText(), "Ready");
}

TEST_F(MainWindowTest, OpenShowsTheFileAndTheRecentFileListSurvivesARestart) {
    const QString path = FileWith("notes.txt", "some bytes");
    {
        // The inner scope ends the first program completely before the stored list is read and the
        // second program starts.
        RunningDemo demo;
        ASSERT_TRUE(demo.started);
        const std::vector<std::string> before = ColumnTexts(demo.List(), 0);
        ChooseInFileDialog(path);
        demo.Action(ID_FILE_OPEN)->trigger();
        EXPECT_EQ(demo.Window()->windowTitle(), "notes.txt - VexoraDemo");
        EXPECT_EQ(ColumnTexts(demo.List(), 0), before);
        // The recent-file entry gets its text and enabled state in the idle update. It shows the
        // full path, while the window title has just the file's name.
        demo.Frame()->OnIdleUpdateCmdUI();
        QAction* entry = demo.Action(ID_FILE_MRU_FILE1);
        EXPECT_TRUE(entry->isEnabled());
        EXPECT_EQ(entry->text(), "&1 " + path);
        // Exit() also releases the application object, so the destructor at the end of the scope
        // finds null and does not call ExitInstance a second time.
        demo.Exit();
    }
    QSettings store(QString::fromUtf8(kProfileKey), "VexoraDemo");
    EXPECT_EQ(store.value("Recent File List/File1").toString(), path);

    ASSERT_TRUE(test::ProfileSandbox::ReadFileAgain(QString::fromUtf8(kProfileKey), "VexoraDemo"));
    RunningDemo restarted;
    ASSERT_TRUE(restarted.started);
    restarted.Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(restarted.Action(ID_FILE_MRU_FILE1)->text(), "&1 " + path);
    // No file dialog is prepared here: the entry has to open the file directly from its stored
    // path.
    restarted.Action(ID_FILE_MRU_FILE1)->trigger();
    EXPECT_EQ(restarted.Window()->windowTitle(), "notes.txt - VexoraDemo");
}

TEST_F(MainWindowTest, SaveOnAnOpenedFileLeavesItsBytesAsTheyWere) {
    // The length is given because the text starts with a zero byte, at which a plain string would
    // end. It counts 1 + 1 + 4 + 1 = 7 bytes; the zero and the 0xFF would reveal any treatment of
    // the file as text.
    const QString path = FileWith("kept.bin", QByteArray("\x00\x01kept\xff", 7));
    RunningDemo demo({path});
    ASSERT_TRUE(demo.started);
    EXPECT_EQ(demo.Window()->windowTitle(), "kept.bin - VexoraDemo");
    QMainWindow* window = demo.Window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The document already has a path, so Save is expected to finish without a dialog, and none is
    // prepared.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(BytesOf(path), QByteArray("\x00\x01kept\xff", 7));
}

TEST_F(MainWindowTest, SaveOfAnUntitledDocumentCreatesAnEmptyFile) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    const QString path = folder.filePath("fresh.vex");
    ChooseInFileDialog(path);
    demo.Action(ID_FILE_SAVE)->trigger();
    // An empty result means that the file exists with no bytes in it; a file never created would
    // give "<missing>".
    EXPECT_EQ(BytesOf(path), "");
    EXPECT_EQ(demo.Window()->windowTitle(), "fresh.vex - VexoraDemo");
}

TEST_F(MainWindowTest, PrintAndPrintSetupOpenThePrintDialogOverTheWindow) {
    const struct {
        int command;
        const char* caption;
    } cases[] = {
        {ID_FILE_PRINT, "Print"},
        {ID_FILE_PRINT_SETUP, "Print Setup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        RunningDemo demo;
        ASSERT_TRUE(demo.started);
        bool printDialog = false;
        QString caption;
        QWidget* parent = nullptr;
        // The dialog's properties are copied while it is up, since trigger() returns after it has
        // closed. Rejecting it lets trigger() return without printing anything.
        test::WhenModal([&](QWidget* modal) {
            printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
            caption = modal->windowTitle();
            parent = modal->parentWidget();
            QMetaObject::invokeMethod(modal, "reject");
        });
        demo.Action(c.command)->trigger();
        EXPECT_TRUE(printDialog);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(parent, demo.Window());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Print Preview is a mode of the main window: the preview bar's Close button takes its prompt
// and tip from the program's string 61445.
TEST_F(MainWindowTest, PrintPreviewRunsInTheMainWindowWithTheProgramsClosePrompt) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    bool modal = false;
    // Watches for a dialog that should not come. If one did, it would be rejected, so the test
    // would fail at the check below instead of hanging.
    test::WhenModal([&modal](QWidget* dialog) {
        modal = true;
        QMetaObject::invokeMethod(dialog, "reject");
    });
    demo.Action(ID_FILE_PRINT_PREVIEW)->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(modal);
    docview::CPreviewView* preview = demo.Frame()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    // The preview takes the list's place as the central widget, and Close must put the same list
    // back.
    EXPECT_EQ(demo.Window()->centralWidget(), preview);
    QPushButton* close = preview->Button(ID_PREVIEW_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->statusTip(), "Close print preview mode");
    EXPECT_EQ(close->toolTip(), "Cancel Preview");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(demo.Window()->centralWidget(), &demo.List());
    EXPECT_FALSE(demo.Frame()->IsInPrintPreview());
}

// As the program's entry runs it: start-up, the event loop until File, Exit, the end; the exit
// code is the framework's, 0.
TEST_F(MainWindowTest, FileExitEndsTheProgramWithExitCodeZero) {
    // RunningDemo is not used because AfxRunApplication does the start, the loop and the end
    // itself.
    CVexoraDemoApp app;
    bool exitChosen = false;
    // A zero timer fires once events are being processed, by which time the main window should
    // exist. If it does not, exitChosen stays false and the test fails. Both captured variables
    // outlive the loop.
    QTimer::singleShot(0, [&] {
        docview::CFrameWnd* frame = app.GetMainWnd();
        if (frame == nullptr) return;
        exitChosen = true;
        frame->GetCommandAction(ID_APP_EXIT)->trigger();
    });
    EXPECT_EQ(docview::AfxRunApplication(app), 0);
    EXPECT_TRUE(exitChosen);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
}

TEST_F(MainWindowTest, ExitClosesTheWindowDeletingTheRowsWithoutAsking) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    // QPointer turns null when its object is deleted, so the checks after the exit can tell
    // deletion from mere hiding.
    QPointer<QWidget> window = demo.Window();
    QPointer<kit::ListViewControl> list = &demo.List();
    // Stays -1 if the model never reports a removal. Otherwise it holds the count after the latest
    // report, so rows deleted one by one, 11 to 10 and on to 0, and rows cleared in one reset both
    // end at 0.
    int rowsLeftAtRemoval = -1;
    const auto* model = list->Model();
    QObject::connect(model, &QAbstractItemModel::modelReset, model,
                     [&] { rowsLeftAtRemoval = model->rowCount(); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                     [&] { rowsLeftAtRemoval = model->rowCount(); });
    demo.Action(ID_APP_EXIT)->trigger();
    // The close runs once the command has returned, as a posted close does.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(rowsLeftAtRemoval, 0);  // the view deleted its rows before its window went
    EXPECT_EQ(demo.app->GetMainWnd(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, CommandLineFormsThatNeedMissingServicesStartLikeNoArgument) {
    // Each inner list is a whole command line with one argument, and each gets a program of its
    // own. The expected result is that of a start without arguments: an untitled document and the
    // eleven rows.
    const QStringList forms[] = {{"/dde"}, {"-Embedding"}, {"/Automation"}, {"/unregister"}};
    for (const QStringList& arguments : forms) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        RunningDemo demo(arguments);
        ASSERT_TRUE(demo.started);
        EXPECT_EQ(demo.Window()->windowTitle(), "Untitled - VexoraDemo");
        EXPECT_EQ(demo.List().GetItemCount(), 11);
    }
}

TEST_F(MainWindowTest, PrintFromTheCommandLineEndsWithoutAWindow) {
    const QString path = FileWith("print.me", "x");
    const QString pdf = folder.filePath("print.pdf");
    // Created directly because RunningDemo starts the program in its constructor, and the printer
    // has to be redirected before InitInstance, which does the printing.
    auto app = std::make_unique<CVexoraDemoApp>();
    // The application's printer writes a file here, so that the job's page can be seen.
    app->GetPrinter()->setOutputFormat(QPrinter::PdfFormat);
    app->GetPrinter()->setOutputFileName(pdf);
    app->SetCommandLine({"/p", path});
    // False tells the caller not to enter the message loop: the job is already done when the call
    // returns.
    EXPECT_FALSE(app->InitInstance());
    // A PDF file begins with these characters. If nothing was printed, BytesOf gives "<missing>"
    // and the check fails.
    EXPECT_TRUE(BytesOf(pdf).startsWith("%PDF"));
    app->ExitInstance();
}

}  // namespace
}  // namespace vexora
