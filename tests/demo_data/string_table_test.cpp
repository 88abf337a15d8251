// The string tables of both programs, the split of command strings into prompt and tip, the
// choice of prompt string per command, and the version blocks.
#include "demo_data/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "demo_data/program.h"
#include "demo_data/version_info.h"

namespace vexora {
namespace {

// The tests that loop over the programs take them from here. Holds and the expected-value choices
// below treat whatever is not DocView as SingleWindow, so another entry would be checked against
// the SingleWindow expectations until those places tell it apart.
constexpr DemoProgram kPrograms[] = {DemoProgram::DocView, DemoProgram::SingleWindow};

// Makes the label that the per-program loops pass to SCOPED_TRACE, so that a failure inside a loop
// says which program it came from.
std::string Name(DemoProgram program) {
    return std::string(ProgramName(program));
}

// Says which program's table a row of expectations belongs to. The enum is unscoped so that the
// table rows can use the bare names.
enum In { Both, DocViewOnly, SingleWindowOnly };

bool Holds(In in, DemoProgram program) {
    if (in == Both) return true;
    // With Both already handled, the row names exactly one program, and comparing the two truth
    // values accepts it when they agree. SingleWindowOnly with SingleWindow gives false == false,
    // so the row holds; DocViewOnly with SingleWindow gives true == false, so it does not.
    return (in == DocViewOnly) == (program == DemoProgram::DocView);
}

// One row of the expected table, standing for one or more consecutive string numbers. Both ends
// are included, so a single string has first equal to last, and 57616 to 57631 stands for sixteen
// strings.
struct Listed {
    int32_t first;
    int32_t last;  // the same text for every number from first to last
    const char* text;
    In in;
};

// The string table as listed for the two programs.
const Listed kListing[] = {
    {128, 128, "VexoraDemo\n\nVexdoc\n\n\nVexoraDemo.Document\nVexdoc Document", DocViewOnly},
    {128, 128, "WtlVexoraDemo", SingleWindowOnly},
    {57344, 57344, "VexoraDemo", DocViewOnly},
    {57345, 57345, "Ready", Both},
    {57600, 57600, "Create a new document\nNew", Both},
    {57601, 57601, "Open an existing document\nOpen", Both},
    {57602, 57602, "Close the active document\nClose", Both},
    {57603, 57603, "Save the active document\nSave", Both},
    {57604, 57604, "Save the active document with a new name\nSave As", Both},
    {57605, 57605, "Change the printing options\nPage Setup", Both},
    {57606, 57606, "Change the printer and printing options\nPrint Setup", Both},
    {57607, 57607, "Print the active document\nPrint", Both},
    {57609, 57609, "Display full pages\nPrint Preview", Both},
    {57616, 57631, "Open this document", DocViewOnly},
    {57632, 57632, "Erase the selection\nErase", Both},
    {57633, 57633, "Erase everything\nErase All", Both},
    {57634, 57634, "Copy the selection and put it on the Clipboard\nCopy", Both},
    {57635, 57635, "Cut the selection and put it on the Clipboard\nCut", Both},
    {57636, 57636, "Find the specified text\nFind", Both},
    {57637, 57637, "Insert Clipboard contents\nPaste", Both},
    {57640, 57640, "Repeat the last action\nRepeat", Both},
    {57641, 57641, "Replace specific text with different text\nReplace", Both},
    {57642, 57642, "Select the entire document\nSelect All", Both},
    {57643, 57643, "Undo the last action\nUndo", Both},
    {57644, 57644, "Redo the previously undone action\nRedo", Both},
    {57648, 57648, "Open another window for the active document\nNew Window", SingleWindowOnly},
    {57649, 57649, "Arrange icons at the bottom of the window\nArrange Icons", SingleWindowOnly},
    {57650, 57650, "Arrange windows so they overlap\nCascade Windows", SingleWindowOnly},
    {57651, 57651, "Arrange windows as non-overlapping tiles\nTile Windows", SingleWindowOnly},
    {57652, 57652, "Arrange windows as non-overlapping tiles\nTile Windows", SingleWindowOnly},
    {57653, 57653, "Split the active window into panes\nSplit", Both},
    {57664, 57664, "Display program information, version number and copyright\nAbout", Both},
    {57665, 57665, "Quit the application; prompts to save documents\nExit", Both},
    {57680, 57680, "Switch to the next window pane\nNext Pane", Both},
    {57681, 57681, "Switch back to the previous window pane\nPrevious Pane", Both},
    {59136, 59136, "EXT", DocViewOnly},
    {59137, 59137, "CAP", DocViewOnly},
    {59138, 59138, "NUM", DocViewOnly},
    {59139, 59139, "SCRL", DocViewOnly},
    {59140, 59140, "OVR", DocViewOnly},
    {59141, 59141, "REC", DocViewOnly},
    {59392, 59392, "Show or hide the toolbar\nToggle ToolBar", Both},
    {59393, 59393, "Show or hide the status bar\nToggle StatusBar", Both},
    {61184, 61184, "Change the window size", Both},
    {61185, 61185, "Change the window position", Both},
    {61186, 61186, "Reduce the window to an icon", Both},
    {61187, 61187, "Enlarge the window to full size", Both},
    {61188, 61188, "Switch to the next document window", Both},
    {61189, 61189, "Switch to the previous document window", Both},
    {61190, 61190, "Close the active window and prompts to save the documents", Both},
    {61202, 61202, "Restore the window to normal size", Both},
    {61203, 61203, "Activate Task List", Both},
    {61215, 61215, "Activate this window", SingleWindowOnly},
    {61402, 61402, "Open this document", SingleWindowOnly},
    {61445, 61445, "Close print preview mode\nCancel Preview", DocViewOnly},
};

// Expands the listing into number and text pairs for one program and compares them with the whole
// table in one go. A missing, extra, repeated, reordered or altered string therefore fails. The
// expected side is not sorted, so rows added to kListing must go in ascending number order. Number
// 128 may stand there twice because its two rows belong to different programs, and each program
// picks up just one of them.
TEST(StringTableTest, EachProgramHoldsExactlyItsListedStringsInNumberOrder) {
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        std::vector<std::pair<int32_t, std::string>> expected;
        for (const Listed& listed : kListing) {
            if (!Holds(listed.in, program)) continue;
            for (int32_t number = listed.first; number <= listed.last; ++number) {
                // Each number in the range becomes its own pair, because the table is expected to
                // hold a separate entry per number even where the text is shared.
                expected.emplace_back(number, listed.text);
            }
        }
        std::vector<std::pair<int32_t, std::string>> actual;
        for (const StringResource& entry : StringTable(program)) {
            // Both sides hold std::string, so the comparison below is made on characters and not
            // on the addresses of the texts.
            actual.emplace_back(entry.number, std::string(entry.text));
        }
        EXPECT_EQ(actual, expected);
    }
}

// Looks up single numbers and keeps an absent string apart from a present one: the result is an
// empty optional and not an empty text. Where the table test reads the entries in sequence, this
// one goes through FindString.
TEST(StringTableTest, FindStringPerProgram) {
    struct Case {
        int32_t number;
        const char* docView;  // null: no such string
        const char* singleWindow;
    };
    // Besides strings that both programs hold or only one does, the rows probe both ends of the
    // 57616 to 57631 range, gaps between listed numbers (57608, 57638, 61191), and numbers outside
    // the listing altogether: 0, -1 and 65535.
    const Case cases[] = {
        {128, "VexoraDemo\n\nVexdoc\n\n\nVexoraDemo.Document\nVexdoc Document", "WtlVexoraDemo"},
        {57344, "VexoraDemo", nullptr},
        {57345, "Ready", "Ready"},
        {57600, "Create a new document\nNew", "Create a new document\nNew"},
        {57608, nullptr, nullptr},
        {57616, "Open this document", nullptr},
        {57631, "Open this document", nullptr},
        {57638, nullptr, nullptr},
        {57648, nullptr, "Open another window for the active document\nNew Window"},
        {59137, "CAP", nullptr},
        {61191, nullptr, nullptr},
        {61215, nullptr, "Activate this window"},
        {61402, nullptr, "Open this document"},
        {61445, "Close print preview mode\nCancel Preview", nullptr},
        {0, nullptr, nullptr},
        {-1, nullptr, nullptr},
        {65535, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        for (DemoProgram program : kPrograms) {
            SCOPED_TRACE(Name(program));
            const char* expected = program == DemoProgram::DocView ? c.docView : c.singleWindow;
            const std::optional<std::string_view> found = FindString(program, c.number);
            if (expected == nullptr) {
                // The streamed message is evaluated only when the expectation fails, which is when
                // found holds a value, so the dereference does not touch an empty optional.
                EXPECT_FALSE(found.has_value()) << *found;
            } else {
                // ASSERT leaves the test at once on failure, which protects the dereference on the
                // next line. The remaining cases are then not run.
                ASSERT_TRUE(found.has_value());
                EXPECT_EQ(*found, expected);
            }
        }
    }
}

TEST(StringTableTest, TitlesNameEachProgram) {
    // The optional is compared directly with the literal. An empty optional is unequal to any
    // text, so a missing string shows up as a failed expectation without a separate presence
    // check.
    EXPECT_EQ(FindString(DemoProgram::SingleWindow, kMainTitleString), "WtlVexoraDemo");
    EXPECT_EQ(FindString(DemoProgram::DocView, kAppTitleString), "VexoraDemo");
    // The document template's first field is the document/view program's window title.
    const std::optional<std::string_view> docTemplate =
        FindString(DemoProgram::DocView, kDocTemplateString);
    ASSERT_TRUE(docTemplate.has_value());
    // The template's fields are separated by line feeds, and SplitCommandString cuts at the first
    // one. From "VexoraDemo\n\nVexdoc..." the prompt part is thus just the first field, and the
    // rest lands in the tip part, which is not looked at here.
    EXPECT_EQ(SplitCommandString(*docTemplate).statusPrompt, "VexoraDemo");
}

// Only the first line feed separates the two parts, and it belongs to neither. Without one, the
// whole text is the prompt and the tip is empty. A line feed at the start gives an empty prompt,
// one at the end an empty tip, and later ones stay in the tip, as in "one\ntwo\nthree" with the
// tip "two\nthree".
TEST(SplitCommandStringTest, PromptBeforeFirstLineFeedTipAfterIt) {
    struct Case {
        const char* text;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {"Create a new document\nNew", "Create a new document", "New"},
        {"Show or hide the toolbar\nToggle ToolBar", "Show or hide the toolbar", "Toggle ToolBar"},
        {"Open this document", "Open this document", ""},
        {"Ready", "Ready", ""},
        {"", "", ""},
        {"\nTip only", "", "Tip only"},
        {"Prompt only\n", "Prompt only", ""},
        {"one\ntwo\nthree", "one", "two\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandText split = SplitCommandString(c.text);
        EXPECT_EQ(split.statusPrompt, c.prompt);
        EXPECT_EQ(split.toolTip, c.tip);
    }
}

// Covers commands whose prompt string has the same number as the command. StatusPrompt and ToolTip
// are expected to return the two halves of that string, and empty text when the program has no
// such string.
TEST(CommandPromptTest, PromptsAndTipsOfCommands) {
    struct Case {
        int32_t command;
        In in;  // where the command has this prompt and tip; elsewhere both are empty
        const char* prompt;
        const char* tip;
    };
    // The last two rows cover the empty result in two ways. Command 57652 has a string in
    // SingleWindow only, so Holds turns the DocView expectation into empty text. Command 57608 has
    // none in either program, so its row is marked Both and spells out the empty texts itself.
    const Case cases[] = {
        {57600, Both, "Create a new document", "New"},
        {57601, Both, "Open an existing document", "Open"},
        {57603, Both, "Save the active document", "Save"},
        {57604, Both, "Save the active document with a new name", "Save As"},
        {57606, Both, "Change the printer and printing options", "Print Setup"},
        {57607, Both, "Print the active document", "Print"},
        {57609, Both, "Display full pages", "Print Preview"},
        {57634, Both, "Copy the selection and put it on the Clipboard", "Copy"},
        {57635, Both, "Cut the selection and put it on the Clipboard", "Cut"},
        {57637, Both, "Insert Clipboard contents", "Paste"},
        {57643, Both, "Undo the last action", "Undo"},
        {57664, Both, "Display program information, version number and copyright", "About"},
        {57665, Both, "Quit the application; prompts to save documents", "Exit"},
        {57680, Both, "Switch to the next window pane", "Next Pane"},
        {57681, Both, "Switch back to the previous window pane", "Previous Pane"},
        {59392, Both, "Show or hide the toolbar", "Toggle ToolBar"},
        {59393, Both, "Show or hide the status bar", "Toggle StatusBar"},
        {57652, SingleWindowOnly, "Arrange windows as non-overlapping tiles", "Tile Windows"},
        {57608, Both, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (DemoProgram program : kPrograms) {
            SCOPED_TRACE(Name(program));
            const bool holds = Holds(c.in, program);
            EXPECT_EQ(StatusPrompt(program, c.command), holds ? c.prompt : "");
            EXPECT_EQ(ToolTip(program, c.command), holds ? c.tip : "");
        }
    }
}

// Covers commands whose prompt string has a different number from the command, and the boundaries
// of those ranges. The chosen number and the resulting prompt are checked separately, so a wrong
// mapping can be told from a wrong or missing text.
TEST(CommandPromptTest, SharedPromptStrings) {
    struct Case {
        const char* name;
        int32_t command;
        int32_t docViewString;
        int32_t singleWindowString;
        const char* docViewPrompt;
        const char* singleWindowPrompt;
    };
    // In the system command rows, each step of 0x10 above 0xF000 moves one string on from 61184:
    // 0xF060 is six steps, giving 61190, and 0xF120 is eighteen, giving 61202. The last step
    // tested, 0xF1E0, is thirty and gives 61214, just below SingleWindow's string 61215. Recent
    // files keep their own number in DocView but share 61402 in SingleWindow. From 65280 up,
    // SingleWindow uses 61215 while DocView keeps the command number; 65279 is still unchanged in
    // both.
    const Case cases[] = {
        {"size", 0xF000, 61184, 61184, "Change the window size", "Change the window size"},
        {"move", 0xF010, 61185, 61185, "Change the window position", "Change the window position"},
        {"minimise", 0xF020, 61186, 61186, "Reduce the window to an icon",
         "Reduce the window to an icon"},
        {"maximise", 0xF030, 61187, 61187, "Enlarge the window to full size",
         "Enlarge the window to full size"},
        {"close", 0xF060, 61190, 61190, "Close the active window and prompts to save the documents",
         "Close the active window and prompts to save the documents"},
        {"restore", 0xF120, 61202, 61202, "Restore the window to normal size",
         "Restore the window to normal size"},
        {"task list", 0xF130, 61203, 61203, "Activate Task List", "Activate Task List"},
        {"system command without a prompt", 0xF070, 61191, 61191, "", ""},
        {"last system command step", 0xF1E0, 61214, 61214, "", ""},
        {"first recent file", 57616, 57616, 61402, "Open this document", "Open this document"},
        {"last recent file", 57631, 57631, 61402, "Open this document", "Open this document"},
        {"above 65279", 65280, 65280, 61215, "", "Activate this window"},
        {"highest number", 65535, 65535, 61215, "", "Activate this window"},
        {"65279 itself", 65279, 65279, 65279, "", ""},
        {"no command", 0, 0, 0, "", ""},
        {"plain command", 57600, 57600, 57600, "Create a new document", "Create a new document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is expected even where the table holds no such string. For 0xF070 it is
        // 61191, which neither program lists, and the absence only shows in the prompt checks
        // below as empty text.
        EXPECT_EQ(PromptStringNumber(DemoProgram::DocView, c.command), c.docViewString);
        EXPECT_EQ(PromptStringNumber(DemoProgram::SingleWindow, c.command), c.singleWindowString);
        EXPECT_EQ(StatusPrompt(DemoProgram::DocView, c.command), c.docViewPrompt);
        EXPECT_EQ(StatusPrompt(DemoProgram::SingleWindow, c.command), c.singleWindowPrompt);
    }
}

// The two programs share the expected fixed fields except for the file type, so that is the one
// value carried per case.
TEST(VersionInfoTest, FixedFieldsOfEachProgram) {
    struct Case {
        DemoProgram program;
        uint32_t fileType;
    };
    const Case cases[] = {{DemoProgram::DocView, 1}, {DemoProgram::SingleWindow, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.program));
        const VersionInfo& info = ProgramVersion(c.program);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ(info.fileVersion, (std::array<uint16_t, 4>{1, 0, 0, 1}));
        EXPECT_EQ(info.productVersion, (std::array<uint16_t, 4>{1, 0, 0, 1}));
        EXPECT_EQ(info.fileFlags, 0u);
        EXPECT_EQ(info.fileOs, 4u);
        EXPECT_EQ(info.fileType, c.fileType);
        // The block name is the language and the code page written as four hexadecimal digits
        // each: 0409 followed by 04B0. The three expectations must change together.
        EXPECT_EQ(info.stringBlock, "040904B0");
        EXPECT_EQ(info.language, 0x0409);
        EXPECT_EQ(info.codePage, 0x04B0);
    }
}

// Keeps an absent key apart from one that is present with an empty value. LegalTrademarks shows
// the difference: it is absent in SingleWindow and present but empty in DocView. Comments is
// absent in both.
TEST(VersionInfoTest, StringsOfEachProgram) {
    struct Case {
        const char* key;
        // The SingleWindow value comes first here, the reverse of the order in the FindString
        // cases, so rows must not be carried over between the two tables without swapping the
        // columns.
        const char* singleWindow;  // null: absent
        const char* docView;
    };
    const Case cases[] = {
        {"CompanyName", "", ""},
        {"FileDescription", "WtlVexoraDemo Module", "VexoraDemo MFC Application"},
        {"FileVersion", "1, 0, 0, 1", "1, 0, 0, 1"},
        {"InternalName", "WtlVexoraDemo", "VexoraDemo"},
        {"OriginalFilename", "WtlVexoraDemo", "VexoraDemo"},
        {"ProductName", "WtlVexoraDemo Module", "VexoraDemo Application"},
        {"ProductVersion", "1, 0, 0, 1", "1, 0, 0, 1"},
        {"LegalTrademarks", nullptr, ""},
        {"Comments", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (DemoProgram program : kPrograms) {
            SCOPED_TRACE(Name(program));
            // A null pointer asks for an empty optional, while "" asks for a value of length zero,
            // so the two must not be interchanged in the rows above.
            const char* expected = program == DemoProgram::DocView ? c.docView : c.singleWindow;
            const std::optional<std::string_view> value =
                VersionValue(ProgramVersion(program), c.key);
            if (expected == nullptr) {
                EXPECT_FALSE(value.has_value());
            } else {
                ASSERT_TRUE(value.has_value());
                EXPECT_EQ(*value, expected);
            }
        }
    }
}

TEST(VersionInfoTest, CopyrightLineIsPresentAndNoKeyRepeats) {
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(Name(program));
        const VersionInfo& info = ProgramVersion(program);
        const std::optional<std::string_view> copyright = VersionValue(info, "LegalCopyright");
        ASSERT_TRUE(copyright.has_value());
        EXPECT_FALSE(copyright->empty());
        for (size_t i = 0; i < info.strings.size(); ++i) {
            // Starting at i + 1 compares each pair once and keeps an entry from being compared
            // with itself: three strings give (0,1), (0,2) and (1,2). It also avoids computing
            // size() - 1, which would wrap around for an empty list.
            for (size_t j = i + 1; j < info.strings.size(); ++j) {
                EXPECT_NE(info.strings[i].key, info.strings[j].key);
            }
        }
    }
}

}  // namespace
}  // namespace vexora
