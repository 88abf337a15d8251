// Accelerator table 128; see accelerators.h.
#include "demo_data/accelerators.h"

#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

// Builds the fixed table of keyboard shortcuts and hands it out as a read-only span. Four
// constexpr helpers fill the positional modifier flags, each setting at most one, so the table
// rows show only a key and a command; a shortcut with two modifiers would need another helper.
constexpr Accelerator Ctrl(Key key, int32_t command) {
    return {key, true, false, false, command};
}
constexpr Accelerator Shift(Key key, int32_t command) {
    return {key, false, true, false, command};
}
constexpr Accelerator Alt(Key key, int32_t command) {
    return {key, false, false, true, command};
}
constexpr Accelerator Plain(Key key, int32_t command) {
    return {key, false, false, false, command};
}

// The second half repeats Undo, Cut, Copy and Paste on the older key combinations.
constexpr Accelerator kAccelerators[] = {
    Ctrl(Key::N, ID_FILE_NEW),         Ctrl(Key::O, ID_FILE_OPEN),
    Ctrl(Key::S, ID_FILE_SAVE),        Ctrl(Key::P, ID_FILE_PRINT),
    Ctrl(Key::Z, ID_EDIT_UNDO),        Ctrl(Key::X, ID_EDIT_CUT),
    Ctrl(Key::C, ID_EDIT_COPY),        Ctrl(Key::V, ID_EDIT_PASTE),
    Alt(Key::Backspace, ID_EDIT_UNDO), Shift(Key::Delete, ID_EDIT_CUT),
    Ctrl(Key::Insert, ID_EDIT_COPY),   Shift(Key::Insert, ID_EDIT_PASTE),
    Plain(Key::F6, ID_NEXT_PANE),      Shift(Key::F6, ID_PREV_PANE),
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run.
std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}

}  // namespace vexora
