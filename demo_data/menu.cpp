// Menu 128 of both programs; see menu.h.
#include "demo_data/menu.h"

#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

MenuItem Command(std::string_view text, int32_t command) {
    MenuItem item;
    item.text = text;
    item.command = command;
    return item;
}

MenuItem Separator() {
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

MenuItem Popup(std::string_view text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItem::Kind::Popup;
    item.text = text;
    item.items = std::move(items);
    return item;
}

std::vector<MenuItem> BuildMainMenu(DemoProgram program) {
    std::vector<MenuItem> file{
        Command("&New\tCtrl+N", ID_FILE_NEW),
        Command("&Open...\tCtrl+O", ID_FILE_OPEN),
        Command("&Save\tCtrl+S", ID_FILE_SAVE),
        Command("Save &As...", ID_FILE_SAVE_AS),
        Separator(),
        Command("&Print...\tCtrl+P", ID_FILE_PRINT),
        Command("Print Pre&view", ID_FILE_PRINT_PREVIEW),
        Command("P&rint Setup...", ID_FILE_PRINT_SETUP),
        Separator(),
    };
    if (program == DemoProgram::DocView) {
        // Stands in for the recent-file list, which replaces it once a file has been opened.
        MenuItem recent = Command("Recent File", ID_FILE_MRU_FILE1);
        recent.grayed = true;
        file.push_back(recent);
        file.push_back(Separator());
    }
    file.push_back(Command("E&xit", ID_APP_EXIT));

    std::vector<MenuItem> edit{
        Command("&Undo\tCtrl+Z", ID_EDIT_UNDO),   Separator(),
        Command("Cu&t\tCtrl+X", ID_EDIT_CUT),     Command("&Copy\tCtrl+C", ID_EDIT_COPY),
        Command("&Paste\tCtrl+V", ID_EDIT_PASTE),
    };
    std::vector<MenuItem> view{
        Command("&Toolbar", ID_VIEW_TOOLBAR),
        Command("&Status Bar", ID_VIEW_STATUS_BAR),
    };
    const std::string_view about =
        program == DemoProgram::DocView ? "&About VexoraDemo..." : "&About WtlVexoraDemo...";
    std::vector<MenuItem> help{Command(about, ID_APP_ABOUT)};

    return {
        Popup("&File", std::move(file)),
        Popup("&Edit", std::move(edit)),
        Popup("&View", std::move(view)),
        Popup("&Help", std::move(help)),
    };
}

}  // namespace

const std::vector<MenuItem>& MainMenu(DemoProgram program) {
    static const std::vector<MenuItem> docView = BuildMainMenu(DemoProgram::DocView);
    static const std::vector<MenuItem> singleWindow = BuildMainMenu(DemoProgram::SingleWindow);
    return program == DemoProgram::DocView ? docView : singleWindow;
}

}  // namespace vexora
