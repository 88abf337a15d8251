// The kit's own vocabulary: the standard command numbers that its frames route, enable and
// disable (file, edit, view, help, the recent-file range), the numbers of the strings it loads
// by itself (idle prompt, indicators, system-menu prompts), and its own texts: for those strings
// when a program's resource module leaves them out, and what the kit says by itself (the
// framework's file and print messages, the no-display line). The numbers of the strings a program
// may give are the window kits' predefined identifiers, because a program's string table is keyed
// by the same numbers; the texts that are the kit's alone are numbered after them. No Qt here.
// Covered by tests/kit/resources/resource_module_test.cpp.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexora::kit {

inline constexpr int32_t ID_FILE_NEW = 57600;
inline constexpr int32_t ID_FILE_OPEN = 57601;
inline constexpr int32_t ID_FILE_CLOSE = 57602;
inline constexpr int32_t ID_FILE_SAVE = 57603;
inline constexpr int32_t ID_FILE_SAVE_AS = 57604;
inline constexpr int32_t ID_FILE_PAGE_SETUP = 57605;
inline constexpr int32_t ID_FILE_PRINT_SETUP = 57606;
inline constexpr int32_t ID_FILE_PRINT = 57607;
inline constexpr int32_t ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int32_t ID_FILE_PRINT_PREVIEW = 57609;
// Recently used files, 16 consecutive numbers; a program's list shows as many as it asks for.
inline constexpr int32_t ID_FILE_MRU_FILE1 = 57616;
inline constexpr int32_t ID_FILE_MRU_FILE16 = 57631;
inline constexpr int32_t ID_EDIT_COPY = 57634;
inline constexpr int32_t ID_EDIT_CUT = 57635;
inline constexpr int32_t ID_EDIT_PASTE = 57637;
inline constexpr int32_t ID_EDIT_UNDO = 57643;
inline constexpr int32_t ID_APP_ABOUT = 57664;
inline constexpr int32_t ID_APP_EXIT = 57665;
inline constexpr int32_t ID_NEXT_PANE = 57680;
inline constexpr int32_t ID_PREV_PANE = 57681;
// Also the child-window numbers of the toolbar and the status bar.
inline constexpr int32_t ID_VIEW_TOOLBAR = 59392;
inline constexpr int32_t ID_VIEW_STATUS_BAR = 59393;
// Status-bar indicator panes; each pane's text is the string of its number.
inline constexpr int32_t ID_INDICATOR_EXT = 59136;
inline constexpr int32_t ID_INDICATOR_CAPS = 59137;
inline constexpr int32_t ID_INDICATOR_NUM = 59138;
inline constexpr int32_t ID_INDICATOR_SCRL = 59139;
inline constexpr int32_t ID_INDICATOR_OVR = 59140;
inline constexpr int32_t ID_INDICATOR_REC = 59141;

// The buttons of a document/view frame's print preview bar.
inline constexpr int32_t ID_PREVIEW_CLOSE = 58112;
inline constexpr int32_t ID_PREVIEW_NUMPAGE = 58113;  // one page or two
inline constexpr int32_t ID_PREVIEW_NEXT = 58114;
inline constexpr int32_t ID_PREVIEW_PREV = 58115;
inline constexpr int32_t ID_PREVIEW_PRINT = 58116;
inline constexpr int32_t ID_PREVIEW_ZOOMIN = 58117;
inline constexpr int32_t ID_PREVIEW_ZOOMOUT = 58118;

// The recent-file command for entry `index` (0 to 15) of the list.
constexpr int32_t RecentFileCommand(int32_t index) {
    return ID_FILE_MRU_FILE1 + index;
}
constexpr bool IsRecentFileCommand(int32_t command) {
    return command >= ID_FILE_MRU_FILE1 && command <= ID_FILE_MRU_FILE16;
}

// The kit's name of a command number ("ID_FILE_NEW", "ID_FILE_MRU_FILE3"), or an empty text
// for a number that is not one of the commands above.
std::string_view CommandName(int32_t command);

