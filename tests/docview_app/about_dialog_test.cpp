// VexoraDemo's About dialog driven through the Help menu: its template's texts and layout, its
// own sortable list filled afresh on each opening, and the ways to close it.
#include "docview_app/about_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <ctime>

#include "demo_data/demo_list.h"
#include "demo_data/version_info.h"
#include "docview_app/docview_app_test_support.h"
#include "kit/commands.h"

namespace vexora {
namespace {

using namespace kit;

using test::ClickHeader;
using test::ColumnTexts;
using test::NonsenseOfSeed;
using test::RunningDemo;

// What one opening of the dialog showed, read while it was up.
struct Opening {
    QString caption;
    QStringList labels;
    QString okText;
    bool okHasFocus = false;
    bool okLooksFocused = false;  // drawn otherwise than with the focus on the list
    bool centred = false;
    bool showsIcon = false;
    uint32_t viewType = 0;
    QString listName;
    std::vector<std::string> nonsense;
    std::vector<std::string> ports;
    std::vector<std::string> portsAfterClick;
    int32_t ascendingAfterClick = -1;
    std::time_t before = 0;
    std::time_t after = 0;
};

kit::ListViewControl* AboutList(QWidget* dialog) {
    return dialog->findChild<kit::ListViewControl*>();
}

// Opens the About box from the Help menu, reads it, clicks its Port header once when
// `clickPort`, and closes it with `close`.
Opening OpenAbout(RunningDemo& demo, bool clickPort, void (*close)(QDialog*)) {
    Opening seen;
    seen.before = std::time(nullptr);
    test::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen.after = std::time(nullptr);
        seen.caption = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) seen.labels << label->text();
            if (!label->pixmap().isNull()) seen.showsIcon = true;
        }
        auto* ok = dialog->findChild<QPushButton*>();
        if (ok != nullptr) {
            seen.okText = ok->text();
            seen.okHasFocus = dialog->focusWidget() == ok;
        }
        // Client area on client area: with the same frame around both, frame on frame too.
        seen.centred = dialog->geometry().center() == demo.Window()->geometry().center();
        kit::ListViewControl* list = AboutList(dialog);
        if (ok != nullptr && list != nullptr && seen.okHasFocus &&
            QTest::qWaitForWindowActive(dialog)) {
            const QImage focused = ok->grab().toImage();
            list->setFocus();
            seen.okLooksFocused = ok->grab().toImage() != focused;
            ok->setFocus();
        }
        if (list != nullptr) {
            seen.viewType = list->GetStyle() & kit::LVS_TYPEMASK;
            seen.listName =
                QAccessible::queryAccessibleInterface(list->ReportView())->text(QAccessible::Name);
            seen.nonsense = ColumnTexts(*list, 0);
            seen.ports = ColumnTexts(*list, 1);
            if (clickPort) {
                ClickHeader(*list, 1);
                seen.portsAfterClick = ColumnTexts(*list, 1);
            }
        }
        close(dialog);
    });
    demo.Action(ID_APP_ABOUT)->trigger();
    return seen;
}

void PressOk(QDialog* dialog) {
    dialog->findChild<QPushButton*>()->click();
}
void PressEnter(QDialog* dialog) {
    QTest::keyClick(dialog, Qt::Key_Return);
}
void PressEscape(QDialog* dialog) {
    QTest::keyClick(dialog, Qt::Key_Escape);
}
void CloseBox(QDialog* dialog) {
    QCloseEvent event;
    QApplication::sendEvent(dialog, &event);
}

class AboutDialogTest : public ::testing::Test {
  protected:
    test::ProfileSandbox profile;
};

// The About dialog with a look at control 1000 just before the dialog's own initialisation.
class CProbedAbout : public CAboutDialog {
  public:
    uint32_t styleBefore = 0xFFFFFFFF;
    QWidget* control = nullptr;
    QWidget* boundAfter = nullptr;

  protected:
    bool OnInitDialog() override {
        control = GetDlgItem(kAboutListControlId);
        if (auto* listControl = qobject_cast<kit::ListViewControl*>(control)) {
            styleBefore = listControl->GetStyle();
        }
        const bool result = CAboutDialog::OnInitDialog();
        boundAfter = GetList().GetWidget();
        return result;
    }
};

