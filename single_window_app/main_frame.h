// CMainFrame: the program's one window. It holds the command bar (the menu as a toolbar row)
// and the toolbar in a rebar, the status bar, and the list child as its client; it translates
// the accelerators for every window of the thread, keeps the View menu's check marks, and
// handles Exit, New, Toolbar, Status Bar and About. It owns the list and the command bar as
// members and the other bars as child widgets. It registers itself with the thread's message
// loop while it is created and unregisters when it is destroyed; the loop must outlive it.
#pragma once

#include <cstdint>
#include <span>

#include "kit/single_window/bars.h"
#include "kit/single_window/frame_window.h"
#include "kit/single_window/message_loop.h"
#include "kit/single_window/update_ui.h"
#include "single_window_app/report_ctrl.h"

namespace vexora::wtl_demo {

class CMainFrame : public kit::single_window::CFrameWindowImpl<CMainFrame>,
                   public kit::single_window::CUpdateUI<CMainFrame>,
                   public kit::single_window::CMessageFilter,
                   public kit::single_window::CIdleHandler {
  public:
    static constexpr int32_t kFrameResourceId = 128;
    static std::span<const kit::single_window::UpdateUiMapEntry> GetUpdateUiMap();

    CMainFrame() = default;
    ~CMainFrame() override;

    bool PreTranslateMessage(kit::single_window::Msg* msg) override;
    bool OnIdle() override;

    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override;

    CReportCtrl list;
    kit::single_window::CCommandBarCtrl commandBar;

  private:
    intptr_t OnCreate();
    void OnFileExit();
    void OnFileNew();
    void OnViewToolBar();
    void OnViewStatusBar();
    void OnAppAbout();

    // The command handlers of the frame's map, by command number.
    struct CommandEntry {
        int32_t command;
        void (CMainFrame::*handler)();
    };
    static const CommandEntry kCommandMap[];

    kit::single_window::CMessageLoop* messageLoop = nullptr;
    bool toolBarVisible = true;
};

}  // namespace vexora::wtl_demo
