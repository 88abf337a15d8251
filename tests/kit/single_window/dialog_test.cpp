// Template dialogs run through a message map: the controls stand where the template's dialog
// units put them in the dialog's font, WM_INITDIALOG comes with the initialisation value, and
// every way of pressing a button or leaving reaches the map as the command it stands for.
#include "kit/single_window/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>
#include <functional>
#include <vector>

#include "kit/single_window/window_messages.h"

namespace vexora::kit::single_window {
namespace {

constexpr int32_t kApplyId = 300;
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// Rectangles are x, y, width and height in dialog units. OK carries the default-button style, and
// the Enter case below expects its command. The group box has IDC_STATIC for an id and is left out
// of the lookups.
const DialogControl kControls[] = {
    {kButtonClass, IDOK, "OK", 0, {130, 81, 50, 14}, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {kButtonClass, IDCANCEL, "Cancel", 0, {130, 62, 50, 14}, kChild | WS_TABSTOP},
    {kButtonClass, kApplyId, "Apply", 0, {130, 43, 50, 14}, kChild | WS_TABSTOP},
    {kStaticClass, 400, "Some text", 0, {13, 20, 97, 9}, kChild | SS_LEFT},
    {kButtonClass, IDC_STATIC, {}, 0, {7, 7, 115, 88}, kChild | BS_GROUPBOX},
};
const DialogTemplate kTemplate{
    500,
    "Test",
    "MS Sans Serif",
    8,
    187,
    102,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    kControls,
};

// Notes what reaches its map; OK, Cancel and Apply end it with their numbers.
class CTestDialog : public CDialogImpl<CTestDialog> {
  public:
    static const DialogTemplate& GetTemplate() { return kTemplate; }

    std::vector<int> commands;
    // Starts at a value no test passes to DoModal, so a WM_INITDIALOG that never came would be
    // noticed where 77 is expected.
    intptr_t initParam = -1;
    // Run once for each showing, from inside the modal loop. It has to lead to EndDialog, directly
    // or through a command, or DoModal does not return.
    std::function<void(CTestDialog&)> whileShown;

    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override {
        // Just the main map, number 0, is answered here; a message for any other map is reported
        // as unhandled.
        if (mapId != 0) return false;
        if (message == WM_INITDIALOG) {
            initParam = lParam;
            // A timer of 0 ms fires when control is back in the event loop, after this handler has
            // returned, so `whileShown` acts on a dialog that is already running. With `this` as
            // context, the timer is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, this, [this] {
                if (whileShown) whileShown(*this);
            });
            result = 1;
            return true;
        }
        if (message == WM_COMMAND) {
            // The low word of wParam is the command id. It is noted and also becomes the dialog's
            // result, so the return value of DoModal and `commands` can be checked against the
            // same number.
            commands.push_back(LOWORD(wParam));
            EndDialog(LOWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    }
};

// A dialog whose class names no template.
class CNoTemplateDialog : public CDialogImplBase {
  public:
    CNoTemplateDialog() : CDialogImplBase(nullptr) {}
    bool ProcessWindowMessage(uint32_t, uintptr_t, intptr_t, intptr_t&, uint32_t) override {
        return false;
    }
};

// value * base / divisor to the nearest pixel, worked out apart from the kit.
int Pixels(int32_t value, int32_t base, int divisor) {
    // The double keeps the fraction that integer division would drop. With a base of 6, 13 units
    // across are 13 * 6 / 4 = 19.5, which lround makes 20 instead of 19.
    return static_cast<int>(std::lround(static_cast<double>(value) * base / divisor));
}

TEST(DialogTest, ControlsStandWhereTheirDialogUnitsSay) {
    CTestDialog dialog;
    // Ends the run as soon as the dialog is up. Units, font and geometry are read after DoModal
    // returns, from the dialog object, which is still alive.
    dialog.whileShown = [](CTestDialog& d) { d.EndDialog(IDOK); };
    dialog.DoModal(nullptr, 0);
    const kit::DialogBaseUnits units = dialog.GetBaseUnits();
    const kit::DialogBaseUnits expected = kit::BaseUnitsOf(dialog.font());
    EXPECT_EQ(units.x, expected.x);
    EXPECT_EQ(units.y, expected.y);
    EXPECT_GT(units.x, 0);
    EXPECT_GT(units.y, 0);
    // One horizontal base unit covers 4 dialog units and one vertical base unit covers 8, hence
    // the different divisors.
    EXPECT_EQ(dialog.width(), Pixels(187, units.x, 4));
    EXPECT_EQ(dialog.height(), Pixels(102, units.y, 8));
    for (const DialogControl& control : kControls) {
        if (control.id == IDC_STATIC) continue;
        SCOPED_TRACE(control.id);
        QWidget* widget = dialog.GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr);
        const DialogRect& r = control.rect;
        EXPECT_EQ(widget->x(), Pixels(r.x, units.x, 4));
        EXPECT_EQ(widget->y(), Pixels(r.y, units.y, 8));
        // The far edge is converted as a whole instead of adding a rounded width to a rounded x.
        // With a base of 7, x 130 gives 227.5, so 228, and width 50 gives 87.5, so 88, together
        // 316; the edge at 180 gives 315.
        EXPECT_EQ(widget->x() + widget->width(), Pixels(r.x + r.width, units.x, 4));
        EXPECT_EQ(widget->y() + widget->height(), Pixels(r.y + r.height, units.y, 8));
    }
    EXPECT_EQ(dialog.GetDlgItem(12345), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Test");
}

// In a right-to-left layout (Qt's -reverse) the whole dialog is mirrored: each control stands as
// far from the right edge as the template puts it from the left one.
TEST(DialogTest, ARightToLeftDialogIsMirroredWhole) {
    CTestDialog dialog;
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.whileShown = [](CTestDialog& d) { d.EndDialog(IDOK); };
    dialog.DoModal(nullptr, 0);
    const kit::DialogBaseUnits units = dialog.GetBaseUnits();
    for (const DialogControl& control : kControls) {
        if (control.id == IDC_STATIC) continue;
        SCOPED_TRACE(control.id);
        QWidget* widget = dialog.GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr);
        const DialogRect& r = control.rect;
        EXPECT_EQ(dialog.width() - (widget->x() + widget->width()), Pixels(r.x, units.x, 4));
        EXPECT_EQ(widget->width(), Pixels(r.x + r.width, units.x, 4) - Pixels(r.x, units.x, 4));
        EXPECT_EQ(widget->y(), Pixels(r.y, units.y, 8));
    }
}

TEST(DialogTest, EveryWayOutReachesTheMap) {
    struct Case {
        const char* way;
        std::function<void(CTestDialog&)> act;
        int command;
    };
    auto click = [](int id) {
        // The id is captured by value because the returned callable is used long after this call
        // has ended.
        return [id](CTestDialog& d) {
            QTest::mouseClick(static_cast<QPushButton*>(d.GetDlgItem(id)), Qt::LeftButton);
        };
    };
    const Case cases[] = {
        {"OK button", click(IDOK), IDOK},
        {"Cancel button", click(IDCANCEL), IDCANCEL},
        {"Apply button", click(kApplyId), kApplyId},
        {"Enter", [](CTestDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, IDOK},
        {"Esc", [](CTestDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](CTestDialog& d) { d.close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        CTestDialog dialog;
        dialog.whileShown = c.act;
        EXPECT_EQ(dialog.DoModal(nullptr, 77), c.command);
        EXPECT_EQ(dialog.initParam, 77);
        // Exactly one command per way out: a key press or the close box must not send a second one
        // while the dialog is ending.
        EXPECT_EQ(dialog.commands, std::vector<int>{c.command});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(DialogTest, CentresOverItsParent) {
    struct Case {
        QRect parent;
    };
    const Case cases[] = {{{0, 0, 640, 480}}, {{100, 50, 800, 600}}, {{300, 200, 400, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent.x());
        QWidget parent;
        parent.setGeometry(c.parent);
        parent.show();
        CTestDialog dialog;
        QPoint centre;
        dialog.whileShown = [&](CTestDialog& d) {
            d.CenterWindow(&parent);
            // Measured while the dialog is up, straight after the centring and before EndDialog.
            centre = d.geometry().center();
            d.EndDialog(IDOK);
        };
        dialog.DoModal(&parent, 0);
        // QRect::center() works in whole pixels, so sizes of different parity can be off by one. A
        // Manhattan length of 1 allows one pixel on one axis, not on both.
        EXPECT_LE((centre - parent.geometry().center()).manhattanLength(), 1);
    }
}

TEST(DialogTest, NoTemplateMeansNoDialog) {
    CNoTemplateDialog dialog;
    // -1 is none of the command ids used here, so it cannot be taken for a button. The class never
    // calls EndDialog, so a modal loop started by mistake would hang the test.
    EXPECT_EQ(dialog.DoModal(nullptr, 0), -1);
    EXPECT_FALSE(dialog.isVisible());
}

// The button with the focus is drawn so from the start, as the platform's dialogs draw it, not
// only once the focus has moved by Tab.
TEST(DialogTest, TheFocusedButtonLooksFocusedFromTheStart) {
    CTestDialog dialog;
    QImage focused;
    QImage unfocused;
    dialog.whileShown = [&](CTestDialog& shown) {
        auto* ok = shown.GetDlgItem(IDOK);
        ok->setFocus();
        QCoreApplication::processEvents();
        focused = ok->grab().toImage();
        ok->clearFocus();
        QCoreApplication::processEvents();
        unfocused = ok->grab().toImage();
        shown.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(focused.isNull());
    EXPECT_NE(focused, unfocused);
}

}  // namespace
}  // namespace vexora::kit::single_window
