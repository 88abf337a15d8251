// Toolbar 128 on a QToolBar for both programs: button and separator order, flat icon-only
// buttons with the strip images and tool tips, and the actions shared with the registry.
#include "kit/resources/toolbar_builder.h"

#include <gtest/gtest.h>

#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "program_resources/program_modules.h"

namespace vexora::kit {
namespace {

// Builds each program's toolbar from its resource module and reads the result back from the Qt
// objects. A CommandActions made from the module feeds BuildToolBar; CommandOf then turns an
// action into its number and Action turns a number into its action. The window is declared before
// the actions, so it outlives them in every round.
TEST(ToolbarBuilderTest, OrderWithSeparators) {
    struct Case {
        DemoProgram program;
        std::vector<int32_t> entries;  // 0 for a separator
    };
    // Both programs show the same eight commands; only DocView has a separator between 57607 and
    // 57664.
    const Case cases[] = {
        {DemoProgram::DocView, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57664}},
        {DemoProgram::SingleWindow, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ProgramName(c.program)));
        QWidget window;
        const CommandActions actions(ModuleOf(c.program), kMainResourceId, &window);
        const QToolBar* toolbar = BuildToolBar(actions, &window);
        std::vector<int32_t> entries;
        for (QAction* action : toolbar->actions()) {
            entries.push_back(action->isSeparator() ? 0 : CommandActions::CommandOf(action));
            if (!action->isSeparator()) {
                // Compares pointers: the toolbar must hold the registry's own action, and a second
                // action with the same number would fail.
                EXPECT_EQ(action, actions.Action(entries.back()));
            }
        }
        EXPECT_EQ(entries, c.entries);
    }
}

TEST(ToolbarBuilderTest, FlatButtonsWithImagesAndTips) {
    struct Case {
        int32_t command;
        const char* toolTip;
    };
    const Case cases[] = {
        {57600, "New"},  {57601, "Open"},  {57603, "Save"},  {57635, "Cut"},
        {57634, "Copy"}, {57637, "Paste"}, {57607, "Print"}, {57664, "About"},
    };
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        QWidget window;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &window);
        QToolBar* toolbar = BuildToolBar(actions, &window);
        EXPECT_EQ(toolbar->iconSize(), QSize(16, 15));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ProgramName(program)) + " " + c.toolTip);
            // widgetForAction gives null for an action that is not on this toolbar, and the cast
            // gives null for any other kind of widget, so the ASSERT below covers both before the
            // button is used.
            auto* button =
                qobject_cast<QToolButton*>(toolbar->widgetForAction(actions.Action(c.command)));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->autoRaise());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_EQ(button->toolTip().toStdString(), c.toolTip);
        }
    }
}

}  // namespace
}  // namespace vexora::kit
