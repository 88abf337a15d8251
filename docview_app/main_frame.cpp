// CMainFrame: the bars and where they dock.
#include "docview_app/main_frame.h"

#include <iterator>

#include "demo_data/program.h"
#include "kit/commands.h"
#include "kit/docview/lock_keys.h"

namespace vexora {

namespace docview = kit::docview;
using docview::CFrameWnd;
using kit::ID_VIEW_STATUS_BAR;
using kit::ID_VIEW_TOOLBAR;

// Builds the main window's bars while the window itself is being created. The message map routes
// the creation message to OnCreate, which lets the base frame go first, then makes the toolbar,
// then the status bar, and docks the toolbar last. A failed step returns -1 at once, so the later
// steps do not run.
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// The status bar's panes: the prompt, then the lock-key indicators.
const int kIndicators[] = {
    docview::ID_SEPARATOR,
    docview::ID_INDICATOR_CAPS,
    docview::ID_INDICATOR_NUM,
    docview::ID_INDICATOR_SCRL,
};

}  // namespace

bool CMainFrame::PreCreateWindow(docview::CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(docview::CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;

    // The || stops at the first failure, so LoadToolBar runs only on a toolbar that CreateEx has
    // made.
    if (!toolBar.CreateEx(this, docview::TBSTYLE_FLAT,
                          docview::WS_CHILD | docview::WS_VISIBLE | docview::CBRS_TOP |
                              docview::CBRS_GRIPPER | docview::CBRS_TOOLTIPS | docview::CBRS_FLYBY |
                              docview::CBRS_SIZE_DYNAMIC,
                          0, 0, 0, 0, ID_VIEW_TOOLBAR) ||
        !toolBar.LoadToolBar(kMainResourceId)) {
        return -1;
    }
    // The pane count, 4 here, is taken from the array, so a new indicator needs no second edit.
    if (!statusBar.Create(this, docview::WS_CHILD | docview::WS_VISIBLE | docview::CBRS_BOTTOM,
                          ID_VIEW_STATUS_BAR) ||
        !statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        return -1;
    }

    // Bar and frame both get their permitted edges before DockControlBar puts the bar in place.
    toolBar.EnableDocking(docview::CBRS_ALIGN_ANY);
    EnableDocking(docview::CBRS_ALIGN_ANY);
    DockControlBar(&toolBar);
    return 0;
}

}  // namespace vexora
