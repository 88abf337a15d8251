// A resource module turned into widgets by the kit, over the made-up Scribe module: one action
// per command with its texts, shortcuts, tip and image; the menu bar and toolbar of the module's
// number and none for a number it lacks; its icon and button pictures; a dialog whose icon comes
// from the module it is laid out with.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "kit/commands.h"
#include "kit/resources/artwork_pixmaps.h"
#include "kit/resources/command_actions.h"
#include "kit/resources/dialog_layout.h"
#include "kit/resources/menu_bar_builder.h"
#include "kit/resources/toolbar_builder.h"
#include "kit/support/test_resources.h"

namespace vexora::kit {
namespace {

using test_support::kScribeAboutDialogId;
using test_support::kScribeResourceId;
using test_support::ScribeDocResources;

TEST(ModuleWidgetsTest, ActionsTakeTheirTextsFromTheModule) {
    QWidget owner;
    const CommandActions actions(ScribeDocResources(), kScribeResourceId, &owner);
    struct Case {
        int32_t command;
        const char* text;
        const char* statusTip;
        const char* toolTip;
        const char* shortcut;
        bool icon;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "&New", "Create a new document", "New", "Ctrl+N", true},
        {ID_EDIT_UNDO, "&Undo", "Undo the last action", "Undo", "Ctrl+Z", false},
        {ID_APP_ABOUT, "&About Scribe...",
         "Display program information, version number and "
         "copyright",
         "About", "", true},
        {ID_NEXT_PANE, "Next Pane", "Switch to the next window pane", "Next Pane", "F6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QAction* action = actions.Action(c.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), c.text);
        EXPECT_EQ(action->statusTip(), c.statusTip);
        EXPECT_EQ(action->toolTip(), c.toolTip);
        EXPECT_EQ(action->shortcut().toString(), c.shortcut);
        EXPECT_EQ(!action->icon().isNull(), c.icon);
    }
    // Undo's second key follows the one its menu item names.
    EXPECT_EQ(actions.Action(ID_EDIT_UNDO)->shortcuts().size(), 2);
    EXPECT_FALSE(actions.Action(ID_FILE_MRU_FILE1)->isEnabled());  // greyed in the resource
    EXPECT_EQ(actions.Action(ID_FILE_PRINT_SETUP), nullptr);       // not in Scribe's resources
}

TEST(ModuleWidgetsTest, MenuBarAndToolbarOfTheModulesNumberOnly) {
    QWidget window;
    const CommandActions actions(ScribeDocResources(), kScribeResourceId, &window);
    const QMenuBar* bar = BuildMenuBar(actions, &window);
    QStringList popups;
    for (const QAction* popup : bar->actions()) popups << popup->text();
    EXPECT_EQ(popups, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(bar->actions().back()->menu()->actions().front(), actions.Action(ID_APP_ABOUT));

    const QToolBar* toolbar = BuildToolBar(actions, &window);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->actions().size(), 10);
    EXPECT_EQ(toolbar->actions().front(), actions.Action(ID_FILE_NEW));
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 15));
    // The button that opens what does not fit has a name for screen readers.
    const auto* extension = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->accessibleName(), "More buttons");

    const CommandActions none(ScribeDocResources(), 129, &window);
    EXPECT_TRUE(none.Commands().empty());
    EXPECT_TRUE(BuildMenuBar(none, &window)->actions().isEmpty());
    EXPECT_EQ(BuildToolBar(none, &window), nullptr);
}

TEST(ModuleWidgetsTest, PicturesComeFromTheModule) {
    const QIcon icon = ResourceIcon(ScribeDocResources(), kScribeResourceId);
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    EXPECT_TRUE(ResourceIcon(ScribeDocResources(), 129).isNull());
    EXPECT_TRUE(ResourceIcon(ResourceModule::Empty(), kScribeResourceId).isNull());

    const ToolbarResource& toolbar = *ScribeDocResources().FindToolbar(kScribeResourceId);
    const QImage strip = XpmPixmap(toolbar.strip).toImage();
    for (int32_t index : {0, 7}) {
        SCOPED_TRACE(index);
        const QPixmap button = ToolbarButtonPixmap(toolbar, index);
        EXPECT_EQ(button.size(), QSize(16, 15));
        EXPECT_EQ(button.toImage(), strip.copy(index * 16, 0, 16, 15));
    }
    // Each image differs from the next: the strip is cut at the right places.
    EXPECT_NE(ToolbarButtonPixmap(toolbar, 0).toImage(), ToolbarButtonPixmap(toolbar, 1).toImage());
    EXPECT_TRUE(ToolbarButtonPixmap(toolbar, 8).isNull());
    EXPECT_TRUE(ToolbarButtonPixmap(toolbar, -1).isNull());
}

TEST(ModuleWidgetsTest, ADialogShowsTheIconOfTheModuleItIsLaidOutWith) {
    const DialogTemplate& about = *ScribeDocResources().FindDialog(kScribeAboutDialogId);
    QDialog withIcon;
    const DialogLayout laidOut = LayOutDialog(ScribeDocResources(), about, &withIcon);
    EXPECT_EQ(withIcon.windowTitle(), "About Scribe");
    const auto* icon = qobject_cast<QLabel*>(laidOut.widgets.front());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));

    QDialog withoutIcon;
    const DialogLayout bare = LayOutDialog(ResourceModule::Empty(), about, &withoutIcon);
    EXPECT_TRUE(qobject_cast<QLabel*>(bare.widgets.front())->pixmap().isNull());
}

}  // namespace
}  // namespace vexora::kit