// Strings the kit loads by number from the program's module.
inline constexpr int32_t kAppTitleString = 57344;     // the application's title
inline constexpr int32_t kIdleMessageString = 57345;  // the status bar's idle text
// Prompts of the system menu's commands: system command 0xF000 + 16 k has string 61184 + k.
inline constexpr int32_t kSystemCommandFirst = 0xF000;
inline constexpr int32_t kSystemCommandPromptFirst = 61184;
// A single-window frame's prompts shared by many commands: one for every number above 65279,
// one for every recent-file command.
inline constexpr int32_t kHighCommandFirst = 65280;
inline constexpr int32_t kHighCommandPromptString = 61215;
inline constexpr int32_t kRecentFilePromptString = 61402;
// The number of the system-menu prompt for `command`, or 0 when it is no system command.
int32_t SystemCommandPromptNumber(int32_t command);

// The prompt and tip of the print preview's Close button.
inline constexpr int32_t kPreviewClosePromptString = 61445;

// The kit's own name for a toolbar's extension button, which opens the buttons that do not fit.
inline constexpr int32_t kToolbarExtensionString = 61500;

// What the document/view framework says by itself. These texts are the kit's alone: it loads
// them with KitText, never from a program's module.
inline constexpr int32_t kUntitledString = 61501;        // a document that has no file yet
inline constexpr int32_t kOpenFileTitleString = 61502;   // caption of the open dialog
inline constexpr int32_t kSaveAsTitleString = 61503;     // caption of the save dialog
inline constexpr int32_t kAllFilesFilterString = 61504;  // the file dialogs' only filter
// A file that could not be opened or saved: %1 its name, %2 the system's reason.
inline constexpr int32_t kFailedToOpenFileString = 61505;
inline constexpr int32_t kFailedToSaveFileString = 61506;
inline constexpr int32_t kFailedToCreateDocString = 61507;  // no document, frame or view made
inline constexpr int32_t kFailedToPrintString = 61508;      // the printer could not be started
inline constexpr int32_t kRecentFileEntryString = 61509;    // a menu item: %1 number, %2 file
// The reasons given when a folder, or a named pipe, a device or a socket, is opened as a file.
inline constexpr int32_t kNameIsFolderString = 61510;
inline constexpr int32_t kNameIsNoFileString = 61511;
// Between the document's title and the program's in a frame's caption.
inline constexpr int32_t kCaptionSeparatorString = 61512;

// The print preview bar's button texts. The kit's alone, as above.
inline constexpr int32_t kPreviewPrintString = 61513;
inline constexpr int32_t kPreviewNextString = 61514;
inline constexpr int32_t kPreviewPrevString = 61515;
inline constexpr int32_t kPreviewTwoPageString = 61516;
inline constexpr int32_t kPreviewOnePageString = 61517;
inline constexpr int32_t kPreviewZoomInString = 61518;
inline constexpr int32_t kPreviewZoomOutString = 61519;
inline constexpr int32_t kPreviewCloseString = 61523;
// What stands for the folders left out of a shortened file name.
inline constexpr int32_t kAbbreviationString = 61525;
// The button that takes the Print Setup dialog's choice.
inline constexpr int32_t kOkString = 61524;

// The line a program prints on standard error when it has no display to show its windows on:
// %1 the program's name, %2 what is missing, which is one of the two texts after it (%1 there is
// the value of DISPLAY). The kit's alone, as above.
inline constexpr int32_t kNoDisplayString = 61520;
inline constexpr int32_t kDisplayNotSetString = 61521;
inline constexpr int32_t kDisplayNotOpenedString = 61522;

// The kit's own text for string `number`, empty for any other number: every text of the kit's
// own is here. The kit loads them through LoadStringResource (resource_module.h), which prefers
// the string of the same number in the program's module, and KitText (qt_text.h) for those that
// are the kit's alone.
std::string_view StandardString(int32_t number);

}  // namespace vexora::kit
