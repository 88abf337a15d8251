// Menu 128 on a QMenuBar for both programs: popups and items as the menus show them (mnemonic,
// and the key text after a tab), separators, the greyed item, and the actions shared with the
// registry.
#include "kit/resources/menu_bar_builder.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>
#include <string>
#include <vector>

#include "program_resources/program_modules.h"

namespace vexora::kit {
namespace {

// One line per entry: "-" for a separator, "text<TAB>key" as the menu draws a command item,
// "(grey)" appended to a disabled item, and a popup as "title:" followed by its entries.
void Describe(const QMenu* menu, std::vector<std::string>& lines) {
    // actions() returns the entries in the order they are shown, so the lines can be compared by
    // position.
    for (QAction* action : menu->actions()) {
        // A separator is an action too. Tested later, it would give an empty line instead of "-".
        if (action->isSeparator()) {
            lines.push_back("-");
            continue;
        }
        if (action->menu() != nullptr) {
            lines.push_back(action->text().toStdString() + ":");
            // The entries are added to the same list right after the title, with no mark for the
            // end of the popup.
            Describe(action->menu(), lines);
            continue;
        }
        QString line = action->text();
        if (!action->shortcut().isEmpty()) {
            // shortcut() is the first of several keys, as in a drawn menu: Undo gives Ctrl+Z and
            // leaves out Alt+Backspace.
            line += '\t' + action->shortcut().toString(QKeySequence::NativeText);
        }
        if (!action->isEnabled()) line += " (grey)";
        lines.push_back(line.toStdString());
    }
}

std::vector<std::string> Describe(const QMenuBar* bar) {
    std::vector<std::string> lines;
    for (QAction* popup : bar->actions()) {
        // ASSERT works only in functions that return void, so the failure is recorded here and the
        // next line skips the entry.
        EXPECT_NE(popup->menu(), nullptr) << popup->text().toStdString();
        if (popup->menu() == nullptr) continue;
        lines.push_back(popup->text().toStdString() + ":");
        Describe(popup->menu(), lines);
    }
    return lines;
}

std::vector<std::string> ExpectedMenu(DemoProgram program) {
    // The list is written in three parts because the programs differ in the middle: 10 lines, then
    // 2 for the recent file and its separator in one program, then 12. That makes 24 and 22.
    std::vector<std::string> lines = {
        "&File:", "&New\tCtrl+N",      "&Open...\tCtrl+O", "&Save\tCtrl+S",   "Save &As...",
        "-",      "&Print...\tCtrl+P", "Print Pre&view",   "P&rint Setup...", "-",
    };
    if (program == DemoProgram::DocView) {
        lines.push_back("Recent File (grey)");
        lines.push_back("-");
    }
    const std::vector<std::string> rest = {
        "E&xit",
        "&Edit:",
        "&Undo\tCtrl+Z",
        "-",
        "Cu&t\tCtrl+X",
        "&Copy\tCtrl+C",
        "&Paste\tCtrl+V",
        "&View:",
        "&Toolbar",
        "&Status Bar",
        "&Help:",
        program == DemoProgram::DocView ? "&About VexoraDemo..." : "&About WtlVexoraDemo...",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(MenuBarBuilderTest, MenuTextsPerProgram) {
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        SCOPED_TRACE(std::string(ProgramName(program)));
        QWidget window;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &window);
        const QMenuBar* bar = BuildMenuBar(actions, &window);
        const std::vector<std::string> lines = Describe(bar);
        const std::vector<std::string> expected = ExpectedMenu(program);
        // Different lengths end the test before the loop could read past the shorter list.
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_EQ(lines[i], expected[i]);
        }
    }
}

TEST(MenuBarBuilderTest, ItemsAreTheRegistryActions) {
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        QWidget window;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &window);
        const QMenuBar* bar = BuildMenuBar(actions, &window);
        int items = 0;
        for (QAction* popup : bar->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                if (item->isSeparator()) continue;
                SCOPED_TRACE(std::string(ProgramName(program)) + " " + item->text().toStdString());
                const int32_t command = CommandActions::CommandOf(item);
                // 0 would mean that the item was not made by the registry.
                EXPECT_NE(command, 0);
                // The pointers are compared, not the texts. A copy would look the same but would
                // not follow when the registry's action is disabled or its text changes.
                EXPECT_EQ(item, actions.Action(command));
                ++items;
            }
        }
        // File has 8 items, Edit 4, View 2 and Help 1, which makes 15; the recent file item is the
        // 16th. The two pane commands have keys but no menu item, so the registry holds 2 more
        // than are counted here.
        EXPECT_EQ(items, program == DemoProgram::DocView ? 16 : 15);
    }
}

}  // namespace
}  // namespace vexora::kit
