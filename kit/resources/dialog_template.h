// Dialog templates as data: a dialog's caption, font, size and style, and its controls with
// window class, control number, text, rectangle and style. Positions and sizes are in dialog
// units of the template's font (a quarter of the average character width across, an eighth of
// the character height down); a window kit converts them when it lays the dialog out.
// No Qt here. Covered by tests/kit/resources/dialog_layout_test.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vexora::kit {

// Window style bits, with the values and names the templates were first written with.
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_GROUP = 0x00020000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
// Dialog style bits.
inline constexpr uint32_t DS_SETFONT = 0x00000040;
inline constexpr uint32_t DS_MODALFRAME = 0x00000080;
// Button styles: the low four bits choose the kind of button.
inline constexpr uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr uint32_t BS_GROUPBOX = 0x7;
inline constexpr uint32_t BS_TYPEMASK = 0xF;
// Static styles: the low five bits choose the kind of static control.
inline constexpr uint32_t SS_LEFT = 0x0;
inline constexpr uint32_t SS_CENTER = 0x1;
inline constexpr uint32_t SS_RIGHT = 0x2;
inline constexpr uint32_t SS_ICON = 0x3;
inline constexpr uint32_t SS_TYPEMASK = 0x1F;
inline constexpr uint32_t SS_NOPREFIX = 0x80;

// Control numbers with a fixed meaning: a control without a number, and the buttons that end a
// dialog with OK or Cancel.
inline constexpr int32_t IDC_STATIC = -1;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;

// Window class names of the controls the templates use.
inline constexpr std::string_view kButtonClass = "Button";
inline constexpr std::string_view kStaticClass = "Static";
inline constexpr std::string_view kListViewClass = "SysListView32";

// A rectangle in dialog units: left, top, width and height.
struct DialogRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One control of a template. An icon static names its icon by resource number instead of text.
struct DialogControl {
    std::string_view className;
    int32_t id = IDC_STATIC;
    std::string_view text;
    int32_t iconId = 0;  // SS_ICON statics only
    DialogRect rect;
    uint32_t style = 0;
};

// A dialog template. The controls are in creation order, which is also the tab order.
struct DialogTemplate {
    int32_t id = 0;
    std::string_view caption;
    std::string_view fontName;
    int32_t fontPointSize = 0;
    int32_t width = 0;  // dialog units
    int32_t height = 0;
    uint32_t style = 0;
    std::span<const DialogControl> controls;
};

}  // namespace vexora::kit
