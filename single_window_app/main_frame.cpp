// The main frame's creation, message map and commands; see main_frame.h.
#include "single_window_app/main_frame.h"

#include <array>

#include "demo_data/demo_list.h"
#include "kit/commands.h"
#include "kit/list_view_defs.h"
#include "kit/single_window/app_module.h"
#include "kit/single_window/resources.h"
#include "kit/single_window/window_messages.h"
#include "single_window_app/about_dialog.h"
#include "single_window_app/resource.h"

namespace vexora::wtl_demo {

namespace sw = kit::single_window;
using namespace kit;

namespace {

// The kUpdateUiMapEnd entry closes the table, so new entries go before it.
constexpr std::array<sw::UpdateUiMapEntry, 3> kUpdateUiMap{{
    {ID_VIEW_TOOLBAR, sw::UPDUI_MENUPOPUP},
    {ID_VIEW_STATUS_BAR, sw::UPDUI_MENUPOPUP},
    {sw::kUpdateUiMapEnd, 0},
}};

constexpr uint32_t kChildStyle =
    sw::WS_CHILD | sw::WS_VISIBLE | sw::WS_CLIPCHILDREN | sw::WS_CLIPSIBLINGS;

}  // namespace

// ProcessWindowMessage searches these rows in order; a command without a row goes on to the base
// classes.
const CMainFrame::CommandEntry CMainFrame::kCommandMap[] = {
    {ID_APP_EXIT, &CMainFrame::OnFileExit},
    {ID_FILE_NEW, &CMainFrame::OnFileNew},
    {ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolBar},
    {ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar},
    {ID_APP_ABOUT, &CMainFrame::OnAppAbout},
};

// The span stays valid after the return because the table has static storage.
std::span<const sw::UpdateUiMapEntry> CMainFrame::GetUpdateUiMap() {
    return kUpdateUiMap;
}

// messageLoop is null when OnCreate did not run or found no loop, and then nothing was registered.
// RunFrame destroys the frame before its loop, so the pointer is still good here.
CMainFrame::~CMainFrame() {
    if (messageLoop != nullptr) {
        messageLoop->RemoveMessageFilter(this);
        messageLoop->RemoveIdleHandler(this);
    }
}

bool CMainFrame::PreTranslateMessage(sw::Msg* msg) {
    return TranslateAccelerator(msg);
}

bool CMainFrame::OnIdle() {
    UIUpdateToolBar();
    return false;
}

bool CMainFrame::ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                      intptr_t& result, uint32_t mapId) {
    if (mapId != 0) return false;
    switch (message) {
        case sw::WM_CREATE:
            result = OnCreate();
            return true;
        case sw::WM_COMMAND:
            for (const CommandEntry& entry : kCommandMap) {
                // The low word holds the command number; the high word, which in Win32 tells a
                // menu from an accelerator, is ignored, so both reach the same handler.
                if (entry.command == sw::LOWORD(wParam)) {
                    (this->*entry.handler)();
                    result = 0;
                    return true;
                }
            }
            break;
        case sw::WM_NOTIFY: {
            // Any child's column click sorts the list; the sender is not looked at.
            const auto* header = reinterpret_cast<const kit::NotifyHeader*>(lParam);
            if (header == nullptr || header->code != kit::LVN_COLUMNCLICK) break;
            intptr_t clickResult = 0;
            // The cast to the larger structure is made only once the code has identified a column
            // click.
            list.OnColumnClick(reinterpret_cast<const kit::NmListView*>(header), &clickResult);
            result = clickResult;
            return true;
        }
        default:
            break;
    }
    // Reached for whatever the frame did not handle itself: the update-UI map sees it first, then
    // the frame base.
    if (CUpdateUI::ProcessWindowMessage(message, wParam, lParam, result, mapId)) return true;
    return CFrameWindowImpl::ProcessWindowMessage(message, wParam, lParam, result, mapId);
}

intptr_t CMainFrame::OnCreate() {
    // The command bar shows the frame's menu from now on, with the toolbar's images.
    commandBar.setParent(this);
    commandBar.AttachMenu(GetMenu());
    commandBar.LoadImages(IDR_MAINFRAME);
    // Done after AttachMenu, which needs GetMenu to still return the menu.
    SetMenu(nullptr);

    QToolBar* toolBarCtrl = CreateSimpleToolBarCtrl(this, IDR_MAINFRAME, false, ID_VIEW_TOOLBAR);
    CreateSimpleReBar(ID_VIEW_TOOLBAR);
    // The order matters: the toolbar becomes the second band, which OnViewToolBar looks up as
    // ATL_IDW_BAND_FIRST + 1.
    AddSimpleReBarBand(&commandBar);
    AddSimpleReBarBand(toolBarCtrl, true);

    CreateSimpleStatusBar(sw::LoadString(GetResourceInstance(), kIdleMessageString),
                          ID_VIEW_STATUS_BAR);

    client = list.Create(this, kChildStyle | kit::LVS_REPORT | kit::LVS_SHOWSELALWAYS,
                         kit::WS_EX_CLIENTEDGE);

    UIAddToolBar(toolBarCtrl);
    // Both marks start checked to agree with bars that start out visible, as toolBarVisible does.
    UISetCheck(ID_VIEW_TOOLBAR, true);
    UISetCheck(ID_VIEW_STATUS_BAR, true);

    if (sw::CAppModule* module = sw::CAppModule::Current()) messageLoop = module->GetMessageLoop();
    if (messageLoop != nullptr) {
        messageLoop->AddMessageFilter(this);
        messageLoop->AddIdleHandler(this);
    }

    ListControlDemoTarget<kit::ListViewControl> target(list);
    FillDemoList(target, SystemTickCount());
    return 0;
}

void CMainFrame::OnFileExit() {
    // Posted, not sent, so the command handler returns before the frame begins to close.
    PostMessage(sw::WM_CLOSE);
}

void CMainFrame::OnFileNew() {
    // Handled, so that the command counts as the frame's, and it has nothing to do.
}

void CMainFrame::OnViewToolBar() {
    toolBarVisible = !toolBarVisible;
    auto* rebar = static_cast<sw::CReBarCtrl*>(toolBar);
    // The band is found by its number because its index can change when bands are moved.
    const int band = rebar->IdToIndex(ATL_IDW_BAND_FIRST + 1);
    rebar->ShowBand(band, toolBarVisible);
    UISetCheck(ID_VIEW_TOOLBAR, toolBarVisible);
    UpdateLayout();
}

void CMainFrame::OnViewStatusBar() {
    // The state is read from the bar itself, so no flag has to be kept in step with it.
    const bool visible = !sw::IsWindowVisible(statusBar);
    sw::ShowWindow(statusBar, visible ? sw::SW_SHOWNOACTIVATE : sw::SW_HIDE);
    UISetCheck(ID_VIEW_STATUS_BAR, visible);
    UpdateLayout();
}

void CMainFrame::OnAppAbout() {
    CAboutDialog dialog;
    // DoModal returns once the dialog has closed, so a local object suffices.
    dialog.DoModal(sw::GetActiveWindow(), 0);
}

}  // namespace vexora::wtl_demo
