// The shared resources as this kit loads them: actions without Qt shortcuts but with their key
// text, the accelerator table with every entry of table 128, the hidden menu bar and its popups,
// the toolbar, the images a command bar shows in menus, and strings cut to a buffer.
#include "kit/single_window/resources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <memory>

#include "kit/commands.h"
#include "kit/single_window/bars.h"
#include "kit/support/test_resources.h"

namespace vexora::kit::single_window {
namespace {

// Compares what the kit's loaders return for one small resource module with values written out by
// hand. gtest makes a new fixture object for each test, so SetUp gives every fixture test its own
// window and command actions; menus and toolbars are made from those actions, and the checks read
// the same actions back. Number 128 exists in the module and 129 does not, so a loader given 129
// has to report failure in its own way: a null pointer, false or a null table.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = std::make_unique<QWidget>();
        commands = CreateCommandActions(test_support::ScribeFrameResources(),
                                        test_support::kScribeResourceId, owner.get());
    }
    std::unique_ptr<QWidget> owner;
    CommandActions* commands = nullptr;
};

// An action's name is its menu text alone; its key is shown beside it (and read out apart from
// it), but only the frame's accelerators act on keys.
TEST_F(ResourcesTest, ActionsShowTheirKeysButLeaveThemToTheAccelerators) {
    struct Case {
        int32_t command;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "&New", "Ctrl+N"},     {ID_FILE_SAVE_AS, "Save &As...", ""},
        {ID_EDIT_PASTE, "&Paste", "Ctrl+V"}, {ID_VIEW_TOOLBAR, "&Toolbar", ""},
        {ID_APP_EXIT, "E&xit", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QAction* action = commands->Action(c.command);
        ASSERT_NE(action, nullptr);
        // The menu resource holds text and key in one string parted by a tab: "&New\tCtrl+N" gives
        // the text "&New" and the key Ctrl+N, while "Save &As..." has no tab and gets an empty
        // key.
        EXPECT_EQ(action->text(), c.text);
        EXPECT_EQ(action->shortcut().toString(), c.key);
        EXPECT_FALSE(action->isIconVisibleInMenu());
    }
    // Covers the whole command set and not just the rows above. WidgetShortcut limits a key to a
    // focused widget that holds the action.
    for (int32_t command : commands->Commands()) {
        SCOPED_TRACE(command);
        EXPECT_EQ(commands->Action(command)->shortcutContext(), Qt::WidgetShortcut);
    }

    // On a shown toolbar in a window that has the focus, the key does not trigger the action.
    QToolBar* bar =
        CreateToolBar(owner.get(), *commands, test_support::kScribeResourceId, false, 0);
    // The focus goes to a widget beside the toolbar that holds no actions. A plain QWidget takes
    // no focus by default, hence the policy, and the window must be shown and active before
    // setFocus takes effect.
    auto* field = new QWidget(owner.get());
    field->setFocusPolicy(Qt::StrongFocus);
    owner->show();
    QApplication::setActiveWindow(owner.get());
    field->setFocus();
    ASSERT_NE(bar, nullptr);
    QSignalSpy triggered(commands->Action(ID_FILE_NEW), &QAction::triggered);
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 0);
}

TEST_F(ResourcesTest, AcceleratorTableHoldsEveryEntryOfTable128) {
    const CAcceleratorTable table =
        CAcceleratorTable::Load(test_support::ScribeFrameResources(), 128);
    EXPECT_EQ(table.Entries().size(),
              test_support::ScribeFrameResources().FindAccelerators(128)->entries.size());
    struct Case {
        QKeyCombination keys;
        int32_t command;
    };
    const Case cases[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_O), ID_FILE_OPEN},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert), ID_EDIT_PASTE},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeyCombination(Qt::NoModifier, Qt::Key_F6), ID_NEXT_PANE},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F6), 0},
        {QKeyCombination(Qt::NoModifier, Qt::Key_O), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.keys).toString().toStdString());
        // Modifiers have to match exactly: F6 alone finds ID_NEXT_PANE, but Ctrl+F6 and a plain O
        // find nothing, which Find reports as 0.
        EXPECT_EQ(table.Find(c.keys), c.command);
    }
    EXPECT_TRUE(CAcceleratorTable::Load(test_support::ScribeFrameResources(), 129).IsNull());
}

