// Names of the shared command numbers; see commands.h.
#include "demo_data/commands.h"

namespace vexora {
namespace {

// Turns a command number back into its symbolic name by scanning a constant table of number and
// name pairs from the top. The names are views of string literals, so a returned name stays valid
// for the whole run.
struct NamedCommand {
    int32_t command;
    std::string_view name;
};

// The recent-file rows use plain numbers because the header names only the first and last of the
// range. They must stay consecutive to match RecentFileCommand: index 2 gives 57616 + 2 = 57618,
// the row for ID_FILE_MRU_FILE3.
constexpr NamedCommand kNamedCommands[] = {
    {ID_FILE_NEW, "ID_FILE_NEW"},
    {ID_FILE_OPEN, "ID_FILE_OPEN"},
    {ID_FILE_CLOSE, "ID_FILE_CLOSE"},
    {ID_FILE_SAVE, "ID_FILE_SAVE"},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS"},
    {ID_FILE_PAGE_SETUP, "ID_FILE_PAGE_SETUP"},
    {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP"},
    {ID_FILE_PRINT, "ID_FILE_PRINT"},
    {ID_FILE_PRINT_DIRECT, "ID_FILE_PRINT_DIRECT"},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW"},
    {57616, "ID_FILE_MRU_FILE1"},
    {57617, "ID_FILE_MRU_FILE2"},
    {57618, "ID_FILE_MRU_FILE3"},
    {57619, "ID_FILE_MRU_FILE4"},
    {57620, "ID_FILE_MRU_FILE5"},
    {57621, "ID_FILE_MRU_FILE6"},
    {57622, "ID_FILE_MRU_FILE7"},
    {57623, "ID_FILE_MRU_FILE8"},
    {57624, "ID_FILE_MRU_FILE9"},
    {57625, "ID_FILE_MRU_FILE10"},
    {57626, "ID_FILE_MRU_FILE11"},
    {57627, "ID_FILE_MRU_FILE12"},
    {57628, "ID_FILE_MRU_FILE13"},
    {57629, "ID_FILE_MRU_FILE14"},
    {57630, "ID_FILE_MRU_FILE15"},
    {57631, "ID_FILE_MRU_FILE16"},
    {ID_EDIT_COPY, "ID_EDIT_COPY"},
    {ID_EDIT_CUT, "ID_EDIT_CUT"},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE"},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO"},
    {ID_APP_ABOUT, "ID_APP_ABOUT"},
    {ID_APP_EXIT, "ID_APP_EXIT"},
    {ID_NEXT_PANE, "ID_NEXT_PANE"},
    {ID_PREV_PANE, "ID_PREV_PANE"},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR"},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR"},
};

}  // namespace

std::string_view CommandName(int32_t command) {
    for (const NamedCommand& named : kNamedCommands) {
        if (named.command == command) return named.name;
    }
    // A number in a gap, such as 57632, gets here; the empty view's data() is null, so test
    // empty() before using it as a C string.
    return {};
}

}  // namespace vexora
