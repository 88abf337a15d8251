// The command numbers, menu 128, accelerator table 128 and toolbar 128 of both programs, checked
// against the resource listings, and against each other where one promises what another holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "demo_data/accelerators.h"
#include "demo_data/menu.h"
#include "demo_data/program.h"
#include "demo_data/string_table.h"
#include "demo_data/toolbar.h"
#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

// Tests that must hold for both programs loop over this array, so a program added here is covered
// by them too.
constexpr DemoProgram kPrograms[] = {DemoProgram::DocView, DemoProgram::SingleWindow};

std::string Name(DemoProgram program) {
    return std::string(ProgramName(program));
}

TEST(CommandsTest, NumbersAndKitNames) {
    struct Case {
        int32_t command;
        int32_t number;
        const char* name;
    };
    // Each row is checked both ways: the constant must have the number, and the number must give
    // back the name. RecentFileCommand counts from 0, so argument 8 gives 57616 + 8 = 57624, which
    // is named FILE9.
    const Case cases[] = {
        {ID_FILE_NEW, 57600, "ID_FILE_NEW"},
        {ID_FILE_OPEN, 57601, "ID_FILE_OPEN"},
        {ID_FILE_CLOSE, 57602, "ID_FILE_CLOSE"},
        {ID_FILE_SAVE, 57603, "ID_FILE_SAVE"},
        {ID_FILE_SAVE_AS, 57604, "ID_FILE_SAVE_AS"},
        {ID_FILE_PAGE_SETUP, 57605, "ID_FILE_PAGE_SETUP"},
        {ID_FILE_PRINT_SETUP, 57606, "ID_FILE_PRINT_SETUP"},
        {ID_FILE_PRINT, 57607, "ID_FILE_PRINT"},
        {ID_FILE_PRINT_DIRECT, 57608, "ID_FILE_PRINT_DIRECT"},
        {ID_FILE_PRINT_PREVIEW, 57609, "ID_FILE_PRINT_PREVIEW"},
        {ID_FILE_MRU_FILE1, 57616, "ID_FILE_MRU_FILE1"},
        {RecentFileCommand(8), 57624, "ID_FILE_MRU_FILE9"},
        {ID_FILE_MRU_FILE16, 57631, "ID_FILE_MRU_FILE16"},
        {ID_EDIT_COPY, 57634, "ID_EDIT_COPY"},
        {ID_EDIT_CUT, 57635, "ID_EDIT_CUT"},
        {ID_EDIT_PASTE, 57637, "ID_EDIT_PASTE"},
        {ID_EDIT_UNDO, 57643, "ID_EDIT_UNDO"},
        {ID_APP_ABOUT, 57664, "ID_APP_ABOUT"},
        {ID_APP_EXIT, 57665, "ID_APP_EXIT"},
        {ID_NEXT_PANE, 57680, "ID_NEXT_PANE"},
        {ID_PREV_PANE, 57681, "ID_PREV_PANE"},
        {ID_VIEW_TOOLBAR, 59392, "ID_VIEW_TOOLBAR"},
        {ID_VIEW_STATUS_BAR, 59393, "ID_VIEW_STATUS_BAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.command, c.number);
        EXPECT_EQ(CommandName(c.number), c.name);
    }
}

TEST(CommandsTest, RecentFileRangeAndUnknownNumbers) {
    struct Case {
        int32_t number;
        bool recentFile;
        const char* name;
    };
    // The recent-file range runs from 57616 to 57631, and 57615 and 57632 test the numbers just
    // outside it. 57636 lies between Cut and Paste but belongs to no command, so its name is empty
    // like that of any unknown number.
    const Case cases[] = {
        {57615, false, ""},
        {57616, true, "ID_FILE_MRU_FILE1"},
        {57619, true, "ID_FILE_MRU_FILE4"},
        {57631, true, "ID_FILE_MRU_FILE16"},
        {57632, false, ""},
        {0, false, ""},
        {57636, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(IsRecentFileCommand(c.number), c.recentFile);
        EXPECT_EQ(CommandName(c.number), c.name);
    }
}

// One line per menu entry: "&File" for a popup, "  &New\tCtrl+N = 57600" for an item,
// "  ---" for a separator, with " (grayed)" when the resource greys the item.
void DumpMenu(const std::vector<MenuItem>& items, const std::string& indent,
              std::vector<std::string>& lines) {
    for (const MenuItem& item : items) {
        std::string line = indent;
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                line += "---";
                break;
            case MenuItem::Kind::Popup:
                line += std::string(item.text);
                break;
            case MenuItem::Kind::Command:
                // The text is kept whole, including the tab and the key text, so the comparison
                // covers both halves.
                line += std::string(item.text) + " = " + std::to_string(item.command);
                break;
        }
        // Added after the switch, so a greyed popup or separator would be marked as well.
        if (item.grayed) line += " (grayed)";
        lines.push_back(line);
        // The popup's own line is already stored, so its items follow it, indented two spaces
        // deeper than the popup itself.
        if (item.kind == MenuItem::Kind::Popup) DumpMenu(item.items, indent + "  ", lines);
    }
}

TEST(MenuTest, EachProgramsMenuBar) {
    enum In { Both, DocViewOnly, SingleWindowOnly };
    struct Line {
        In in;
        const char* text;
    };
    // One listing serves both programs, which keeps their common entries from drifting apart.
    // Leaving out the other program's lines gives 24 entries for DocView and 22 for SingleWindow.
    const Line listing[] = {
        {Both, "&File"},
        {Both, "  &New\tCtrl+N = 57600"},
        {Both, "  &Open...\tCtrl+O = 57601"},
        {Both, "  &Save\tCtrl+S = 57603"},
        {Both, "  Save &As... = 57604"},
        {Both, "  ---"},
        {Both, "  &Print...\tCtrl+P = 57607"},
        {Both, "  Print Pre&view = 57609"},
        {Both, "  P&rint Setup... = 57606"},
        {Both, "  ---"},
        {DocViewOnly, "  Recent File = 57616 (grayed)"},
        {DocViewOnly, "  ---"},
        {Both, "  E&xit = 57665"},
        {Both, "&Edit"},
        {Both, "  &Undo\tCtrl+Z = 57643"},
        {Both, "  ---"},
        {Both, "  Cu&t\tCtrl+X = 57635"},
        {Both, "  &Copy\tCtrl+C = 57634"},
        {Both, "  &Paste\tCtrl+V = 57637"},
        {Both, "&View"},
        {Both, "  &Toolbar = 59392"},
        {Both, "  &Status Bar = 59393"},
        {Both, "&Help"},
        {DocViewOnly, "  &About VexoraDemo... = 57664"},
        {SingleWindowOnly, "  &About WtlVexoraDemo... = 57664"},
    };
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        // Names the marker to leave out, not the one to keep, so lines marked Both pass for either
        // program.
        const In skipped = program == DemoProgram::DocView ? SingleWindowOnly : DocViewOnly;
        std::vector<std::string> expected;
        for (const Line& line : listing) {
            if (line.in != skipped) expected.push_back(line.text);
        }
        std::vector<std::string> actual;
        DumpMenu(MainMenu(program), "", actual);
        // Compares the full lists, so a missing, extra or moved entry fails as well as a changed
        // one.
        EXPECT_EQ(actual, expected);
    }
}