TEST_F(ResourcesTest, MenuIsHiddenUntilAFrameShowsIt) {
    QMenuBar* menu = LoadMenu(*commands, 128, owner.get());
    ASSERT_NE(menu, nullptr);
    owner->show();
    // Showing a window also shows its children unless they were hidden explicitly, so LoadMenu has
    // to hide the bar itself.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(PopupMenus(menu).size(), 4u);
    EXPECT_EQ(LoadMenu(*commands, 129, owner.get()), nullptr);
    EXPECT_TRUE(PopupMenus(nullptr).empty());
}

TEST_F(ResourcesTest, CommandBarShowsImagesOfCommandsWithButtons) {
    QMenuBar* menu = LoadMenu(*commands, 128, owner.get());
    CCommandBarCtrl bar(owner.get());
    EXPECT_FALSE(bar.LoadImages(128));  // no menu yet
    ASSERT_TRUE(bar.AttachMenu(menu));
    EXPECT_FALSE(bar.LoadImages(129));
    ASSERT_TRUE(bar.LoadImages(128));
    struct Case {
        int32_t command;
        bool image;
    };
    const Case cases[] = {{ID_FILE_NEW, true},   {ID_FILE_PRINT, true}, {ID_APP_ABOUT, true},
                          {ID_EDIT_UNDO, false}, {ID_APP_EXIT, false},  {ID_FILE_SAVE_AS, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QAction* action = commands->Action(c.command);
        // Both halves matter: the actions start with menu icons switched off, and a null icon
        // would show no picture even when switched on.
        EXPECT_EQ(action->isIconVisibleInMenu() && !action->icon().isNull(), c.image);
    }
}

TEST_F(ResourcesTest, ToolbarHasTheLayoutWithTipsAndAnOptionalSeparatorInFront) {
    struct Case {
        bool initialSeparator;
        int entries;
    };
    // Ten entries are the eight buttons and two separators of the resource; the separator in front
    // makes eleven and moves New from index 0 to 1.
    const Case cases[] = {{false, 10}, {true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialSeparator);
        QToolBar* bar = CreateToolBar(owner.get(), *commands, 128, c.initialSeparator, 59392);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->actions().size(), c.entries);
        EXPECT_EQ(bar->actions().front()->isSeparator(), c.initialSeparator);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_EQ(bar->property("vexoraControlId").toInt(), 59392);
        EXPECT_EQ(bar->actions()[c.initialSeparator ? 1 : 0], commands->Action(ID_FILE_NEW));
        // The tip is the part after the line break in the string "Create a new document\nNew".
        EXPECT_EQ(commands->Action(ID_FILE_NEW)->toolTip(), "New");
    }
    EXPECT_EQ(CreateToolBar(owner.get(), *commands, 129, false, 0), nullptr);
}

TEST(LoadStringTest, CutsToTheBuffer) {
    struct Case {
        int32_t number;
        int bufferSize;
        const char* text;
    };
    // The size counts the terminating null, so 4 leaves room for the three characters of "Scr",
    // and 1 and 0 leave room for none. Scribe has no string "Ready", so that one has to come from
    // the kit.
    const Case cases[] = {
        {128, 256, "Scribe Frame"}, {128, 4, "Scr"}, {128, 1, ""}, {128, 0, ""},
        {57345, 256, "Ready"},      {4711, 256, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.bufferSize));
        EXPECT_EQ(LoadString(test_support::ScribeFrameResources(), c.number, c.bufferSize), c.text);
    }
}

}  // namespace
}  // namespace vexora::kit::single_window
