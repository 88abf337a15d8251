// The About templates 100 of both programs, checked against the dialog listings: the dialog's
// own fields, and every control in creation order with class, number, text, rectangle and style.
#include "demo_data/dialog_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_data/program.h"
#include "demo_data/version_info.h"

namespace vexora {
namespace {

// The bits shared by every control in both dialogs; the expected styles below add only what
// differs from one control to the next.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

TEST(DialogTemplatesTest, DialogFields) {
    struct Case {
        DemoProgram program;
        const char* caption;
        int32_t width;
        int32_t height;
        size_t controls;
    };
    const Case cases[] = {
        {DemoProgram::DocView, "About VexoraDemo", 235, 199, 5},
        {DemoProgram::SingleWindow, "About", 187, 102, 4},
    };
    for (const Case& c : cases) {
        // ProgramName's result is copied into a string for the trace message, which names the
        // program if one of the checks fails.
        SCOPED_TRACE(std::string(ProgramName(c.program)));
        const DialogTemplate& dialog = AboutDialogTemplate(c.program);
        EXPECT_EQ(dialog.id, 100);
        // Comparing the caption by value also tells the programs apart: only the DocView dialog
        // carries the program name there.
        EXPECT_EQ(dialog.caption, c.caption);
        EXPECT_EQ(dialog.fontName, "MS Sans Serif");
        EXPECT_EQ(dialog.fontPointSize, 8);
        EXPECT_EQ(dialog.width, c.width);
        EXPECT_EQ(dialog.height, c.height);
        EXPECT_EQ(dialog.style, 0x80C800C0u);  // popup, caption, system menu, modal frame, font
        EXPECT_EQ(dialog.controls.size(), c.controls);
    }
}

// The expected values of one control. An iconId of 0 stands for a control without an icon, and the
// controls that do have one expect an empty text.
struct ControlCase {
    const char* className;
    int32_t id;
    std::string text;
    int32_t iconId;
    DialogRect rect;
    uint32_t style;
};

// Matches controls by position, not by number, because several of them share the number -1. Moving
// a control in the template therefore fails even if its fields are unchanged.
void ExpectControls(const DialogTemplate& dialog, const std::vector<ControlCase>& cases) {
    // A failure here leaves only this helper and not the calling test. It keeps the loop from
    // indexing past the shorter of the two lists.
    ASSERT_EQ(dialog.controls.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const DialogControl& control = dialog.controls[i];
        const ControlCase& c = cases[i];
        EXPECT_EQ(control.className, c.className);
        EXPECT_EQ(control.id, c.id);
        EXPECT_EQ(control.text, c.text);
        EXPECT_EQ(control.iconId, c.iconId);
        EXPECT_EQ(control.rect.x, c.rect.x);
        EXPECT_EQ(control.rect.y, c.rect.y);
        EXPECT_EQ(control.rect.width, c.rect.width);
        EXPECT_EQ(control.rect.height, c.rect.height);
        // The style found is added in hexadecimal, the form in which the expected styles are
        // written.
        EXPECT_EQ(control.style, c.style) << std::hex << control.style;
    }
}

TEST(DialogTemplatesTest, DocViewControlsInTabOrder) {
    const std::string copyright(kCopyrightLine);
    ExpectControls(AboutDialogTemplate(DemoProgram::DocView),
                   {
                       {"Static", -1, "", 128, {11, 17, 21, 20}, kChild | 0x3},
                       {"Static",
                        -1,
                        "VexoraDemo Version 1.0",
                        0,
                        {40, 10, 119, 8},
                        kChild | 0x00020000 | 0x80},
                       {"Static", -1, copyright, 0, {40, 25, 119, 8}, kChild | 0x00020000},
                       {"Button", 1, "OK", 0, {178, 7, 50, 14}, kChild | 0x00030000 | 0x1},
                       {"SysListView32",
                        1000,
                        "List1",
                        0,
                        {7, 43, 221, 149},
                        kChild | 0x00800000 | 0x00010000},
                   });
}

TEST(DialogTemplatesTest, SingleWindowControlsInTabOrder) {
    // A single control holds both lines of text, and the double newline leaves an empty line
    // between them.
    const std::string text = "WtlVexoraDemo Application v1.0\n\n" + std::string(kCopyrightLine);
    // The OK button comes first in this dialog, whereas the DocView dialog begins with its icon
    // and has the button fourth.
    ExpectControls(AboutDialogTemplate(DemoProgram::SingleWindow),
                   {
                       {"Button", 1, "OK", 0, {130, 81, 50, 14}, kChild | 0x00010000 | 0x1},
                       {"Static", -1, text, 0, {25, 57, 78, 32}, kChild | 0x00020000 | 0x1},
                       {"Static", -1, "", 128, {55, 26, 18, 20}, kChild | 0x3},
                       {"Button", -1, "", 0, {7, 7, 115, 88}, kChild | 0x7},
                   });
}

// Every control must fit inside its dialog, or a kit would lay it out partly off the window.
TEST(DialogTemplatesTest, ControlsLieInsideTheDialog) {
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        SCOPED_TRACE(std::string(ProgramName(program)));
        const DialogTemplate& dialog = AboutDialogTemplate(program);
        for (const DialogControl& control : dialog.controls) {
            // The class is part of the trace because the number -1 alone would not say which
            // control failed.
            SCOPED_TRACE(std::string(control.className) + " " + std::to_string(control.id));
            EXPECT_GE(control.rect.x, 0);
            EXPECT_GE(control.rect.y, 0);
            // The right and bottom edges may touch the dialog's border but not cross it. The
            // DocView list ends at 7 + 221 = 228 of 235 across and 43 + 149 = 192 of 199 down.
            EXPECT_LE(control.rect.x + control.rect.width, dialog.width);
            EXPECT_LE(control.rect.y + control.rect.height, dialog.height);
        }
    }
}

}  // namespace
}  // namespace vexora
