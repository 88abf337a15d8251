// The string table of each program: window titles, the status bar's idle text and indicators,
// and for each command a status prompt and a tool tip separated by a line feed. Both programs key
// it by command number, so a command's prompt and tip are found from the command alone.
// Covered by tests/demo_data/string_table_test.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "demo_data/program.h"

namespace vexora {

// One string of the table.
struct StringResource {
    int32_t number;
    std::string_view text;
};

// String numbers that are not command numbers.
inline constexpr int32_t kDocTemplateString = 128;    // document/view: the template's fields
inline constexpr int32_t kMainTitleString = 128;      // single-window: the frame's caption
inline constexpr int32_t kAppTitleString = 57344;     // document/view: the application's title
inline constexpr int32_t kIdleMessageString = 57345;  // "Ready"
// Status bar indicator texts: EXT, CAP, NUM, SCRL, OVR, REC (document/view).
inline constexpr int32_t kIndicatorExtString = 59136;
inline constexpr int32_t kIndicatorCapsString = 59137;
inline constexpr int32_t kIndicatorNumString = 59138;
inline constexpr int32_t kIndicatorScrollString = 59139;
inline constexpr int32_t kIndicatorOverwriteString = 59140;
inline constexpr int32_t kIndicatorRecordString = 59141;
// Prompts of the system menu's commands: system command 0xF000 + 16 k has string 61184 + k.
inline constexpr int32_t kSystemCommandFirst = 0xF000;
inline constexpr int32_t kSystemCommandPromptFirst = 61184;
// Single-window: the prompt of any command number above 65279, and of any recent-file command.
inline constexpr int32_t kHighCommandPromptString = 61215;
inline constexpr int32_t kHighCommandFirst = 65280;
inline constexpr int32_t kRecentFilePromptString = 61402;
// Document/view: the prompt of the print preview's Close button.
inline constexpr int32_t kPreviewClosePromptString = 61445;

// Every string of `program`, in increasing number order.
std::span<const StringResource> StringTable(DemoProgram program);

// The string with `number` in `program`'s table, or nothing when the table has no such string.
std::optional<std::string_view> FindString(DemoProgram program, int32_t number);

// A command string split at its first line feed: the status prompt before it and the tool tip
// after it. A text without a line feed is all prompt and has no tip.
struct CommandText {
    std::string_view statusPrompt;
    std::string_view toolTip;
};
CommandText SplitCommandString(std::string_view text);

// The number of the string whose prompt the status bar shows for `command`: the command's own
// number, except for system-menu commands, and in the single-window program for recent-file
// commands and numbers above 65279, which share one string each.
int32_t PromptStringNumber(DemoProgram program, int32_t command);

// The status prompt and the tool tip of `command`; empty when the program has no string for it.
std::string_view StatusPrompt(DemoProgram program, int32_t command);
std::string_view ToolTip(DemoProgram program, int32_t command);

}  // namespace vexora
