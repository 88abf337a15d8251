// CFrameWnd and its control bars: the main window of the document/view program. The frame
// carries the menu, accelerators and icon of its resource number, the toolbar and status bar the
// program creates in its creation handler, and the view as its client. It routes commands to the
// active view (which passes them to its document), then to itself, then to the application, and
// disables every menu item and button whose command no one on that route handles. It reflects
// its children's notifications back to them. Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <map>
#include <memory>
#include <vector>

#include "kit/docview/view.h"
#include "kit/docview/wnd.h"

namespace vexora::kit {
class CommandActions;
}

namespace vexora::kit::docview {

class CFrameWnd;
class CPreviewView;

// Control-bar styles: where a bar sits and may dock, and how it behaves.
inline constexpr uint32_t CBRS_ALIGN_LEFT = 0x1000;
inline constexpr uint32_t CBRS_ALIGN_TOP = 0x2000;
inline constexpr uint32_t CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr uint32_t CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr uint32_t CBRS_ALIGN_ANY = 0xF000;
inline constexpr uint32_t CBRS_BORDER_TOP = 0x0200;
inline constexpr uint32_t CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr uint32_t CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr uint32_t CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr uint32_t CBRS_TOOLTIPS = 0x0010;      // buttons show their tool tips
inline constexpr uint32_t CBRS_FLYBY = 0x0020;         // the status bar shows a button's prompt
inline constexpr uint32_t CBRS_SIZE_DYNAMIC = 0x0080;  // a floating bar may change its shape
inline constexpr uint32_t CBRS_GRIPPER = 0x00400000;   // a handle to drag the bar by
// Toolbar control style: flat buttons.
inline constexpr uint32_t TBSTYLE_FLAT = 0x0800;

// A status-bar pane of identifier 0 is the prompt pane.
inline constexpr int ID_SEPARATOR = 0;

// Base of the toolbar and the status bar: a bar that belongs to a frame.
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

  public:
    uint32_t GetBarStyle() const { return barStyle; }
    // Sides of the frame this bar may dock on (CBRS_ALIGN_... bits).
    void EnableDocking(uint32_t dockStyle);
    uint32_t GetDockingStyle() const { return dockingStyle; }
    bool IsBarVisible() const;
    CFrameWnd* GetFrame() const { return frame; }

  protected:
    DECLARE_MESSAGE_MAP()

    uint32_t barStyle = 0;
    uint32_t dockingStyle = 0;
    CFrameWnd* frame = nullptr;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

  public:
    bool CreateEx(CFrameWnd* parent, uint32_t controlStyle, uint32_t style, int left, int top,
                  int right, int bottom, int id);
    // Fills the bar with toolbar resource `resourceId`: the frame's command actions as buttons.
    bool LoadToolBar(int resourceId);
    QToolBar* GetToolBarWidget() const;

  protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    DECLARE_MESSAGE_MAP()
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)

  public:
    bool Create(CFrameWnd* parent, uint32_t style, int id);
    // One pane per identifier: ID_SEPARATOR is the prompt pane, any other number a key
    // indicator whose text is the string of that number. False when a text is missing.
    bool SetIndicators(const int* ids, int count);
    int GetPaneCount() const { return static_cast<int>(panes.size()); }
    int CommandToIndex(int id) const;
    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);
    // Shows the indicators' texts for the lock keys that are on, as far as the window
    // system tells.
    void UpdateIndicators();
    QStatusBar* GetStatusBarWidget() const;

  protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    DECLARE_MESSAGE_MAP()

  private:
    struct Pane {
        int id;
        QString text;
        QLabel* label;
    };
    std::vector<Pane> panes;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the frame window with menu, accelerators, icon and caption of `resourceId`, and
    // through the creation message its client view from `context`.
    virtual bool LoadFrame(int resourceId, CCreateContext* context);
    bool DestroyWindow() override;

    QMainWindow* GetMainWindow() const;
    CView* GetActiveView() const { return activeView; }
    CDocument* GetActiveDocument() const;
    // The action of a command of the frame's resources, or null.
    QAction* GetCommandAction(int id) const;

    // Allows bars to dock on these sides of the frame.
    void EnableDocking(uint32_t dockStyle);
    // Docks `bar` on the side its style asks for.
    void DockControlBar(CControlBar* bar);
    void ShowControlBar(CControlBar* bar, bool show);
    CControlBar* GetControlBar(int id) const;
    // The bars' context menu: the View command of each toolbar (its child-window number), as
    // the View menu has it; null when there is none. The caller owns the menu.
    QMenu* CreateBarsMenu(QWidget* parent);

    // Print preview mode: the preview of `view`'s pages takes the view's place, with the
    // preview bar, and the toolbars go out of sight until it closes.
    void OpenPrintPreview(CView* view, const CPrintInfo& info);
    void ClosePrintPreview();
    bool IsInPrintPreview() const { return preview != nullptr; }
    CPreviewView* GetPrintPreview() const { return preview; }

    // The active view, this frame, then the application.
    bool OnCmdMsg(int id, CCmdUI* ui) override;
    // Carries out command `id` as if its menu item had been chosen; false when no one on the
    // route handles it.
    bool SendCommand(int id);
    // Brings every command's enabled state and check mark up to date, and the indicators.
    void OnIdleUpdateCmdUI();

    // The caption: the document's title, then the window title of the template.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // The prompt pane's text; an empty text is the idle text, except while a menu is open.
    void SetMessageText(const QString& text);
    QString GetMessageText() const;
    // A child's notification: reflected back to the child's own class first.
    bool OnNotify(NotifyHeader& header, intptr_t& result) override;
    virtual void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void ActivateFrame(bool show);
    // The close box and Exit: the application decides whether the frame may go.
    virtual void OnClose();

  protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    virtual bool OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    CView* CreateView(CCreateContext* context, int id);

    int OnCreate(CREATESTRUCT* cs);
    void OnViewToolBar();
    void OnUpdateViewToolBar(CCmdUI* ui);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

  private:
    friend class CControlBar;
    friend class CToolBar;
    friend class CStatusBar;
    void RegisterBar(CControlBar* bar, int id);
    void BuildResources(int resourceId);
    QString IdleMessage() const;
    // Puts `text` in the prompt pane as it is.
    void ShowPrompt(const QString& text);

    int frameResourceId = 0;
    uint32_t dockingSides = 0;
    CView* activeView = nullptr;
    std::unique_ptr<CView> ownedView;
    CDocTemplate* docTemplate = nullptr;
    CommandActions* actions = nullptr;  // owned by the frame's widget
    std::map<int, CControlBar*> bars;
    QMetaObject::Connection idleConnection;
    bool updatingCmdUI = false;
    int openMenus = 0;                // menus of the menu bar now open
    CPreviewView* preview = nullptr;  // owned by the frame's widget while shown
    std::vector<QPointer<QWidget>> barsHiddenByPreview;
};

}  // namespace vexora::kit::docview
