// Dialog templates laid out on real dialogs: dialog units to pixels, the widgets each control
// class becomes, geometry in proportion to the template, the default button, tab order and
// initial focus, the factory for custom classes, and the keys and buttons that end a dialog.
#include "kit/resources/dialog_layout.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "demo_data/dialog_templates.h"
#include "demo_data/program.h"
#include "program_resources/program_modules.h"

namespace vexora::kit {
namespace {

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. The base units are given directly, so the arithmetic is checked without any font.
TEST(DialogLayoutTest, DialogUnitsToPixels) {
    struct Case {
        const char* name;
        DialogBaseUnits units;
        DialogRect rect;
        QRect pixels;
    };
    // The OK button traced with base units 6 x 13: left 178 * 6 / 4 = 267, right 228 * 6 / 4 =
    // 342, so the width is 75. Top 7 * 13 / 8 = 11.375 gives 11, bottom 21 * 13 / 8 = 34.125 gives
    // 34, so the height is 23. In the last row x runs from 4.5 to 6, which gives 5 and a width of
    // 1, where rounding the width 1.5 by itself would give 2.
    const Case cases[] = {
        {"four units across make one average character", {8, 16}, {4, 8, 4, 8}, {8, 16, 8, 16}},
        {"zero stays zero", {6, 13}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"halves round up", {6, 13}, {1, 4, 1, 4}, {2, 7, 1, 6}},  // 1.5 -> 2, 6.5 -> 7
        {"OK button of the larger About", {6, 13}, {178, 7, 50, 14}, {267, 11, 75, 23}},
        {"edges, not sizes, are rounded", {6, 13}, {3, 1, 1, 1}, {5, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogRectToPixels(c.rect, c.units), c.pixels);
    }
}

TEST(DialogLayoutTest, NeighboursInDialogUnitsStayNeighbours) {
    // With 7 and 15 a unit is 1.75 pixels across and 1.875 down, so most edges need rounding. At x
    // = 3 the left box starts at 5.25 and ends at 10.5, which gives 5 and 11. Rounding its width
    // of 5.25 by itself would end it at 10 and leave a gap of one pixel.
    const DialogBaseUnits units{7, 15};
    for (int32_t x = 0; x < 40; ++x) {
        SCOPED_TRACE("x " + std::to_string(x));
        const QRect left = DialogRectToPixels({x, x, 3, 5}, units);
        const QRect right = DialogRectToPixels({x + 3, x + 5, 2, 2}, units);
        // QRect::right() is the last pixel inside the rectangle, so the edge is computed as x plus
        // width.
        EXPECT_EQ(left.x() + left.width(), right.x());
        EXPECT_EQ(left.y() + left.height(), right.y());
    }
}

TEST(DialogLayoutTest, FontAndBaseUnits) {
    const QFont font = DialogFont("MS Sans Serif", 8);
    EXPECT_EQ(font.pointSize(), 8);
    // The family is not checked, because a platform without this face substitutes another. The
    // style hint is what steers that choice.
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    // QFontInfo describes the font really in use after matching, while QFont only repeats the
    // request. A fixed-pitch substitute would make dialogs far too wide.
    EXPECT_FALSE(QFontInfo(font).fixedPitch());
    const DialogBaseUnits units = BaseUnitsOf(font);
    EXPECT_EQ(units.y, QFontMetrics(font).height());
    // An 8-point face is a few pixels wide per letter, and taller than wide.
    EXPECT_GE(units.x, 3);
    EXPECT_LT(units.x, units.y);
}

// A laid-out About dialog, with a marker widget for the list control made by the factory.
struct AboutDialog {
    // The layout is made in the body, not in the initializer list. The factory writes list and
    // factoryCalls, whose default values are set after layout in member order, so filling them
    // earlier would lose what it stored.
    explicit AboutDialog(DemoProgram program) : dialogTemplate(AboutDialogTemplate(program)) {
        layout = LayOutDialog(ModuleOf(program), dialogTemplate, &dialog,
                              [this](const DialogControl& control, QWidget* parent) -> QWidget* {
                                  // Null declines the control. Only accepted controls are counted,
                                  // so factoryCalls is the number of list controls in the
                                  // template.
                                  if (control.className != kListViewClass) return nullptr;
                                  ++factoryCalls;
                                  list = new QFrame(parent);
                                  // A QFrame takes no focus by default. Without this policy Tab
                                  // would skip the list and the tab order test would fail.
                                  list->setFocusPolicy(Qt::StrongFocus);
                                  return list;
                              });
    }

    // The template is held by reference, so the tests compare the result with the very data that
    // was laid out.
    const DialogTemplate& dialogTemplate;
    // The dialog is the parent of the widgets and deletes them with itself. The pointers in layout
    // and list do not own anything and are valid only as long as the dialog lives.
    QDialog dialog;
    DialogLayout layout;
    QFrame* list = nullptr;
    int factoryCalls = 0;
};

TEST(DialogLayoutTest, WidgetsPerControl) {
    struct Case {
        DemoProgram program;
        std::vector<const char*> classes;  // Qt class of each widget, in template order
        int factoryCalls;
    };
    const Case cases[] = {
        {DemoProgram::DocView, {"QLabel", "QLabel", "QLabel", "QPushButton", "QFrame"}, 1},
        {DemoProgram::SingleWindow, {"QPushButton", "QLabel", "QLabel", "QGroupBox"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ProgramName(c.program)));
        AboutDialog about(c.program);
        // The loop below indexes both vectors, so different lengths must end the test first.
        ASSERT_EQ(about.layout.widgets.size(), c.classes.size());
        for (size_t i = 0; i < c.classes.size(); ++i) {
            SCOPED_TRACE("control " + std::to_string(i));
            // className() gives the exact class, so a subclass of QLabel would not pass here,
            // unlike with qobject_cast.
            EXPECT_STREQ(about.layout.widgets[i]->metaObject()->className(), c.classes[i]);
            // Each widget must be a direct child, also those inside the group box, because the
            // template gives all positions relative to the dialog.
            EXPECT_EQ(about.layout.widgets[i]->parentWidget(), &about.dialog);
        }
        EXPECT_EQ(about.factoryCalls, c.factoryCalls);
        EXPECT_EQ(about.dialog.windowTitle().toStdString(), about.dialogTemplate.caption);
        EXPECT_EQ(about.dialog.font().pointSize(), 8);
    }
}

TEST(DialogLayoutTest, ControlsByNumber) {
    AboutDialog docView(DemoProgram::DocView);
    // The dialog has five widgets but two entries, the list and OK. The labels are reachable by
    // their position in widgets only.
    EXPECT_EQ(docView.layout.byControl.size(), 2u);
    EXPECT_EQ(docView.layout.Control(kAboutListControlId), docView.list);
    auto* ok = qobject_cast<QPushButton*>(docView.layout.Control(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    // There is no Cancel button to find, though Esc still closes the dialog.
    EXPECT_EQ(docView.layout.Control(IDCANCEL), nullptr);
    EXPECT_EQ(docView.layout.Control(IDC_STATIC), nullptr);

    AboutDialog singleWindow(DemoProgram::SingleWindow);
    EXPECT_EQ(singleWindow.layout.byControl.size(), 1u);
    EXPECT_EQ(singleWindow.layout.Control(kAboutListControlId), nullptr);
}

TEST(DialogLayoutTest, DefaultButton) {
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        SCOPED_TRACE(std::string(ProgramName(program)));
        AboutDialog about(program);
        auto* ok = qobject_cast<QPushButton*>(about.layout.Control(IDOK));
        ASSERT_NE(ok, nullptr);
        // The layout's own record and the button's state in Qt are separate things and must agree.
        EXPECT_EQ(about.layout.defaultButton, ok);
        EXPECT_TRUE(ok->isDefault());
    }
}

TEST(DialogLayoutTest, StaticTextsAndIcons) {
    AboutDialog docView(DemoProgram::DocView);
    auto* icon = qobject_cast<QLabel*>(docView.layout.widgets[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    auto* name = qobject_cast<QLabel*>(docView.layout.widgets[1]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "VexoraDemo Version 1.0");
    // The alignment also holds a vertical flag, so the horizontal one is tested with & and not
    // with ==.
    EXPECT_TRUE(name->alignment() & Qt::AlignLeft);

    AboutDialog singleWindow(DemoProgram::SingleWindow);
    auto* text = qobject_cast<QLabel*>(singleWindow.layout.widgets[1]);
    ASSERT_NE(text, nullptr);
    // Splitting at line feeds keeps empty parts: the title, the blank line and the line after it
    // make 3.
    EXPECT_EQ(text->text().split('\n').size(), 3);
    EXPECT_TRUE(text->text().startsWith("WtlVexoraDemo Application v1.0\n\n"));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    auto* box = qobject_cast<QGroupBox*>(singleWindow.layout.widgets[3]);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->title().isEmpty());
}

// Every edge lies where the template puts it, in the scale of the dialog's own size (within a
// pixel: the dialog's size and each edge are rounded separately).
TEST(DialogLayoutTest, GeometryInProportionToDialogUnits) {
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        AboutDialog about(program);
        const QSize size = about.dialog.size();
        // Both scales are taken from the finished dialog in floating point, so a wrong dialog size
        // is caught before the controls are measured against it.
        const double across = static_cast<double>(size.width()) / about.dialogTemplate.width;
        const double down = static_cast<double>(size.height()) / about.dialogTemplate.height;
        EXPECT_NEAR(across, about.layout.baseUnits.x / 4.0, 0.01);
        EXPECT_NEAR(down, about.layout.baseUnits.y / 8.0, 0.01);
        for (size_t i = 0; i < about.layout.widgets.size(); ++i) {
            SCOPED_TRACE(std::string(ProgramName(program)) + " control " + std::to_string(i));
            // Control i of the template belongs to widget i; the layout must keep this order and
            // leave none out.
            const DialogRect& rect = about.dialogTemplate.controls[i].rect;
            const QRect geometry = about.layout.widgets[i]->geometry();
            EXPECT_LE(std::abs(geometry.x() - rect.x * across), 1.0);
            EXPECT_LE(std::abs(geometry.y() - rect.y * down), 1.0);
            // right() and bottom() name the last pixel inside, hence the + 1 to get the edge
            // itself.
            EXPECT_LE(std::abs(geometry.right() + 1 - (rect.x + rect.width) * across), 1.0);
            EXPECT_LE(std::abs(geometry.bottom() + 1 - (rect.y + rect.height) * down), 1.0);
        }
    }
}

TEST(DialogLayoutTest, ArrangementOfTheControls) {
    AboutDialog docView(DemoProgram::DocView);
    const auto& w = docView.layout.widgets;
    // Name and copyright share a left edge, right of the icon; OK is at the top right, the list
    // below all of them and nearly as wide as the dialog.
    EXPECT_EQ(w[1]->x(), w[2]->x());
    EXPECT_GT(w[1]->x(), w[0]->geometry().right());
    EXPECT_GT(w[3]->x(), w[1]->geometry().right());
    EXPECT_GT(w[4]->y(), w[0]->geometry().bottom());
    // The product is formed before the division; 9 / 10 by itself would be 0 in integers.
    EXPECT_GT(w[4]->width(), docView.dialog.width() * 9 / 10);

    AboutDialog singleWindow(DemoProgram::SingleWindow);
    const auto& s = singleWindow.layout.widgets;
    const QRect box = s[3]->geometry();
    EXPECT_TRUE(box.contains(s[1]->geometry()));
    EXPECT_TRUE(box.contains(s[2]->geometry()));
    EXPECT_FALSE(box.intersects(s[0]->geometry()));
    // The group box is created last but lies beneath what it frames.
    EXPECT_EQ(singleWindow.dialog.childAt(s[2]->geometry().center()), s[2]);
    // childAt() returns the topmost child at a point. Qt stacks a new child above its older
    // siblings, so unless the group box is lowered it would be found here and would take the
    // clicks meant for the labels.
    EXPECT_EQ(singleWindow.dialog.childAt(s[1]->geometry().center()), s[1]);
}

TEST(DialogLayoutTest, TabOrderAndFirstFocus) {
    struct Case {
        DemoProgram program;
        std::vector<int> tabStops;  // indexes of the controls Tab reaches, in order
    };
    // Indexes 3 and 4 are the OK button and the list, 0 is the other program's OK button. Labels
    // and the group box are not stops.
    const Case cases[] = {
        {DemoProgram::DocView, {3, 4}},
        {DemoProgram::SingleWindow, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ProgramName(c.program)));
        AboutDialog about(c.program);
        const auto& widgets = about.layout.widgets;
        // The focus chain visits the controls in template order.
        std::vector<QWidget*> chain;
        // The focus chain is a ring, so the walk ends when it is back at the dialog.
        for (QWidget* next = about.dialog.nextInFocusChain(); next != &about.dialog;
             next = next->nextInFocusChain()) {
            // The chain may also hold widgets that the layout does not list; these are passed
            // over.
            if (std::find(widgets.begin(), widgets.end(), next) != widgets.end()) {
                chain.push_back(next);
            }
        }
        // The chain includes the widgets that Tab skips, so all of them are compared, not just the
        // stops.
        EXPECT_EQ(chain, widgets);

        about.dialog.show();
        // The application has no focus widget until a window is active, and the loop below uses
        // that pointer directly.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about.dialog));
        // One more round than there are stops shows that Tab wraps around. For {3, 4} the focus is
        // expected on 3, 4 and 3 again; round 0 checks the first focus, before any Tab.
        for (size_t press = 0; press <= c.tabStops.size(); ++press) {
            SCOPED_TRACE("after " + std::to_string(press) + " tabs");
            const int expected = c.tabStops[press % c.tabStops.size()];
            EXPECT_EQ(QApplication::focusWidget(), widgets[expected]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
}

TEST(DialogLayoutTest, WaysToEndTheDialog) {
    enum class Way { ClickOk, Enter, Escape };
    struct Case {
        const char* name;
        Way way;
        int result;
    };
    const Case cases[] = {
        {"OK button", Way::ClickOk, QDialog::Accepted},
        {"Enter presses the default button", Way::Enter, QDialog::Accepted},
        {"Esc", Way::Escape, QDialog::Rejected},
    };
    for (DemoProgram program : {DemoProgram::DocView, DemoProgram::SingleWindow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ProgramName(program)) + " " + c.name);
            AboutDialog about(program);
            // A new QDialog already has the result 0, which equals Rejected. Starting from -1
            // proves that Esc really set it.
            about.dialog.setResult(-1);
            // show() returns at once, where exec() would block in its own event loop before a key
            // could be sent.
            about.dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&about.dialog));
            QWidget* ok = about.layout.Control(IDOK);
            switch (c.way) {
                case Way::ClickOk:
                    QTest::mouseClick(ok, Qt::LeftButton);
                    break;
                case Way::Enter:
                    // The key goes to whatever has the focus, as it would for a user, and not to
                    // the OK button by name.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    break;
                case Way::Escape:
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    break;
            }
            // Both are checked, since a result can be set without the dialog being closed.
            EXPECT_FALSE(about.dialog.isVisible());
            EXPECT_EQ(about.dialog.result(), c.result);
        }
    }
}

TEST(DialogLayoutTest, UnknownClassWithoutFactoryGetsAPlaceholder) {
    QDialog dialog;
    // The null factory must be tested before it is called, since calling an empty std::function
    // throws.
    const DialogLayout layout =
        LayOutDialog(ModuleOf(DemoProgram::DocView), AboutDialogTemplate(DemoProgram::DocView),
                     &dialog, nullptr);
    // The placeholder is registered under the control's number, so a lookup still finds a widget
    // in that place.
    auto* list = qobject_cast<QFrame*>(layout.Control(kAboutListControlId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->frameShape(), QFrame::Box);  // the template gives it a border
    // The placeholder remains a tab stop, so leaving out the factory does not change the tab
    // order.
    EXPECT_TRUE(list->focusPolicy() & Qt::TabFocus);
}

}  // namespace
}  // namespace vexora::kit
