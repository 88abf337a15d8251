// The command actions of both programs: which commands get one, the shortcuts of every
// accelerator (also the second keys of Undo, Cut, Copy and Paste and the pane keys), texts and
// tips split at the line feed, icons, and the routing of triggers and key presses to numbers.
#include "kit/resources/command_actions.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "program_resources/program_modules.h"

namespace vexora::kit {
namespace {

// Tests whose expectations hold for both programs loop over this array; where the programs differ,
// the case tables name the program instead. Each pass builds a new registry from that program's
// module, and the owner is declared before the registry so that it outlives it.
constexpr DemoProgram kPrograms[] = {DemoProgram::DocView, DemoProgram::SingleWindow};

// The explicit std::string lets the trace messages join the name to other text with +.
std::string Name(DemoProgram program) {
    return std::string(ProgramName(program));
}

TEST(CommandActionsTest, OneActionPerCommandOfTheResources) {
    // Commands() is compared with a whole vector, so the order counts as well as the numbers: they
    // must come out ascending, without duplicates, whether a command has a menu item, a key or
    // both.
    const std::vector<int32_t> shared = {57600, 57601, 57603, 57604, 57606, 57607,
                                         57609, 57634, 57635, 57637, 57643, 57664,
                                         57665, 57680, 57681, 59392, 59393};
    std::vector<int32_t> docView = shared;
    // Index 7 lies between 57609 and 57634, which keeps the list ascending. Appended at the end,
    // the same number would make the comparison fail.
    docView.insert(docView.begin() + 7, 57616);  // the greyed Recent File item
    struct Case {
        DemoProgram program;
        std::vector<int32_t> commands;
    };
    const Case cases[] = {{DemoProgram::DocView, docView}, {DemoProgram::SingleWindow, shared}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.program));
        QObject owner;
        const CommandActions actions(ModuleOf(c.program), kMainResourceId, &owner);
        EXPECT_EQ(actions.Commands(), c.commands);
        EXPECT_EQ(actions.Action(57602), nullptr);  // close: a string, but no item or key
        // CommandOf answers 0 for an action that is not a command, so 0 itself must not find one.
        EXPECT_EQ(actions.Action(0), nullptr);
    }
}

