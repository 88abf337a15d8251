// The string tables of both programs; see string_table.h.
#include "demo_data/string_table.h"

#include <algorithm>
#include <vector>

#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

// Expands one shared list of strings into a table for each program and answers lookups in it by
// number. The bits here mark which programs hold a run; both tables are built on first use and
// then kept. For a status prompt the command is first mapped to the number its text is filed
// under, then the string is looked up and its prompt part returned; a tool tip skips the mapping.
// A number with no string gives an empty text.
enum : uint8_t { kDocView = 1, kSingleWindow = 2, kBoth = kDocView | kSingleWindow };

// A run of numbers from `first` to `last` that all hold `text`, in the programs named by `in`.
struct StringRun {
    // Both ends are included; a run whose `last` is below `first` would add nothing.
    int32_t first;
    int32_t last;
    std::string_view text;
    // A mask of the program bits, tested with a bitwise and, so a run marked 0 would end up in
    // neither table.
    uint8_t in;
};

constexpr StringRun Single(int32_t number, std::string_view text, uint8_t in) {
    return {number, number, text, in};
}

// Most command strings are in both tables, whether or not the program has the command, so
// that a kit's standard commands find their prompts.
constexpr StringRun kStringRuns[] = {
    Single(128, "VexoraDemo\n\nVexdoc\n\n\nVexoraDemo.Document\nVexdoc Document", kDocView),
    Single(128, "WtlVexoraDemo", kSingleWindow),
    Single(57344, "VexoraDemo", kDocView),
    Single(57345, "Ready", kBoth),
    Single(57600, "Create a new document\nNew", kBoth),
    Single(57601, "Open an existing document\nOpen", kBoth),
    Single(57602, "Close the active document\nClose", kBoth),
    Single(57603, "Save the active document\nSave", kBoth),
    Single(57604, "Save the active document with a new name\nSave As", kBoth),
    Single(57605, "Change the printing options\nPage Setup", kBoth),
    Single(57606, "Change the printer and printing options\nPrint Setup", kBoth),
    Single(57607, "Print the active document\nPrint", kBoth),
    Single(57609, "Display full pages\nPrint Preview", kBoth),
    {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, "Open this document", kDocView},
    Single(57632, "Erase the selection\nErase", kBoth),
    Single(57633, "Erase everything\nErase All", kBoth),
    Single(57634, "Copy the selection and put it on the Clipboard\nCopy", kBoth),
    Single(57635, "Cut the selection and put it on the Clipboard\nCut", kBoth),
    Single(57636, "Find the specified text\nFind", kBoth),
    Single(57637, "Insert Clipboard contents\nPaste", kBoth),
    Single(57640, "Repeat the last action\nRepeat", kBoth),
    Single(57641, "Replace specific text with different text\nReplace", kBoth),
    Single(57642, "Select the entire document\nSelect All", kBoth),
    Single(57643, "Undo the last action\nUndo", kBoth),
    Single(57644, "Redo the previously undone action\nRedo", kBoth),
    Single(57648, "Open another window for the active document\nNew Window", kSingleWindow),
    Single(57649, "Arrange icons at the bottom of the window\nArrange Icons", kSingleWindow),
    Single(57650, "Arrange windows so they overlap\nCascade Windows", kSingleWindow),
    Single(57651, "Arrange windows as non-overlapping tiles\nTile Windows", kSingleWindow),
    Single(57652, "Arrange windows as non-overlapping tiles\nTile Windows", kSingleWindow),
    Single(57653, "Split the active window into panes\nSplit", kBoth),
    Single(57664, "Display program information, version number and copyright\nAbout", kBoth),
    Single(57665, "Quit the application; prompts to save documents\nExit", kBoth),
    Single(57680, "Switch to the next window pane\nNext Pane", kBoth),
    Single(57681, "Switch back to the previous window pane\nPrevious Pane", kBoth),
    Single(59136, "EXT", kDocView),
    Single(59137, "CAP", kDocView),
    Single(59138, "NUM", kDocView),
    Single(59139, "SCRL", kDocView),
    Single(59140, "OVR", kDocView),
    Single(59141, "REC", kDocView),
    Single(59392, "Show or hide the toolbar\nToggle ToolBar", kBoth),
    Single(59393, "Show or hide the status bar\nToggle StatusBar", kBoth),
    Single(61184, "Change the window size", kBoth),
    Single(61185, "Change the window position", kBoth),
    Single(61186, "Reduce the window to an icon", kBoth),
    Single(61187, "Enlarge the window to full size", kBoth),
    Single(61188, "Switch to the next document window", kBoth),
    Single(61189, "Switch to the previous document window", kBoth),
    Single(61190, "Close the active window and prompts to save the documents", kBoth),
    Single(61202, "Restore the window to normal size", kBoth),
    Single(61203, "Activate Task List", kBoth),
    Single(61215, "Activate this window", kSingleWindow),
    Single(61402, "Open this document", kSingleWindow),
    Single(61445, "Close print preview mode\nCancel Preview", kDocView),
};

