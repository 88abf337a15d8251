// The main frame driven through its real widgets: View check marks, the Toolbar and Status Bar
// toggles, the commands that do nothing, menu prompts, toolbar tips and menu images, and the
// About dialog.
#include "single_window_app/main_frame.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "frame_support.h"
#include "kit/commands.h"
#include "kit/single_window/bars.h"
#include "single_window_app/about_dialog.h"
#include "support/accessibility_tree.h"

namespace vexora::wtl_demo {
namespace {

using namespace kit;

namespace sw = kit::single_window;
using test_support::Item;
using test_support::Popup;

class MainFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = std::make_unique<CMainFrame>();
        ASSERT_NE(frame->CreateEx(), nullptr);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        rebar = dynamic_cast<sw::CReBarCtrl*>(frame->toolBar);
        ASSERT_NE(rebar, nullptr);
    }

    // Opens a popup the way the command bar does and returns its items' check states.
    bool CheckedWhenOpened(const QString& popupTitle, int32_t command) {
        QMenu* popup = Popup(*frame, popupTitle);
        popup->popup(frame->mapToGlobal(QPoint(10, 10)));
        const bool checked = Item(popup, command)->isChecked();
        popup->hide();
        return checked;
    }

    void Choose(const QString& popupTitle, int32_t command) {
        Item(Popup(*frame, popupTitle), command)->trigger();
    }

    std::unique_ptr<CMainFrame> frame;
    sw::CReBarCtrl* rebar = nullptr;
};

TEST_F(MainFrameTest, CaptionMenuBandsAndStatusAfterStart) {
    EXPECT_EQ(frame->windowTitle(), "WtlVexoraDemo");
    EXPECT_FALSE(frame->windowIcon().isNull());
    // The command bar shows the menu: the frame has no menu bar of its own on screen.
    EXPECT_EQ(frame->GetMenu(), nullptr);
    for (const QMenuBar* bar : frame->findChildren<QMenuBar*>()) EXPECT_FALSE(bar->isVisible());
    ASSERT_EQ(rebar->GetBandCount(), 2);
    EXPECT_EQ(rebar->GetBandChild(rebar->IdToIndex(60160)), &frame->commandBar);
    EXPECT_NE(dynamic_cast<QToolBar*>(rebar->GetBandChild(rebar->IdToIndex(60161))), nullptr);
    EXPECT_EQ(rebar->GetRowCount(), 2);
    EXPECT_EQ(frame->statusBar->ShownText(), "Ready");
    EXPECT_EQ(frame->client, &frame->list);
    EXPECT_EQ(frame->list.GetItemCount(), 11);
    EXPECT_EQ(frame->list.GetStyle() & kit::LVS_TYPEMASK, kit::LVS_REPORT);
    EXPECT_NE(frame->list.GetStyle() & kit::LVS_SHOWSELALWAYS, 0u);
    EXPECT_NE(frame->list.GetExStyle() & kit::WS_EX_CLIENTEDGE, 0u);
}

TEST_F(MainFrameTest, ViewItemsAreCheckedAfterStart) {
    EXPECT_TRUE(CheckedWhenOpened("&View", ID_VIEW_TOOLBAR));
    EXPECT_TRUE(CheckedWhenOpened("&View", ID_VIEW_STATUS_BAR));
}

// A screen reader reads the View items without opening the popup: they are checked after start
// and follow the commands.
TEST_F(MainFrameTest, ViewItemsTellTheirCheckStateWhileTheirPopupIsClosed) {
    QMenu* view = Popup(*frame, "&View");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->isVisible());
    const auto readChecked = [view](int32_t command) {
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(view);
        const int index = static_cast<int>(view->actions().indexOf(Item(view, command)));
        const QAccessible::State state = items->child(index)->state();
        return std::pair<bool, bool>(state.checkable, state.checked);
    };
    EXPECT_EQ(readChecked(ID_VIEW_TOOLBAR), std::make_pair(true, true));
    EXPECT_EQ(readChecked(ID_VIEW_STATUS_BAR), std::make_pair(true, true));
    Choose("&View", ID_VIEW_STATUS_BAR);
    EXPECT_EQ(readChecked(ID_VIEW_STATUS_BAR), std::make_pair(true, false));
    EXPECT_EQ(readChecked(ID_VIEW_TOOLBAR), std::make_pair(true, true));
}

