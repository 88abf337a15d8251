// The About dialog templates of both programs, written with the kit's dialog-template types.
// Covered by tests/demo_data/dialog_templates_test.cpp.
#pragma once

#include "demo_data/program.h"
#include "kit/resources/dialog_template.h"

namespace vexora {

using kit::BS_DEFPUSHBUTTON;
using kit::BS_GROUPBOX;
using kit::BS_PUSHBUTTON;
using kit::BS_TYPEMASK;
using kit::DialogControl;
using kit::DialogRect;
using kit::DialogTemplate;
using kit::DS_MODALFRAME;
using kit::DS_SETFONT;
using kit::IDC_STATIC;
using kit::IDCANCEL;
using kit::IDOK;
using kit::kButtonClass;
using kit::kListViewClass;
using kit::kStaticClass;
using kit::SS_CENTER;
using kit::SS_ICON;
using kit::SS_LEFT;
using kit::SS_NOPREFIX;
using kit::SS_RIGHT;
using kit::SS_TYPEMASK;
using kit::WS_BORDER;
using kit::WS_CAPTION;
using kit::WS_CHILD;
using kit::WS_DISABLED;
using kit::WS_GROUP;
using kit::WS_POPUP;
using kit::WS_SYSMENU;
using kit::WS_TABSTOP;
using kit::WS_VISIBLE;

// Template 100, the About dialog of `program`. The data lives as long as the program.
const DialogTemplate& AboutDialogTemplate(DemoProgram program);

}  // namespace vexora
