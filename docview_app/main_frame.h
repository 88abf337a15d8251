// CMainFrame: the program's main window. It adds the toolbar and the status bar to the
// framework's frame; the menu, accelerators, icon and caption come with the frame's resources.
// The frame owns both bars.
#pragma once

#include "kit/docview/frame_wnd.h"

namespace vexora {

class CMainFrame : public kit::docview::CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

  public:
    kit::docview::CStatusBar& GetStatusBar() { return statusBar; }
    kit::docview::CToolBar& GetToolBar() { return toolBar; }

  protected:
    bool PreCreateWindow(kit::docview::CREATESTRUCT& cs) override;
    int OnCreate(kit::docview::CREATESTRUCT* cs);

    DECLARE_MESSAGE_MAP()

  private:
    kit::docview::CStatusBar statusBar;
    kit::docview::CToolBar toolBar;
};

}  // namespace vexora