TEST_F(MainFrameTest, ToolbarHidesOnlyItsBandAndComesBack) {
    const int listHeight = frame->list.height();
    const int rebarHeight = rebar->height();
    const int band = rebar->IdToIndex(60161);

    Choose("&View", ID_VIEW_TOOLBAR);
    EXPECT_FALSE(rebar->IsBandVisible(band));
    EXPECT_TRUE(rebar->IsBandVisible(rebar->IdToIndex(60160)));
    EXPECT_EQ(rebar->GetRowCount(), 1);
    EXPECT_LT(rebar->height(), rebarHeight);
    EXPECT_GT(frame->list.height(), listHeight);
    EXPECT_FALSE(CheckedWhenOpened("&View", ID_VIEW_TOOLBAR));
    EXPECT_TRUE(CheckedWhenOpened("&View", ID_VIEW_STATUS_BAR));

    Choose("&View", ID_VIEW_TOOLBAR);
    EXPECT_TRUE(rebar->IsBandVisible(band));
    EXPECT_EQ(rebar->GetRowCount(), 2);
    EXPECT_EQ(rebar->height(), rebarHeight);
    EXPECT_EQ(frame->list.height(), listHeight);
    EXPECT_TRUE(CheckedWhenOpened("&View", ID_VIEW_TOOLBAR));
}

TEST_F(MainFrameTest, StatusBarHidesAndShowsWithoutTakingTheActivation) {
    const int listHeight = frame->list.height();
    QWidget* active = QApplication::activeWindow();

    Choose("&View", ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->statusBar->isHidden());
    EXPECT_EQ(frame->list.geometry().bottom(), frame->rect().bottom());
    EXPECT_GT(frame->list.height(), listHeight);
    EXPECT_FALSE(CheckedWhenOpened("&View", ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(CheckedWhenOpened("&View", ID_VIEW_TOOLBAR));

    Choose("&View", ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(frame->statusBar->isHidden());
    EXPECT_EQ(frame->list.height(), listHeight);
    EXPECT_EQ(QApplication::activeWindow(), active);
    EXPECT_TRUE(CheckedWhenOpened("&View", ID_VIEW_STATUS_BAR));
}

// The commands with no effect leave the rows, the bars and the enabled state as they were.
TEST_F(MainFrameTest, DocumentCommandsStayEnabledAndDoNothing) {
    struct Case {
        const char* popup;
        int32_t command;
    };
    const Case cases[] = {
        {"&File", ID_FILE_NEW},         {"&File", ID_FILE_OPEN},  {"&File", ID_FILE_SAVE},
        {"&File", ID_FILE_SAVE_AS},     {"&File", ID_FILE_PRINT}, {"&File", ID_FILE_PRINT_PREVIEW},
        {"&File", ID_FILE_PRINT_SETUP}, {"&Edit", ID_EDIT_UNDO},  {"&Edit", ID_EDIT_CUT},
        {"&Edit", ID_EDIT_COPY},        {"&Edit", ID_EDIT_PASTE},
    };
    const auto before = test_support::ColumnTexts(frame->list, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QAction* item = Item(Popup(*frame, c.popup), c.command);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(test_support::ColumnTexts(frame->list, 1), before);
        EXPECT_EQ(rebar->GetRowCount(), 2);
        EXPECT_FALSE(frame->statusBar->isHidden());
        EXPECT_TRUE(frame->isVisible());
    }
}

TEST_F(MainFrameTest, PointingAtAnItemShowsItsPromptUntilTheMenuCloses) {
    struct Case {
        const char* popup;
        int32_t command;
        const char* prompt;
    };
    const Case cases[] = {
        {"&File", ID_FILE_NEW, "Create a new document"},
        {"&File", ID_APP_EXIT, "Quit the application; prompts to save documents"},
        {"&View", ID_VIEW_TOOLBAR, "Show or hide the toolbar"},
        {"&Help", ID_APP_ABOUT, "Display program information, version number and copyright"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        QMenu* popup = Popup(*frame, c.popup);
        popup->popup(frame->mapToGlobal(QPoint(10, 10)));
        // Open, with nothing highlighted: an empty prompt.
        EXPECT_EQ(frame->statusBar->ShownText(), "");
        EXPECT_TRUE(frame->statusBar->IsSimple());
        QAction* item = Item(popup, c.command);
        QTest::mouseMove(popup, popup->actionGeometry(item).center());
        EXPECT_EQ(frame->statusBar->ShownText(), c.prompt);
        EXPECT_TRUE(frame->statusBar->IsSimple());
        popup->hide();
        EXPECT_EQ(frame->statusBar->ShownText(), "Ready");
        EXPECT_FALSE(frame->statusBar->IsSimple());
    }
}

// Pointing at a toolbar button shows its prompt; leaving it brings "Ready" back, also after the
// button's command ran a modal dialog.
TEST_F(MainFrameTest, AButtonsPromptGoesWhenThePointerLeavesIt) {
    auto* toolBar = static_cast<QToolBar*>(rebar->GetBandChild(rebar->IdToIndex(60161)));
    struct Case {
        int32_t command;
        const char* prompt;
        bool click;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "Create a new document", false},
        {ID_FILE_NEW, "Create a new document", true},
        {ID_APP_ABOUT, "Display program information, version number and copyright", true},
    };
    QWidget* away = frame->list.ReportView()->viewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prompt) + (c.click ? ", clicked" : ""));
        QWidget* button = toolBar->widgetForAction(frame->GetCommandActions()->Action(c.command));
        ASSERT_NE(button, nullptr);
        QTest::mouseMove(away);
        QTest::mouseMove(button);
        EXPECT_EQ(frame->statusBar->ShownText(), c.prompt);
        if (c.click) {
            // The About box closes with Esc as soon as it runs.
            QTimer::singleShot(0, [] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }
            });
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
        QTest::mouseMove(away);
        EXPECT_EQ(frame->statusBar->ShownText(), "Ready");
        EXPECT_FALSE(frame->statusBar->IsSimple());
    }
}