TEST(MenuTest, OnlyPopupsOnTheBarAndOnlyItemsInsideThem) {
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        const std::vector<MenuItem>& bar = MainMenu(program);
        // Fatal, because back() on an empty bar would be undefined.
        ASSERT_FALSE(bar.empty());
        EXPECT_EQ(bar.back().text, "&Help");
        for (const MenuItem& popup : bar) {
            SCOPED_TRACE(std::string(popup.text));
            EXPECT_EQ(popup.kind, MenuItem::Kind::Popup);
            for (const MenuItem& item : popup.items) {
                // Menus are one level deep. The key and prompt tests below look only at the items
                // directly inside each popup and would miss anything nested further.
                EXPECT_NE(item.kind, MenuItem::Kind::Popup);
                if (item.kind == MenuItem::Kind::Separator) {
                    EXPECT_TRUE(item.text.empty());
                    // Command number 0 is reserved for separators, so a real item must have
                    // another number.
                    EXPECT_EQ(item.command, 0);
                } else {
                    EXPECT_NE(item.command, 0) << item.text;
                }
            }
        }
    }
}

TEST(MenuTest, SplitMenuText) {
    struct Case {
        const char* text;
        const char* label;
        const char* keys;
    };
    // The text is cut at the first tab only: "a\tb\tc" gives the label "a" and the keys "b\tc".
    // Without a tab the keys are empty, and with a leading tab the label is.
    const Case cases[] = {
        {"&New\tCtrl+N", "&New", "Ctrl+N"},
        {"&Open...\tCtrl+O", "&Open...", "Ctrl+O"},
        {"Save &As...", "Save &As...", ""},
        {"Recent File", "Recent File", ""},
        {"", "", ""},
        {"\tF6", "", "F6"},
        {"a\tb\tc", "a", "b\tc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MenuText split = SplitMenuText(c.text);
        EXPECT_EQ(split.label, c.label);
        EXPECT_EQ(split.acceleratorText, c.keys);
    }
}

TEST(AcceleratorsTest, TableInOrder) {
    struct Row {
        const char* keys;
        int32_t command;
    };
    const Row expected[] = {
        {"Ctrl+N", 57600},       {"Ctrl+O", 57601},      {"Ctrl+S", 57603},
        {"Ctrl+P", 57607},       {"Ctrl+Z", 57643},      {"Ctrl+X", 57635},
        {"Ctrl+C", 57634},       {"Ctrl+V", 57637},      {"Alt+Backspace", 57643},
        {"Shift+Delete", 57635}, {"Ctrl+Insert", 57634}, {"Shift+Insert", 57637},
        {"F6", 57680},           {"Shift+F6", 57681},
    };
    const std::span<const Accelerator> table = Accelerators();
    // Fatal on a mismatch, because the loop indexes `expected` by the size of the table.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].keys);
        // Compares the generated text, so the order and spelling of the modifiers are checked
        // along with the key.
        EXPECT_EQ(AcceleratorText(table[i]), expected[i].keys);
        EXPECT_EQ(table[i].command, expected[i].command);
    }
}

