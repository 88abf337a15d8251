// Menu 128 of both programs; see menu.h.
#include "demo_data/menu.h"

#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

// Builds one menu tree per program and hands out a reference to the kept one. The popups are first
// gathered as separate item lists, where the program decides only the recent-file entry and the
// About text, and are then moved into the menu bar in display order. Both trees are made on the
// first request, and later calls only choose between them.
std::vector<MenuItem> BuildMainMenu(DemoProgram program) {
    std::vector<MenuItem> file{
        MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
        MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
        MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE),
        MenuCommand("Save &As...", ID_FILE_SAVE_AS),
        MenuSeparator(),
        MenuCommand("&Print...\tCtrl+P", ID_FILE_PRINT),
        MenuCommand("Print Pre&view", ID_FILE_PRINT_PREVIEW),
        MenuCommand("P&rint Setup...", ID_FILE_PRINT_SETUP),
        MenuSeparator(),
    };
    if (program == DemoProgram::DocView) {
        // Stands in for the recent-file list, which replaces it once a file has been opened.
        file.push_back(MenuCommand("Recent File", ID_FILE_MRU_FILE1, /*grayed=*/true));
        // The list built above already ends in a separator, so this second one keeps the
        // placeholder apart from Exit; the single-window menu goes straight from the first
        // separator to Exit.
        file.push_back(MenuSeparator());
    }
    file.push_back(MenuCommand("E&xit", ID_APP_EXIT));

    std::vector<MenuItem> edit{
        MenuCommand("&Undo\tCtrl+Z", ID_EDIT_UNDO),   MenuSeparator(),
        MenuCommand("Cu&t\tCtrl+X", ID_EDIT_CUT),     MenuCommand("&Copy\tCtrl+C", ID_EDIT_COPY),
        MenuCommand("&Paste\tCtrl+V", ID_EDIT_PASTE),
    };
    std::vector<MenuItem> view{
        MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
        MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR),
    };
    const std::string_view about =
        program == DemoProgram::DocView ? "&About VexoraDemo..." : "&About WtlVexoraDemo...";
    std::vector<MenuItem> help{MenuCommand(about, ID_APP_ABOUT)};

    return {
        MenuPopup("&File", std::move(file)),
        MenuPopup("&Edit", std::move(edit)),
        MenuPopup("&View", std::move(view)),
        MenuPopup("&Help", std::move(help)),
    };
}

}  // namespace

const std::vector<MenuItem>& MainMenu(DemoProgram program) {
    static const std::vector<MenuItem> docView = BuildMainMenu(DemoProgram::DocView);
    static const std::vector<MenuItem> singleWindow = BuildMainMenu(DemoProgram::SingleWindow);
    // Both operands are lvalues of the same type, so the result binds to the static tree and
    // nothing is copied.
    return program == DemoProgram::DocView ? docView : singleWindow;
}

}  // namespace vexora
