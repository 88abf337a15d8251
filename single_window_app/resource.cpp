// The About dialog's template; see resource.h.
#include "single_window_app/resource.h"

#include <array>
#include <string>

#include "demo_data/version_info.h"
#include "kit/single_window/window_messages.h"

namespace vexora::wtl_demo {
namespace {

using kit::single_window::DialogControl;
using kit::single_window::DialogTemplate;
using Kind = DialogControl::Kind;

// Three lines: the name and version, an empty line, the copyright line.
const std::string kAboutText =
    std::string("WtlVexoraDemo Application v1.0\n\n") + std::string(kCopyrightLine);

const std::array<DialogControl, 4> kAboutControls{{
    {Kind::DefPushButton, kit::single_window::IDOK, "OK", 130, 81, 50, 14, true},
    {Kind::TextCenter, -1, kAboutText, 25, 57, 78, 32, false},
    {Kind::Icon, -1, "", 55, 26, 18, 20, false},
    {Kind::GroupBox, -1, "", 7, 7, 115, 88, false},
}};

const DialogTemplate kAboutTemplate{
    IDD_ABOUTBOX, "About", "MS Sans Serif", 8, 187, 102, kAboutControls,
};

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
    return kAboutTemplate;
}

}  // namespace vexora::wtl_demo