TEST(AcceleratorsTest, KeysCarryTheirCodesAndModifiersSeparately) {
    struct Case {
        size_t entry;
        Key key;
        int32_t code;
        bool ctrl;
        bool shift;
        bool alt;
    };
    // The entry numbers follow the order fixed in TableInOrder: 0 is Ctrl+N, 8 is Alt+Backspace
    // and 13 is Shift+F6. Reordering the table means updating both tests.
    const Case cases[] = {
        {0, Key::N, 0x4E, true, false, false},       {8, Key::Backspace, 0x08, false, false, true},
        {9, Key::Delete, 0x2E, false, true, false},  {10, Key::Insert, 0x2D, true, false, false},
        {11, Key::Insert, 0x2D, false, true, false}, {12, Key::F6, 0x75, false, false, false},
        {13, Key::F6, 0x75, false, true, false},
    };
    const std::span<const Accelerator> table = Accelerators();
    for (const Case& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        // Checked first because indexing a span past its end is undefined.
        ASSERT_LT(c.entry, table.size());
        const Accelerator& accelerator = table[c.entry];
        EXPECT_EQ(accelerator.key, c.key);
        // The enum's value is the key code itself; N, for instance, is 0x4E, the character code of
        // the capital letter.
        EXPECT_EQ(static_cast<int32_t>(accelerator.key), c.code);
        EXPECT_EQ(accelerator.ctrl, c.ctrl);
        EXPECT_EQ(accelerator.shift, c.shift);
        // The modifiers are flags of their own and are not mixed into the key code: entries 10 and
        // 11 both hold 0x2D and differ only in ctrl and shift.
        EXPECT_EQ(accelerator.alt, c.alt);
    }
}

TEST(AcceleratorsTest, NoKeyCombinationIsBoundTwice) {
    std::set<std::string> seen;
    for (const Accelerator& accelerator : Accelerators()) {
        // Two keys may lead to the same command, as Ctrl+Z and Alt+Backspace both give 57643, but
        // one key text may not occur twice.
        EXPECT_TRUE(seen.insert(AcceleratorText(accelerator)).second)
            << AcceleratorText(accelerator);
    }
}

