// Command numbers shared by both programs' menus, accelerators and toolbar buttons. They keep the
// numbers and names of the window kits' predefined commands, because the string table is keyed
// by the same numbers. Covered by tests/demo_data/resources_test.cpp.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexora {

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
// Recently used files, 16 consecutive numbers; the document/view program's list shows up to 4.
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

}  // namespace vexora