// The pointer moved onto `target` while `open` has the mouse grabbed, as the window system
// delivers it: to the open menu, at the target's place.
void PointWhileMenuOpen(QMenu* open, QWidget* target) {
    const QPoint global = target->mapToGlobal(target->rect().center());
    QMouseEvent move(QEvent::MouseMove, open->mapFromGlobal(global), global, Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(open, &move);
}

// With a menu of the command bar open, the bar acts as a menu bar: pointing at another item or
// pressing Right and Left opens that item's menu instead, and when the menus close no item stays
// drawn raised or pressed.
TEST_F(MainFrameTest, TheCommandBarBehavesAsAMenuBar) {
    std::vector<QToolButton*> items;
    for (QAction* action : frame->commandBar.actions()) {
        if (auto* button = qobject_cast<QToolButton*>(frame->commandBar.widgetForAction(action))) {
            items.push_back(button);
        }
    }
    ASSERT_EQ(items.size(), 4u);  // File, Edit, View, Help
    const auto menuOf = [&](size_t i) { return items[i]->menu(); };

    // Each step runs once the menu it names is the open one.
    struct Step {
        size_t openMenu;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {0, [&] { PointWhileMenuOpen(menuOf(0), items[1]); }},    // File, point at Edit
        {1, [&] { QTest::keyClick(menuOf(1), Qt::Key_Right); }},  // Edit, Right
        {2, [&] { QTest::keyClick(menuOf(2), Qt::Key_Right); }},  // View, Right
        {3, [&] { QTest::keyClick(menuOf(3), Qt::Key_Right); }},  // Help wraps to File
        {0, [&] { QTest::keyClick(menuOf(0), Qt::Key_Left); }},   // File, Left to Help
        {3,
         [&] {
             // Help closes with the pointer away from the bar.
             QWidget* away = frame->list.ReportView()->viewport();
             QCursor::setPos(away->mapToGlobal(away->rect().center()));
             QTest::keyClick(menuOf(3), Qt::Key_Escape);
         }},
    };
    std::vector<size_t> opened;
    size_t next = 0;
    int ticks = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        // A step that does not come about must not leave a menu open for ever.
        if (++ticks > 2000) {
            if (popup != nullptr) popup->hide();
            next = steps.size();
            return;
        }
        if (next >= steps.size() || popup == nullptr || popup != menuOf(steps[next].openMenu)) {
            return;
        }
        opened.push_back(steps[next].openMenu);
        steps[next++].act();
    });
    poll.start();
    QTest::mouseMove(items[0]);
    QTest::mouseClick(items[0], Qt::LeftButton);
    for (int pass = 0; pass < 200 && (next < steps.size() || QApplication::activePopupWidget());
         ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    poll.stop();
    EXPECT_EQ(opened, (std::vector<size_t>{0, 1, 2, 3, 0, 3}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QCoreApplication::processEvents();
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(items[i]->isDown());
        EXPECT_FALSE(items[i]->underMouse());
    }
}

// The command bar's item buttons, left to right.
std::vector<QToolButton*> CommandBarItems(const CMainFrame& frame) {
    std::vector<QToolButton*> items;
    for (QAction* action : frame.commandBar.actions()) {
        if (auto* button = qobject_cast<QToolButton*>(frame.commandBar.widgetForAction(action))) {
            items.push_back(button);
        }
    }
    return items;
}

// The pointer moved onto `widget` (its middle, or `at`), as the window system moves it: the
// windows under the pointer, or the open menu, get the move and the crossings.
void MovePointer(QWidget* widget, QPoint at = {}) {
    QCursor::setPos(widget->mapToGlobal(at.isNull() ? widget->rect().center() : at));
    QCoreApplication::processEvents();
}

// The left button pressed or released over `widget` (its middle, or `at`), as the window system
// delivers it: to the window it is in, which hands it to an open menu.
void Button(QEvent::Type type, QWidget* widget, QPoint at = {}) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint local =
        window->mapFromGlobal(widget->mapToGlobal(at.isNull() ? widget->rect().center() : at));
    if (type == QEvent::MouseButtonPress) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, local);
    } else {
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, local);
    }
}

