// Helpers of the VexoraDemo window tests: starting the program's application object on a
// command line of the test's choosing, and reading and clicking its lists.
#pragma once

#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "demo_data/demo_list.h"
#include "docview_app/main_frame.h"
#include "docview_app/vexora_demo_app.h"
#include "docview_app/vexora_demo_view.h"
#include "kit/docview/docview_test_support.h"
#include "kit/list_view_control.h"

namespace vexora::test {

// The texts of one column, top row first, read as the sort reads them.
inline std::vector<std::string> ColumnTexts(const kit::ListViewControl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        char buffer[260];
        const int count = list.GetItemText(row, column, buffer, sizeof buffer);
        texts.emplace_back(buffer, static_cast<size_t>(count));
    }
    return texts;
}

// The Nonsense column that a fill seeded with `seed` gives.
inline std::vector<std::string> NonsenseOfSeed(std::time_t seed) {
    kit::ListViewControl list;
    ListControlDemoTarget<kit::ListViewControl> target(list);
    FillDemoList(target, static_cast<uint32_t>(seed));
    return ColumnTexts(list, 0);
}

// A click in the middle of a header section, as the user makes it.
inline void ClickHeader(kit::ListViewControl& list, int column) {
    QHeaderView* header = list.ReportView()->header();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}

// The program started as from a command line, in a profile store of its own.
class RunningDemo {
  public:
    explicit RunningDemo(const QStringList& arguments = {}) {
        app = std::make_unique<CVexoraDemoApp>();
        app->SetCommandLine(arguments);
        startedBefore = std::time(nullptr);
        started = app->InitInstance();
        startedAfter = std::time(nullptr);
    }
    ~RunningDemo() {
        if (app != nullptr) app->ExitInstance();
    }

    // Ends the program as its entry does after the message loop.
    void Exit() {
        app->ExitInstance();
        app.reset();
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->GetMainWnd()); }
    QMainWindow* Window() const { return Frame()->GetMainWindow(); }
    CVexoraDemoView* View() const {
        return static_cast<CVexoraDemoView*>(Frame()->GetActiveView());
    }
    kit::ListViewControl& List() const { return View()->GetListCtrl(); }
    QAction* Action(int command) const { return Frame()->GetCommandAction(command); }

    std::unique_ptr<CVexoraDemoApp> app;
    bool started = false;
    // The clock's seconds just before and just after start-up.
    std::time_t startedBefore = 0;
    std::time_t startedAfter = 0;
};

}  // namespace vexora::test
