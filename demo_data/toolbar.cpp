// Toolbar 128 of both programs; see toolbar.h.
#include "demo_data/toolbar.h"

#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

// The document/view program sets About apart from Print; the single-window program does not.
constexpr int32_t kDocViewLayout[] = {
    ID_FILE_NEW,   ID_FILE_OPEN,      ID_FILE_SAVE,  kToolbarSeparator, ID_EDIT_CUT,  ID_EDIT_COPY,
    ID_EDIT_PASTE, kToolbarSeparator, ID_FILE_PRINT, kToolbarSeparator, ID_APP_ABOUT,
};
constexpr int32_t kSingleWindowLayout[] = {
    ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE,      kToolbarSeparator, ID_EDIT_CUT,
    ID_EDIT_COPY, ID_EDIT_PASTE, kToolbarSeparator, ID_FILE_PRINT,     ID_APP_ABOUT,
};

}  // namespace

std::span<const int32_t> ToolbarLayout(DemoProgram program) {
    if (program == DemoProgram::DocView) return kDocViewLayout;
    return kSingleWindowLayout;
}

int32_t ToolbarImageIndex(int32_t command) {
    if (command == kToolbarSeparator) return -1;
    int32_t image = 0;
    for (int32_t entry : kSingleWindowLayout) {
        if (entry == kToolbarSeparator) continue;
        if (entry == command) return image;
        ++image;
    }
    return -1;
}

}  // namespace vexora