void ClickOn(QWidget* widget, QPoint at = {}) {
    Button(QEvent::MouseButtonPress, widget, at);
    Button(QEvent::MouseButtonRelease, widget, at);
}

QImage LookOf(QToolButton* button) {
    return button->grab().toImage();
}

// A menu of the command bar opened with the mouse, perhaps left for the next one, and closed in
// each way a user closes it: once the pointer has moved off the bar, every item is drawn as it
// was before, neither pressed nor raised.
TEST_F(MainFrameTest, NoCommandBarItemStaysRaisedAfterItsMenuCloses) {
    const std::vector<QToolButton*> items = CommandBarItems(*frame);
    ASSERT_EQ(items.size(), 4u);  // File, Edit, View, Help
    QWidget* away = frame->list.ReportView()->viewport();
    MovePointer(away);
    std::vector<QImage> idle;
    for (QToolButton* item : items) idle.push_back(LookOf(item));
    // The images tell the looks apart: an item under the pointer is drawn raised.
    MovePointer(items[0]);
    ASSERT_NE(LookOf(items[0]), idle[0]);
    MovePointer(away);
    ASSERT_EQ(LookOf(items[0]), idle[0]);

    enum class Switch { None, ByPointer, ByKey };  // from File to Edit
    enum class Close { Escape, ClickElsewhere, ChooseItem, ClickItsItem };
    struct Case {
        const char* name;
        Switch move;
        Close close;
    };
    const Case cases[] = {
        {"File, Esc", Switch::None, Close::Escape},
        {"File, a click on the list", Switch::None, Close::ClickElsewhere},
        {"File, New chosen", Switch::None, Close::ChooseItem},
        {"File, a click on File", Switch::None, Close::ClickItsItem},
        {"File, pointed at Edit, Esc", Switch::ByPointer, Close::Escape},
        {"File, pointed at Edit, a click on the list", Switch::ByPointer, Close::ClickElsewhere},
        {"File, pointed at Edit, Undo chosen", Switch::ByPointer, Close::ChooseItem},
        {"File, pointed at Edit, a click on Edit", Switch::ByPointer, Close::ClickItsItem},
        {"File, Right, Esc", Switch::ByKey, Close::Escape},
        {"File, Right, a click on the list", Switch::ByKey, Close::ClickElsewhere},
        {"File, Right, Undo chosen", Switch::ByKey, Close::ChooseItem},
        {"File, Right, a click on Edit", Switch::ByKey, Close::ClickItsItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QToolButton* last = c.move == Switch::None ? items[0] : items[1];
        enum class Step { Release, Switch, Close, Done } step = Step::Release;
        int ticks = 0;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A step that does not come about must not leave a menu open for ever.
            if (++ticks > 2000) {
                if (open != nullptr) open->hide();
                poll.stop();
                return;
            }
            if (open == nullptr) return;
            if (step == Step::Release && open == items[0]->menu()) {
                // The click's release comes while File's menu is open.
                Button(QEvent::MouseButtonRelease, items[0]);
                step = Step::Switch;
            }
            if (step == Step::Switch && open == items[0]->menu()) {
                if (c.move == Switch::ByPointer) MovePointer(items[1]);
                if (c.move == Switch::ByKey) QTest::keyClick(open, Qt::Key_Right);
                step = Step::Close;
                return;
            }
            if (step != Step::Close || open != last->menu()) return;
            step = Step::Done;
            switch (c.close) {
                case Close::Escape:
                    QTest::keyClick(open, Qt::Key_Escape);
                    break;
                case Close::ClickElsewhere:
                    MovePointer(away);
                    ClickOn(away);
                    break;
                case Close::ChooseItem: {
                    // New and Undo do nothing.
                    const QPoint item = open->actionGeometry(open->actions().value(0)).center();
                    MovePointer(open, item);
                    ClickOn(open, item);
                    break;
                }
                case Close::ClickItsItem:
                    ClickOn(last);
                    break;
            }
        });
        poll.start();
        MovePointer(items[0]);
        Button(QEvent::MouseButtonPress, items[0]);  // returns once the menus have closed
        for (int pass = 0; pass < 200 && QApplication::activePopupWidget() != nullptr; ++pass) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        poll.stop();
        EXPECT_EQ(step, Step::Done);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        MovePointer(away);
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i]->text().toStdString());
            QStyleOptionToolButton option;
            option.initFrom(items[i]);
            EXPECT_FALSE(option.state.testFlag(QStyle::State_MouseOver));
            EXPECT_FALSE(items[i]->isDown());
            EXPECT_TRUE(LookOf(items[i]) == idle[i]);
        }
    }
}