TEST(AcceleratorsTest, MenuKeyTextsMatchTheTable) {
    // A menu item that shows a key text must be reachable by exactly that key.
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        // Counts the items that were really compared. Without the check after the loops, a menu
        // that had lost all its key texts would still pass.
        int32_t itemsWithKeys = 0;
        for (const MenuItem& popup : MainMenu(program)) {
            for (const MenuItem& item : popup.items) {
                const std::string_view keys = SplitMenuText(item.text).acceleratorText;
                // Items without a key text, separators among them, have nothing to look up.
                if (keys.empty()) continue;
                SCOPED_TRACE(std::string(item.text));
                ++itemsWithKeys;
                const auto bound =
                    std::find_if(Accelerators().begin(), Accelerators().end(),
                                 [&](const Accelerator& a) { return AcceleratorText(a) == keys; });
                // Fatal, since the next check reads through `bound` and must not do so at the end
                // of the table.
                ASSERT_NE(bound, Accelerators().end());
                EXPECT_EQ(bound->command, item.command);
            }
        }
        // New, Open, Save, Print, Undo, Cut, Copy and Paste show keys in both programs. The
        // accelerators for the panes have no menu item and are not counted.
        EXPECT_EQ(itemsWithKeys, 8);
    }
}

TEST(ToolbarTest, LayoutOfEachProgram) {
    struct Case {
        DemoProgram program;
        std::vector<int32_t> layout;
    };
    // A 0 is a separator. The layouts differ in a single entry: DocView has a separator before
    // About, so it holds eleven entries against ten.
    const Case cases[] = {
        {DemoProgram::DocView, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57664}},
        {DemoProgram::SingleWindow, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.program));
        const std::span<const int32_t> layout = ToolbarLayout(c.program);
        // The span is copied into a vector because spans have no equality operator.
        EXPECT_EQ(std::vector<int32_t>(layout.begin(), layout.end()), c.layout);
    }
}

TEST(ToolbarTest, ButtonsUseTheStripImagesInButtonOrder) {
    struct Case {
        int32_t command;
        int32_t image;
    };
    // Image order follows the buttons and not the command numbers: Cut is 57635 with image 3, Copy
    // is 57634 with image 4. Separators and commands without a button, such as Save As (57604),
    // give -1.
    const Case cases[] = {
        {57600, 0}, {57601, 1}, {57603, 2}, {57635, 3},  {57634, 4},  {57637, 5},
        {57607, 6}, {57664, 7}, {0, -1},    {57604, -1}, {59392, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ToolbarImageIndex(c.command), c.image);
    }
    // In both layouts the buttons, separators skipped, walk the strip from its first image.
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        int32_t next = 0;
        for (int32_t entry : ToolbarLayout(program)) {
            // Separators take up no picture, so they must not advance `next`.
            if (entry == kToolbarSeparator) continue;
            EXPECT_EQ(ToolbarImageIndex(entry), next) << entry;
            ++next;
        }
        // Reaching the full count shows that the layout uses every picture in the strip, not just
        // a run of the first ones.
        EXPECT_EQ(next, kToolbarImageCount);
    }
}

TEST(ToolbarTest, EveryButtonAndMenuItemHasAPromptAndButtonsATip) {
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        for (int32_t entry : ToolbarLayout(program)) {
            if (entry == kToolbarSeparator) continue;
            SCOPED_TRACE(entry);
            // A button needs both texts, while the menu items below are only required to have a
            // prompt.
            EXPECT_FALSE(StatusPrompt(program, entry).empty());
            EXPECT_FALSE(ToolTip(program, entry).empty());
        }
        for (const MenuItem& popup : MainMenu(program)) {
            for (const MenuItem& item : popup.items) {
                // Separators carry command 0 and have no prompt to look up. Greyed items are still
                // checked, so DocView's Recent File needs a prompt too.
                if (item.kind != MenuItem::Kind::Command) continue;
                SCOPED_TRACE(std::string(item.text));
                EXPECT_FALSE(StatusPrompt(program, item.command).empty());
            }
        }
    }
}

}  // namespace
}  // namespace vexora