// `program` is meant to be a single bit: number 128 is listed once for each program, so a table
// built for kBoth would hold it twice.
std::vector<StringResource> BuildTable(uint8_t program) {
    std::vector<StringResource> table;
    for (const StringRun& run : kStringRuns) {
        if ((run.in & program) == 0) continue;
        for (int32_t number = run.first; number <= run.last; ++number) {
            // Each number of a run gets an entry of its own with the same text, so a lookup only
            // has to match single numbers and knows nothing of runs.
            table.push_back({number, run.text});
        }
    }
    // Sorting here keeps the increasing order promised to callers even if a run is added out of
    // place in the list above; entries with equal numbers would stay in their listed order.
    std::stable_sort(
        table.begin(), table.end(),
        [](const StringResource& a, const StringResource& b) { return a.number < b.number; });
    return table;
}

}  // namespace

std::span<const StringResource> StringTable(DemoProgram program) {
    static const std::vector<StringResource> docView = BuildTable(kDocView);
    static const std::vector<StringResource> singleWindow = BuildTable(kSingleWindow);
    return program == DemoProgram::DocView ? docView : singleWindow;
}

std::optional<std::string_view> FindString(DemoProgram program, int32_t number) {
    // A throwaway wrapper that lets the kit's own lookup search the table. The table is static and
    // its texts are literals, so both outlive it.
    const ResourceModule module{.strings = StringTable(program)};
    return module.FindString(number);
}

int32_t PromptStringNumber(DemoProgram program, int32_t command) {
    // A result of 0 is taken to mean that `command` is not a system command, and control falls
    // through to the tests below.
    if (const int32_t system = SystemCommandPromptNumber(command)) return system;
    if (program == DemoProgram::SingleWindow) {
        // The run of recent-file strings is marked for document/view only, so here these commands
        // need the one shared string. In the document/view program the command comes back
        // unchanged and finds its text in that run.
        if (IsRecentFileCommand(command)) return kRecentFilePromptString;
        if (command >= kHighCommandFirst) return kHighCommandPromptString;
    }
    return command;
}

// Command 57600 keeps its own number, finds "Create a new document\nNew" and yields "Create a new
// document".
std::string_view StatusPrompt(DemoProgram program, int32_t command) {
    const std::optional<std::string_view> text =
        FindString(program, PromptStringNumber(program, command));
    return text ? SplitCommandString(*text).statusPrompt : std::string_view{};
}

// Looks up the command's own number, without the mapping StatusPrompt uses, so a recent-file
// command in the single-window program has a prompt but no tip. For 57600 the tip is "New".
std::string_view ToolTip(DemoProgram program, int32_t command) {
    const std::optional<std::string_view> text = FindString(program, command);
    return text ? SplitCommandString(*text).toolTip : std::string_view{};
}

}  // namespace vexora