// Alt pressed and released alone, or F10, puts the keyboard on the command bar; the arrows move
// it, Esc gives it back to the list. Each row is one key, then where the keyboard is.
TEST_F(MainFrameTest, AltAloneAndF10PutTheKeyboardOnTheCommandBar) {
    QWidget* list = frame->list.ReportView();
    list->setFocus();
    const std::vector<QToolButton*> items = CommandBarItems(*frame);
    ASSERT_EQ(items.size(), 4u);
    struct Step {
        const char* what;
        std::function<void()> press;
        int hot;  // -1: not in menu mode
    };
    const auto onFocus = [](std::function<void(QWidget*)> keys) {
        return [keys] { keys(QApplication::focusWidget()); };
    };
    const Step steps[] = {
        {"Alt alone", onFocus([](QWidget* w) {
             QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(w, Qt::Key_Alt);
         }),
         0},
        {"Right", onFocus([](QWidget* w) { QTest::keyClick(w, Qt::Key_Right); }), 1},
        {"Left twice wraps", onFocus([](QWidget* w) {
             QTest::keyClick(w, Qt::Key_Left);
             QTest::keyClick(w, Qt::Key_Left);
         }),
         3},
        {"Esc", onFocus([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }), -1},
        {"F10", onFocus([](QWidget* w) { QTest::keyClick(w, Qt::Key_F10); }), 0},
        {"F10 again", onFocus([](QWidget* w) { QTest::keyClick(w, Qt::Key_F10); }), -1},
        {"Alt with another key", onFocus([](QWidget* w) {
             QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyClick(w, Qt::Key_Shift, Qt::AltModifier);
             QTest::keyRelease(w, Qt::Key_Alt);
         }),
         -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.press();
        EXPECT_EQ(frame->commandBar.GetHotItem(), step.hot);
        if (step.hot >= 0) {
            EXPECT_EQ(QApplication::focusWidget(), items[static_cast<size_t>(step.hot)]);
            EXPECT_TRUE(items[static_cast<size_t>(step.hot)]->property("hot").toBool());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), list);
        }
    }
}

