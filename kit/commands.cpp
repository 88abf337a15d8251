// Names of the standard command numbers and the kit's own texts; see commands.h.
#include "kit/commands.h"

namespace vexora::kit {
namespace {

// The names are string literals, so the views that CommandName returns stay valid for the whole
// run.
struct NamedCommand {
    int32_t command;
    std::string_view name;
};

// A command added to the header needs a row here, or CommandName gives an empty text for it. The
// recent-file rows count from 0 while their names count from 1: RecentFileCommand(2) is 57618,
// named ID_FILE_MRU_FILE3.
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
    {RecentFileCommand(0), "ID_FILE_MRU_FILE1"},
    {RecentFileCommand(1), "ID_FILE_MRU_FILE2"},
    {RecentFileCommand(2), "ID_FILE_MRU_FILE3"},
    {RecentFileCommand(3), "ID_FILE_MRU_FILE4"},
    {RecentFileCommand(4), "ID_FILE_MRU_FILE5"},
    {RecentFileCommand(5), "ID_FILE_MRU_FILE6"},
    {RecentFileCommand(6), "ID_FILE_MRU_FILE7"},
    {RecentFileCommand(7), "ID_FILE_MRU_FILE8"},
    {RecentFileCommand(8), "ID_FILE_MRU_FILE9"},
    {RecentFileCommand(9), "ID_FILE_MRU_FILE10"},
    {RecentFileCommand(10), "ID_FILE_MRU_FILE11"},
    {RecentFileCommand(11), "ID_FILE_MRU_FILE12"},
    {RecentFileCommand(12), "ID_FILE_MRU_FILE13"},
    {RecentFileCommand(13), "ID_FILE_MRU_FILE14"},
    {RecentFileCommand(14), "ID_FILE_MRU_FILE15"},
    {RecentFileCommand(15), "ID_FILE_MRU_FILE16"},
    {ID_EDIT_COPY, "ID_EDIT_COPY"},
    {ID_EDIT_CUT, "ID_EDIT_CUT"},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE"},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO"},
    {ID_APP_ABOUT, "ID_APP_ABOUT"},
    {ID_APP_EXIT, "ID_APP_EXIT"},
    {ID_NEXT_PANE, "ID_NEXT_PANE"},
    {ID_PREV_PANE, "ID_PREV_PANE"},
    {ID_PREVIEW_CLOSE, "ID_PREVIEW_CLOSE"},
    {ID_PREVIEW_NUMPAGE, "ID_PREVIEW_NUMPAGE"},
    {ID_PREVIEW_NEXT, "ID_PREVIEW_NEXT"},
    {ID_PREVIEW_PREV, "ID_PREVIEW_PREV"},
    {ID_PREVIEW_PRINT, "ID_PREVIEW_PRINT"},
    {ID_PREVIEW_ZOOMIN, "ID_PREVIEW_ZOOMIN"},
    {ID_PREVIEW_ZOOMOUT, "ID_PREVIEW_ZOOMOUT"},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR"},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR"},
};

// System commands run in steps of 16 from 0xF000; past 0xF1E0 the prompt numbers would run into
// the strings that follow the system-menu prompts, so only this range is mapped.
constexpr int32_t kSystemCommandEnd = kSystemCommandFirst + 16 * 31;

// Pairs a string number with its text; as with the names above, the views point at literals.
struct StandardText {
    int32_t number;
    std::string_view text;
};

// Texts are stored raw: %1 and %2 are still to be filled in by the caller, and & marks a menu or
// button mnemonic. The line break in the preview's close text separates its prompt from its tip.
// Rows need not be in number order, because the lookup scans them all.
constexpr StandardText kStandardTexts[] = {
    {kIdleMessageString, "Ready"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {kToolbarExtensionString, "More buttons"},
    {kUntitledString, "Untitled"},
    {kOpenFileTitleString, "Open"},
    {kSaveAsTitleString, "Save As"},
    {kAllFilesFilterString, "All Files (*)"},
    {kFailedToOpenFileString, "The file %1 could not be opened.\n%2"},
    {kFailedToSaveFileString, "The file %1 could not be saved.\n%2"},
    {kFailedToCreateDocString, "The document could not be created."},
    {kFailedToPrintString, "The document could not be printed."},
    {kRecentFileEntryString, "&%1 %2"},
    {kNameIsFolderString, "The name is that of a folder."},
    {kNameIsNoFileString, "The name is not that of a file."},
    {kCaptionSeparatorString, " - "},
    {kPreviewClosePromptString, "Close print preview mode\nCancel Preview"},
    {kPreviewPrintString, "&Print..."},
    {kPreviewNextString, "&Next Page"},
    {kPreviewPrevString, "Pre&v Page"},
    {kPreviewTwoPageString, "&Two Page"},
    {kPreviewOnePageString, "&One Page"},
    {kPreviewZoomInString, "Zoom &In"},
    {kPreviewZoomOutString, "Zoom &Out"},
    {kPreviewCloseString, "&Close"},
    {kOkString, "OK"},
    {kAbbreviationString, "..."},
    {kNoDisplayString,
     "%1: no display to show its windows on (%2); set QT_QPA_PLATFORM=offscreen to run it "
     "headless"},
    {kDisplayNotSetString, "DISPLAY is not set"},
    {kDisplayNotOpenedString, "the display %1 could not be opened"},
};

}  // namespace

// Indicator and prompt numbers are not commands here, so 59136 (ID_INDICATOR_EXT) gives an empty
// text.
std::string_view CommandName(int32_t command) {
    for (const NamedCommand& named : kNamedCommands) {
        if (named.command == command) return named.name;
    }
    return {};
}

int32_t SystemCommandPromptNumber(int32_t command) {
    // The lower bound must be tested before the division: 61439 would give -1 / 16, which
    // truncates to 0 and would pass for the first prompt. The end is exclusive, since 0xF1F0 would
    // map to 61215, the prompt for high commands.
    if (command < kSystemCommandFirst || command >= kSystemCommandEnd) return 0;
    // The division drops the low four bits, so 0xF012 shares the prompt of 0xF010, which is 61185.
    // The last command, 0xF1E0, gives 61184 + 30 = 61214.
    return kSystemCommandPromptFirst + (command - kSystemCommandFirst) / 16;
}

std::string_view StandardString(int32_t number) {
    // The first row with the number wins, so a second row for the same number would never be
    // reached.
    for (const StandardText& entry : kStandardTexts) {
        if (entry.number == number) return entry.text;
    }
    // Numbers without a row, such as kAppTitleString or the system-menu prompts, end here; an
    // empty view tells the caller that the kit has no text of its own.
    return {};
}

}  // namespace vexora::kit
