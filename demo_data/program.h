// Which of the two programs a piece of the shared resource vocabulary is asked for, and the
// resource numbers that both programs give their main window's pieces.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexora {

// The two programs built on the shared resources. Their menus, toolbars and string sets differ
// in a few places, so every lookup that can differ takes one of these.
enum class DemoProgram {
    DocView,       // VexoraDemo: document, frame and view
    SingleWindow,  // WtlVexoraDemo: one frame window with a list child
};

constexpr std::string_view ProgramName(DemoProgram program) {
    return program == DemoProgram::DocView ? "VexoraDemo" : "WtlVexoraDemo";
}

// The main window's menu, accelerator table, toolbar, toolbar bitmap, icon and title string.
inline constexpr int32_t kMainResourceId = 128;
// The document icon (document/view program only).
inline constexpr int32_t kDocumentIconId = 129;
// The About dialog's template, and its list control in the document/view program.
inline constexpr int32_t kAboutDialogId = 100;
inline constexpr int32_t kAboutListControlId = 1000;

}  // namespace vexora