// In menu mode, Down and a mnemonic letter open the item's menu on its first item.
TEST_F(MainFrameTest, MenuModeOpensMenusFromTheKeyboard) {
    QWidget* list = frame->list.ReportView();
    const std::vector<QToolButton*> items = CommandBarItems(*frame);
    struct Case {
        const char* what;
        Qt::Key key;
        size_t menu;
        int32_t firstItem;
    };
    const Case cases[] = {
        {"Down on File", Qt::Key_Down, 0, ID_FILE_NEW},
        {"V for View", Qt::Key_V, 2, ID_VIEW_TOOLBAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F10);
        ASSERT_TRUE(frame->commandBar.IsInMenuMode());
        QMenu* opened = nullptr;
        QAction* active = nullptr;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (opened == nullptr) return;
                active = opened->activeAction();
                opened->hide();
            });
        });
        QTest::keyClick(items[0], c.key);
        for (int pass = 0; pass < 20 && opened == nullptr; ++pass) {
            QCoreApplication::processEvents();
        }
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened, items[c.menu]->menu());
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(CommandActions::CommandOf(active), c.firstItem);
        QCoreApplication::processEvents();
        // The menu closed without a command: still in menu mode, on that menu's item.
        EXPECT_EQ(frame->commandBar.GetHotItem(), static_cast<int>(c.menu));
        QTest::keyClick(items[c.menu], Qt::Key_Escape);
        EXPECT_FALSE(frame->commandBar.IsInMenuMode());
    }
}

// In a window too narrow for the toolbar, the buttons that do not fit are behind a chevron.
TEST_F(MainFrameTest, ANarrowWindowShowsAChevronForTheButtonsThatDoNotFit) {
    auto* toolBar = dynamic_cast<QToolBar*>(rebar->GetBandChild(rebar->IdToIndex(60161)));
    ASSERT_NE(toolBar, nullptr);
    auto* chevron = toolBar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(chevron, nullptr);
    for (const bool narrow : {true, false}) {
        SCOPED_TRACE(narrow ? "narrow" : "wide");
        const int needed = toolBar->sizeHint().width();
        frame->resize(narrow ? needed / 2 : needed + 100, frame->height());
        QCoreApplication::processEvents();
        EXPECT_LE(toolBar->geometry().right(), rebar->width() - 1);
        EXPECT_EQ(chevron->isVisible(), narrow);
        QWidget* about = toolBar->widgetForAction(frame->GetCommandActions()->Action(ID_APP_ABOUT));
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->isVisible(), !narrow);
    }
}

TEST_F(MainFrameTest, ToolbarButtonsCarryTipsAndMenuItemsTheirImages) {
    auto* toolBar = static_cast<QToolBar*>(rebar->GetBandChild(rebar->IdToIndex(60161)));
    const QList<QAction*> entries = toolBar->actions();
    ASSERT_EQ(entries.size(), 10);
    const char* tips[] = {"New", "Open", "Save", "", "Cut", "Copy", "Paste", "", "Print", "About"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->isSeparator(), tips[i][0] == '\0');
        if (!entries[i]->isSeparator()) {
            EXPECT_EQ(entries[i]->toolTip(), tips[i]);
        }
    }
    struct Case {
        const char* popup;
        int32_t command;
        bool hasImage;
    };
    const Case cases[] = {
        {"&File", ID_FILE_NEW, true},   {"&File", ID_FILE_PRINT, true},
        {"&File", ID_APP_EXIT, false},  {"&Edit", ID_EDIT_PASTE, true},
        {"&Edit", ID_EDIT_UNDO, false}, {"&View", ID_VIEW_TOOLBAR, false},
        {"&Help", ID_APP_ABOUT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QAction* item = Item(Popup(*frame, c.popup), c.command);
        EXPECT_EQ(!item->icon().isNull() && item->isIconVisibleInMenu(), c.hasImage);
    }
}

// Opens About with `choose`, and once the dialog runs, records where it stands and closes it
// with `close`.
struct AboutRun {
    bool opened = false;
    QPoint dialogCentre;
    QPoint parentCentre;
    QString caption;
    QString text;
};

AboutRun RunAbout(CMainFrame& frame, const std::function<void(QWidget*)>& close) {
    AboutRun run;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        run.opened = true;
        run.dialogCentre = dialog->geometry().center();
        run.parentCentre = frame.geometry().center();
        run.caption = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) run.text = label->text();
        }
        close(dialog);
    });
    Item(test_support::Popup(frame, "&Help"), ID_APP_ABOUT)->trigger();
    return run;
}

