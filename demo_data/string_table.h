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
#include "kit/commands.h"
#include "kit/resources/resource_module.h"

namespace vexora {

using kit::CommandText;
using kit::SplitCommandString;
using kit::StringResource;

// String numbers that are not command numbers.
inline constexpr int32_t kDocTemplateString = 128;  // document/view: the template's fields
inline constexpr int32_t kMainTitleString = 128;    // single-window: the frame's caption
// The kit's string numbers: the application's title (document/view), "Ready", the system-menu
// prompts, and in the single-window program the prompts shared by numbers above 65279 and by the
// recent-file commands.
using kit::kAppTitleString;
using kit::kHighCommandFirst;
using kit::kHighCommandPromptString;
using kit::kIdleMessageString;
using kit::kRecentFilePromptString;
using kit::kSystemCommandFirst;
using kit::kSystemCommandPromptFirst;
// Status bar indicator texts: EXT, CAP, NUM, SCRL, OVR, REC (document/view).
inline constexpr int32_t kIndicatorExtString = kit::ID_INDICATOR_EXT;
inline constexpr int32_t kIndicatorCapsString = kit::ID_INDICATOR_CAPS;
inline constexpr int32_t kIndicatorNumString = kit::ID_INDICATOR_NUM;
inline constexpr int32_t kIndicatorScrollString = kit::ID_INDICATOR_SCRL;
inline constexpr int32_t kIndicatorOverwriteString = kit::ID_INDICATOR_OVR;
inline constexpr int32_t kIndicatorRecordString = kit::ID_INDICATOR_REC;
// Document/view: the prompt of the print preview's Close button.
inline constexpr int32_t kPreviewClosePromptString = 61445;

// Every string of `program`, in increasing number order.
std::span<const StringResource> StringTable(DemoProgram program);

// The string with `number` in `program`'s table, or nothing when the table has no such string.
std::optional<std::string_view> FindString(DemoProgram program, int32_t number);

// The number of the string whose prompt the status bar shows for `command`: the command's own
// number, except for system-menu commands, and in the single-window program for recent-file
// commands and numbers above 65279, which share one string each.
int32_t PromptStringNumber(DemoProgram program, int32_t command);

// The status prompt and the tool tip of `command`; empty when the program has no string for it.
std::string_view StatusPrompt(DemoProgram program, int32_t command);
std::string_view ToolTip(DemoProgram program, int32_t command);

}  // namespace vexora