TEST_F(AboutDialogTest, TheListStartsInIconViewAndIsBoundToControl1000) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    CProbedAbout about;
    test::WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(about.DoModal(), kit::docview::IDCANCEL);
    ASSERT_NE(about.control, nullptr);
    EXPECT_EQ(about.styleBefore & kit::LVS_TYPEMASK, kit::LVS_ICON);
    EXPECT_EQ(about.boundAfter, about.control);
    // The dialog's window and its controls are gone with the end of DoModal.
    EXPECT_EQ(about.GetList().GetWidget(), nullptr);
}

TEST_F(AboutDialogTest, ShowsTheTemplateWithItsOwnFilledList) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    const Opening seen = OpenAbout(demo, false, PressOk);
    EXPECT_EQ(seen.caption, "About VexoraDemo");
    EXPECT_TRUE(seen.labels.contains("VexoraDemo Version 1.0"));
    EXPECT_TRUE(seen.labels.contains(
        QString::fromUtf8(kCopyrightLine.data(), static_cast<qsizetype>(kCopyrightLine.size()))));
    EXPECT_EQ(seen.okText, "OK");
    EXPECT_TRUE(seen.showsIcon);
    EXPECT_TRUE(seen.okHasFocus);
    EXPECT_TRUE(seen.okLooksFocused);
    EXPECT_TRUE(seen.centred);
    EXPECT_EQ(seen.viewType, kit::LVS_REPORT);
    EXPECT_EQ(seen.listName, "List1");  // the template's text of control 1000
    EXPECT_EQ(seen.ports,
              (std::vector<std::string>{"COM11", "COM10", "COM9", "COM8", "COM7", "COM6", "COM5",
                                        "COM4", "COM3", "COM2", "COM1"}));
    // Seeded with the time of the opening.
    EXPECT_TRUE(seen.nonsense == NonsenseOfSeed(seen.before) ||
                seen.nonsense == NonsenseOfSeed(seen.after));
}

TEST_F(AboutDialogTest, AHeaderClickSortsTheAboutListOnlyAndEachOpeningStartsAfresh) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    const std::vector<std::string> mainPorts = ColumnTexts(demo.List(), 1);
    const std::vector<std::string> ascending{"COM1", "COM2", "COM3", "COM4",  "COM5", "COM6",
                                             "COM7", "COM8", "COM9", "COM10", "COM11"};
    ClickHeader(demo.List(), 1);  // the main view: descending
    ClickHeader(demo.List(), 1);  // ascending
    EXPECT_EQ(ColumnTexts(demo.List(), 1), ascending);

    // The About list's first click sorts descending, whatever the main view's state is.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const Opening seen = OpenAbout(demo, true, PressOk);
        EXPECT_EQ(seen.portsAfterClick, mainPorts);
        EXPECT_EQ(ColumnTexts(demo.List(), 1), ascending);
        EXPECT_EQ(demo.View()->sortColumn, 1);
        EXPECT_EQ(demo.View()->ascending, 1);
    }
}

TEST_F(AboutDialogTest, OpeningsInOneSecondShowTheSameNumbersAsTheMainView) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    // The numbers come from the clock's second; two openings that fall into the same second
    // are what this is about, so a pair that straddles a second is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Opening first = OpenAbout(demo, false, PressOk);
        const Opening second = OpenAbout(demo, false, PressEscape);
        if (first.before != second.after) continue;
        EXPECT_EQ(first.nonsense, second.nonsense);
        EXPECT_EQ(first.nonsense, NonsenseOfSeed(first.before));
        if (demo.startedBefore == demo.startedAfter && demo.startedAfter == first.before) {
            EXPECT_EQ(first.nonsense, ColumnTexts(demo.List(), 0));
        }
        return;
    }
    ADD_FAILURE() << "no two openings fell into one second";
}

TEST_F(AboutDialogTest, OkEnterEscapeAndTheCloseBoxCloseIt) {
    RunningDemo demo;
    ASSERT_TRUE(demo.started);
    const struct {
        const char* name;
        void (*close)(QDialog*);
    } ways[] = {
        {"OK", PressOk}, {"Enter", PressEnter}, {"Esc", PressEscape}, {"close box", CloseBox}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const Opening seen = OpenAbout(demo, false, way.close);
        EXPECT_EQ(seen.caption, "About VexoraDemo");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(demo.Window()->findChildren<QDialog*>().isEmpty());
    }
}

}  // namespace
}  // namespace vexora