TEST(CommandActionsTest, ShortcutsOfEveryAccelerator) {
    struct Case {
        int32_t command;
        QList<QKeySequence> shortcuts;  // the one the menu shows comes first
    };
    // An empty list is a check too: that command must have no shortcut at all. 57616 is left out
    // because the table runs for both programs and only one of them has that command.
    const Case cases[] = {
        {57600, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {57601, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {57603, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {57607, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {57643, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {57635, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {57634, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {57637, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {57680, {QKeySequence(Qt::Key_F6)}},
        {57681, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {57604, {}},
        {57606, {}},
        {57609, {}},
        {57664, {}},
        {57665, {}},
        {59392, {}},
        {59393, {}},
    };
    for (DemoProgram program : kPrograms) {
        QObject owner;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &owner);
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(program) + " command " + std::to_string(c.command));
            const QAction* action = actions.Action(c.command);
            // ASSERT leaves the test here, before the next line would read through a null pointer.
            ASSERT_NE(action, nullptr);
            // The lists are compared with their order. If 57643 had Alt+Backspace before Ctrl+Z,
            // both keys would still work, but the menu would show the wrong one and this check
            // would fail.
            EXPECT_EQ(action->shortcuts(), c.shortcuts);
        }
    }
}

TEST(CommandActionsTest, TextsAndTipsSplitAtTheLineFeed) {
    struct Case {
        DemoProgram program;
        int32_t command;
        const char* text;
        const char* statusTip;
        const char* toolTip;  // nullptr: the string has no line feed, so no tip of its own
    };
    // The text keeps its & mnemonic while the tool tip is plain words: 57635 is "Cu&t" in the menu
    // and "Cut" as a tip. The About rows appear for both programs because the program's name is
    // part of the text.
    const Case cases[] = {
        {DemoProgram::DocView, 57600, "&New", "Create a new document", "New"},
        {DemoProgram::SingleWindow, 57600, "&New", "Create a new document", "New"},
        {DemoProgram::DocView, 57604, "Save &As...", "Save the active document with a new name",
         "Save As"},
        {DemoProgram::DocView, 57643, "&Undo", "Undo the last action", "Undo"},
        {DemoProgram::DocView, 57635, "Cu&t", "Cut the selection and put it on the Clipboard",
         "Cut"},
        {DemoProgram::DocView, 57664, "&About VexoraDemo...",
         "Display program information, version number and copyright", "About"},
        {DemoProgram::SingleWindow, 57664, "&About WtlVexoraDemo...",
         "Display program information, version number and copyright", "About"},
        {DemoProgram::SingleWindow, 59392, "&Toolbar", "Show or hide the toolbar",
         "Toggle ToolBar"},
        {DemoProgram::DocView, 57665, "E&xit", "Quit the application; prompts to save documents",
         "Exit"},
        // Accelerator only: named by the tip of its string.
        {DemoProgram::DocView, 57680, "Next Pane", "Switch to the next window pane", "Next Pane"},
        {DemoProgram::SingleWindow, 57681, "Previous Pane",
         "Switch back to the previous window pane", "Previous Pane"},
        {DemoProgram::DocView, 57616, "Recent File", "Open this document", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.program) + " command " + std::to_string(c.command));
        QObject owner;
        const CommandActions actions(ModuleOf(c.program), kMainResourceId, &owner);
        const QAction* action = actions.Action(c.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text().toStdString(), c.text);
        EXPECT_EQ(action->statusTip().toStdString(), c.statusTip);
        // Only the row for 57616 has a null tip. The test for null also keeps that pointer out of
        // the string comparison, which needs a real C string.
        if (c.toolTip != nullptr) {
            EXPECT_EQ(action->toolTip().toStdString(), c.toolTip);
        } else {
            // Qt derives a tip from the text; none may come from the string.
            EXPECT_FALSE(action->toolTip().contains(action->statusTip()));
        }
    }
}

TEST(CommandActionsTest, NoLineFeedLeftInAnyTextOrTip) {
    for (DemoProgram program : kPrograms) {
        QObject owner;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &owner);
        // Going through Commands() also covers the commands that have no row in the table of texts
        // above.
        for (int32_t command : actions.Commands()) {
            SCOPED_TRACE(Name(program) + " command " + std::to_string(command));
            const QAction* action = actions.Action(command);
            EXPECT_FALSE(action->text().contains('\n'));
            // A tab in a menu text starts the key column. The key is held by the action's
            // shortcut, so a tab left in the text would show it twice.
            EXPECT_FALSE(action->text().contains('\t'));
            // This requires a description for each command, including those reached by a key only.
            EXPECT_FALSE(action->statusTip().isEmpty());
            EXPECT_FALSE(action->statusTip().contains('\n'));
            EXPECT_FALSE(action->toolTip().contains('\n'));
        }
    }
}

TEST(CommandActionsTest, GreyedItemIsDisabled) {
    QObject owner;
    // Only this program has the greyed item, so the other one is not needed here.
    const CommandActions docView(ModuleOf(DemoProgram::DocView), kMainResourceId, &owner);
    for (int32_t command : docView.Commands()) {
        SCOPED_TRACE("command " + std::to_string(command));
        // One comparison checks both directions: 57616 must be disabled, and the other commands
        // must be enabled.
        EXPECT_EQ(docView.Action(command)->isEnabled(), command != 57616);
    }
}

TEST(CommandActionsTest, IconsOnTheToolbarCommandsOnly) {
    // Button order of the strip: New, Open, Save, Cut, Copy, Paste, Print, About.
    const int32_t withIcon[] = {57600, 57601, 57603, 57635, 57634, 57637, 57607, 57664};
    for (DemoProgram program : kPrograms) {
        QObject owner;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &owner);
        for (int32_t command : actions.Commands()) {
            SCOPED_TRACE(Name(program) + " command " + std::to_string(command));
            // The expectation is computed for each command, so a picture on a command without a
            // button, such as 57604, fails just as a missing one does.
            const bool expected =
                std::find(std::begin(withIcon), std::end(withIcon), command) != std::end(withIcon);
            EXPECT_EQ(!actions.Action(command)->icon().isNull(), expected);
        }
        // Each button shows its own image.
        for (size_t i = 1; i < std::size(withIcon); ++i) {
            SCOPED_TRACE(Name(program) + " image " + std::to_string(i));
            // Neighbours in strip order are compared because a cut that is off by one image would
            // repeat or shift them. The size asked for is that of a button image, so no scaling
            // blurs the difference.
            EXPECT_NE(actions.Action(withIcon[i])->icon().pixmap(QSize(16, 15)).toImage(),
                      actions.Action(withIcon[i - 1])->icon().pixmap(QSize(16, 15)).toImage());
        }
    }
}

TEST(CommandActionsTest, TriggerSendsTheCommandNumber) {
    for (DemoProgram program : kPrograms) {
        QObject owner;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &owner);
        // The spy has to be connected before the first trigger. It stores the arguments of each
        // signal it sees, here the command number.
        QSignalSpy spy(&actions, &CommandActions::Command);
        for (int32_t command : actions.Commands()) {
            SCOPED_TRACE(Name(program) + " command " + std::to_string(command));
            QAction* action = actions.Action(command);
            // The number is read back from the action alone, which is how code that holds only a
            // QAction finds its command.
            EXPECT_EQ(CommandActions::CommandOf(action), command);
            // trigger() does nothing on a disabled action. Without this line the greyed 57616
            // would send no signal and the count below would be 0.
            action->setEnabled(true);
            action->trigger();
            // The count must be exactly 1, so a command sent twice fails as well. ASSERT also
            // protects takeFirst(), which must not be called on an empty list.
            ASSERT_EQ(spy.count(), 1);
            // takeFirst() removes the record, so the count starts from 0 again for the next
            // command.
            EXPECT_EQ(spy.takeFirst().at(0).toInt(), command);
        }
    }
    QAction stranger;
    // The stranger carries a valid command number as its data and must still give 0. CommandOf
    // therefore cannot rely on the data alone to recognise an action of the registry.
    stranger.setData(57600);
    EXPECT_EQ(CommandActions::CommandOf(&stranger), 0);
    EXPECT_EQ(CommandActions::CommandOf(nullptr), 0);
}

// Every accelerator pressed on a window the actions are attached to sends its command.
TEST(CommandActionsTest, KeyPressesOnTheWindowSendTheirCommands) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t command;
    };
    // Ten commands are reached by fourteen keys: Undo, Cut, Copy and Paste each have two. The
    // second keys get rows of their own because only the first one is visible in a menu.
    const Case cases[] = {
        {Qt::Key_N, Qt::ControlModifier, 57600},      {Qt::Key_O, Qt::ControlModifier, 57601},
        {Qt::Key_S, Qt::ControlModifier, 57603},      {Qt::Key_P, Qt::ControlModifier, 57607},
        {Qt::Key_Z, Qt::ControlModifier, 57643},      {Qt::Key_X, Qt::ControlModifier, 57635},
        {Qt::Key_C, Qt::ControlModifier, 57634},      {Qt::Key_V, Qt::ControlModifier, 57637},
        {Qt::Key_Backspace, Qt::AltModifier, 57643},  {Qt::Key_Delete, Qt::ShiftModifier, 57635},
        {Qt::Key_Insert, Qt::ControlModifier, 57634}, {Qt::Key_Insert, Qt::ShiftModifier, 57637},
        {Qt::Key_F6, Qt::NoModifier, 57680},          {Qt::Key_F6, Qt::ShiftModifier, 57681},
    };
    for (DemoProgram program : kPrograms) {
        QWidget window;
        const CommandActions actions(ModuleOf(program), kMainResourceId, &window);
        // Qt matches a shortcut only if its action has been added to a widget. Without this call
        // the actions would exist but no key would reach them.
        actions.AttachTo(&window);
        window.show();
        window.activateWindow();
        // Shortcuts work in the active window only, and activation may take some turns of the
        // event loop. Keys sent before it could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QSignalSpy spy(&actions, &CommandActions::Command);
        for (const Case& c : cases) {
            SCOPED_TRACE(
                Name(program) + " " +
                QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
            QTest::keyClick(&window, c.key, c.modifiers);
            // A key shared by two actions would be ambiguous in Qt and trigger neither, so a clash
            // between accelerators shows up here as a count of 0.
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.takeFirst().at(0).toInt(), c.command);
        }
        // A key no accelerator uses sends nothing.
        QTest::keyClick(&window, Qt::Key_F7);
        // Each earlier record was taken out of the spy, so anything counted here comes from F7.
        EXPECT_EQ(spy.count(), 0);
    }
}

}  // namespace
}  // namespace vexora::kit
