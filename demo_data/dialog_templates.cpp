// The About dialog templates of both programs; see dialog_templates.h.
#include "demo_data/dialog_templates.h"

#include <string>

#include "demo_data/version_info.h"

namespace vexora {
namespace {

// Builds the two About dialogs as read-only data and hands out the one for the program asked. Each
// builder keeps its controls and template in function-local statics, filled the first time that
// dialog is requested, so the returned reference stays valid until the program ends. Both share
// the styles and font set here, which keeps their frames alike.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr uint32_t kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr std::string_view kAboutFont = "MS Sans Serif";
constexpr int32_t kAboutFontPoints = 8;

// The document/view program's dialog holds a second sortable list below the program's name.
const DialogTemplate& DocViewAbout() {
    // Rectangles are left, top, width and height in dialog units: the list ends at 7 + 221 = 228
    // and 43 + 149 = 192, which leaves a margin of 7 inside 235 by 199.
    static const DialogControl controls[] = {
        {kStaticClass, IDC_STATIC, {}, kMainResourceId, {11, 17, 21, 20}, kChild | SS_ICON},
        {kStaticClass,
         IDC_STATIC,
         "VexoraDemo Version 1.0",
         0,
         {40, 10, 119, 8},
         kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX},
        {kStaticClass,
         IDC_STATIC,
         kCopyrightLine,
         0,
         {40, 25, 119, 8},
         kChild | SS_LEFT | WS_GROUP},
        {kButtonClass,
         IDOK,
         "OK",
         0,
         {178, 7, 50, 14},
         kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {kListViewClass,
         kAboutListControlId,
         "List1",
         0,
         {7, 43, 221, 149},
         kChild | WS_BORDER | WS_TABSTOP},
    };
    static const DialogTemplate dialog{
        kAboutDialogId, "About VexoraDemo", kAboutFont, kAboutFontPoints, 235, 199,
        kAboutStyle,    controls,
    };
    return dialog;
}

// The single-window program's dialog: icon, name, version and copyright inside a group box.
const DialogTemplate& SingleWindowAbout() {
    // Has to come before the controls, which take it as their text, and is static like them so
    // that it lasts as long as they do.
    static const std::string text =
        std::string("WtlVexoraDemo Application v1.0\n\n") + std::string(kCopyrightLine);
    // The group box covers 7 to 122 across and 7 to 95 down, so it encloses the icon and the text,
    // while OK starts at 130, outside it.
    static const DialogControl controls[] = {
        {kButtonClass, IDOK, "OK", 0, {130, 81, 50, 14}, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {kStaticClass, IDC_STATIC, text, 0, {25, 57, 78, 32}, kChild | SS_CENTER | WS_GROUP},
        {kStaticClass, IDC_STATIC, {}, kMainResourceId, {55, 26, 18, 20}, kChild | SS_ICON},
        {kButtonClass, IDC_STATIC, {}, 0, {7, 7, 115, 88}, kChild | BS_GROUPBOX},
    };
    static const DialogTemplate dialog{
        kAboutDialogId, "About", kAboutFont, kAboutFontPoints, 187, 102, kAboutStyle, controls,
    };
    return dialog;
}

}  // namespace

const DialogTemplate& AboutDialogTemplate(DemoProgram program) {
    return program == DemoProgram::DocView ? DocViewAbout() : SingleWindowAbout();
}

}  // namespace vexora
