// The window messages, notification codes and command results that the single-window half of
// the kit dispatches, with the platform's numbers, so that the program's message map reads the
// way it was first written. A message's parameters are two pointer-sized integers; the notes
// below say what each message carries here. Covered by tests/kit/single_window/frame_test.cpp.
#pragma once

#include <cstdint>

#include "kit/resources/dialog_template.h"

namespace vexora::kit::single_window {

inline constexpr uint32_t WM_CREATE = 0x0001;      // sent once while the window is created
inline constexpr uint32_t WM_DESTROY = 0x0002;     // sent once when the window goes away
inline constexpr uint32_t WM_SIZE = 0x0005;        // wParam: SIZE_RESTORED or SIZE_MINIMIZED
inline constexpr uint32_t WM_SETFOCUS = 0x0007;    // the window was activated without a focus
inline constexpr uint32_t WM_CLOSE = 0x0010;       // close box, system close, Alt+F4, Exit
inline constexpr uint32_t WM_QUIT = 0x0012;        // ends the message loop; wParam the code
inline constexpr uint32_t WM_NOTIFY = 0x004E;      // wParam: control number; lParam: NotifyHeader*
inline constexpr uint32_t WM_INITDIALOG = 0x0110;  // lParam: the initialisation value
inline constexpr uint32_t WM_COMMAND = 0x0111;     // wParam: MAKEWPARAM(command, source)
inline constexpr uint32_t WM_INITMENUPOPUP = 0x0117;  // wParam: the QMenu* about to open
inline constexpr uint32_t WM_MENUSELECT = 0x011F;  // wParam: MAKEWPARAM(item, flags); lParam: menu

inline constexpr uint32_t SIZE_RESTORED = 0;
inline constexpr uint32_t SIZE_MINIMIZED = 1;

// WM_COMMAND's source word: 0 from a menu, 1 from an accelerator.
inline constexpr uint16_t kCommandFromMenu = 0;
inline constexpr uint16_t kCommandFromAccelerator = 1;

// WM_MENUSELECT flags. A flags word of 0xFFFF with no menu means the menu has closed.
inline constexpr uint16_t MF_POPUP = 0x0010;
inline constexpr uint16_t MF_SYSMENU = 0x2000;
inline constexpr uint16_t kMenuClosedFlags = 0xFFFF;

// The rebar's notification when its height changed by itself.
inline constexpr int RBN_AUTOSIZE = -831;

// Dialog results and the command numbers of the standard buttons are the templates' own.
using ::vexora::kit::IDCANCEL;
using ::vexora::kit::IDOK;

constexpr uintptr_t MAKEWPARAM(uint16_t low, uint16_t high) {
    return static_cast<uintptr_t>(low) | (static_cast<uintptr_t>(high) << 16);
}
constexpr uint16_t LOWORD(uintptr_t value) {
    return static_cast<uint16_t>(value & 0xFFFF);
}
constexpr uint16_t HIWORD(uintptr_t value) {
    return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}

}  // namespace vexora::kit::single_window

namespace vexora::kit::single_window {

// Window style bits a child window is made with; WS_VISIBLE shows it at once. The first two are
// the templates' own.
using ::vexora::kit::WS_CHILD;
using ::vexora::kit::WS_VISIBLE;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;

}  // namespace vexora::kit::single_window