TEST_F(MainFrameTest, AScreenReaderFindsAFrameAndControlsWithCleanNames) {
    frame->list.ReportView()->setFocus();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(frame.get())->role(), QAccessible::Window);
    const std::vector<vexora::test::AccessibleNode> nodes =
        vexora::test::AccessibleTree(frame.get());
    EXPECT_EQ(vexora::test::AccessibilityFaults(nodes), std::vector<std::string>{});
    // Menu items say their key apart from their name; the toolbar's buttons are named too.
    QAccessibleInterface* file = QAccessible::queryAccessibleInterface(Popup(*frame, "&File"));
    ASSERT_NE(file, nullptr);
    ASSERT_GT(file->childCount(), 0);
    EXPECT_EQ(file->child(0)->text(QAccessible::Name), "New");
    EXPECT_EQ(file->child(0)->text(QAccessible::Accelerator), "Ctrl+N");
    bool sawNewButton = false;
    for (const vexora::test::AccessibleNode& node : nodes) {
        if (node.role == QAccessible::PushButton && node.name == "New") sawNewButton = true;
    }
    EXPECT_TRUE(sawNewButton);
}

TEST_F(MainFrameTest, AboutOpensCentredAndClosesEveryWay) {
    struct Case {
        const char* way;
        std::function<void(QWidget*)> close;
    };
    const Case cases[] = {
        {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"Enter", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"OK", [](QWidget* d) { QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton); }},
        {"close box", [](QWidget* d) { d->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QApplication::setActiveWindow(frame.get());
        const AboutRun run = RunAbout(*frame, c.close);
        ASSERT_TRUE(run.opened);
        EXPECT_EQ(run.caption, "About");
        EXPECT_EQ(run.text, "WtlVexoraDemo Application v1.0\n\nCopyright (C) 2007");
        EXPECT_LE((run.dialogCentre - run.parentCentre).manhattanLength(), 2);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace vexora::wtl_demo

namespace vexora::wtl_demo {
namespace {

// Clicks on the list's header sort it, descending first, and mark the column; the direction
// flips on every click whichever column it is.
TEST_F(MainFrameTest, HeaderClicksSortTheList) {
    struct Case {
        int column;
        std::vector<std::string> expected;  // the column top to bottom after the click
    };
    std::vector<std::string> portsDown, portsUp, datesUp;
    for (int k = 11; k >= 1; --k) portsDown.push_back("COM" + std::to_string(k));
    portsUp.assign(portsDown.rbegin(), portsDown.rend());
    // Hyphens read as minus signs: 2007-4-11 is the lowest, 2007-4-1 the highest.
    for (int k = 11; k >= 1; --k) datesUp.push_back("2007-4-" + std::to_string(k));
    const Case cases[] = {{1, portsDown}, {1, portsUp}, {0, {}}, {2, datesUp}};
    QHeaderView* header = frame->list.ReportView()->header();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QPoint where(
            header->sectionViewportPosition(c.column) + header->sectionSize(c.column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, where);
        EXPECT_EQ(frame->list.sortColumn, c.column);
        EXPECT_EQ(frame->list.GetSelectedColumn(), c.column);
        if (!c.expected.empty()) {
            EXPECT_EQ(test_support::ColumnTexts(frame->list, c.column), c.expected);
        }
    }
}

// Without the mouse: Tab to the header, Right to COM port, Space sorts it descending and Enter
// ascending; a screen reader's press on Date1 sorts that column.
TEST_F(MainFrameTest, TheKeyboardAndAScreenReaderSortTheList) {
    std::vector<std::string> portsDown, portsUp;
    for (int k = 11; k >= 1; --k) portsDown.push_back("COM" + std::to_string(k));
    portsUp.assign(portsDown.rbegin(), portsDown.rend());
    QTreeView* rows = frame->list.ReportView();
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Tab);
    QWidget* header = rows->header();
    ASSERT_EQ(QApplication::focusWidget(), header);
    QTest::keyClick(header, Qt::Key_Right);
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_EQ(frame->list.sortColumn, 1);
    EXPECT_EQ(test_support::ColumnTexts(frame->list, 1), portsDown);
    QTest::keyClick(header, Qt::Key_Return);
    EXPECT_EQ(test_support::ColumnTexts(frame->list, 1), portsUp);

    QAccessibleInterface* titles = QAccessible::queryAccessibleInterface(header);
    ASSERT_NE(titles, nullptr);
    ASSERT_EQ(titles->childCount(), 4);
    QAccessibleInterface* date1 = titles->child(2);
    EXPECT_EQ(date1->text(QAccessible::Name), "Date1");
    date1->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(frame->list.sortColumn, 2);
    EXPECT_EQ(frame->list.GetSelectedColumn(), 2);
}

}  // namespace
}  // namespace vexora::wtl_demo
