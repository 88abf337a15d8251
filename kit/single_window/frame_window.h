// CFrameWindowImpl: the main frame of a single-window program. It is a top-level window that
// holds a toolbar window (the rebar) at the top, a status bar at the bottom and a client window
// filling the rest, and an accelerator table. Qt's events come in as window messages: closing
// is WM_CLOSE (whose default destroys the window), a resize is WM_SIZE, menu openings and
// highlighted items are WM_INITMENUPOPUP and WM_MENUSELECT, commands are WM_COMMAND and the
// notifications of child controls WM_NOTIFY. The frame's defaults lay the bars out, show menu
// and toolbar-button prompts in the status bar, give the focus to the client, and end the
// thread's message loop with code 1 when a top-level frame is destroyed. The frame owns its bars
// and client as child widgets. Covered by tests/kit/single_window/frame_test.cpp.
#pragma once

#include <QPointer>
#include <QRect>
#include <cstdint>
#include <string_view>

#include "kit/notification.h"
#include "kit/single_window/bars.h"
#include "kit/single_window/message_loop.h"
#include "kit/single_window/resources.h"
#include "kit/single_window/window.h"

class QMenuBar;
class QToolBar;

namespace vexora::kit::single_window {

class CFrameWindowImplBase : public CWindowBase, public kit::NotificationHandler {
  public:
    explicit CFrameWindowImplBase(QWidget* parent = nullptr);

    // The frame's own menu, shown as a menu bar above the toolbar window; nullptr takes it away.
    // A menu taken away stays alive and hidden (a command bar may show its popups); the frame
    // owns the one it loaded.
    void SetMenu(QMenuBar* menu);
    QMenuBar* GetMenu() const { return menu; }
    // The frame's command actions, made when it is created and shared by its menu and toolbar.
    // A triggered action comes to the frame as WM_COMMAND from a menu.
    kit::CommandActions* GetCommandActions() const { return commands; }

    // The bars, made as children of the frame. The toolbar is returned for the caller to put
    // into the rebar; the rebar becomes the frame's toolbar window.
    QToolBar* CreateSimpleToolBarCtrl(QWidget* parent, int32_t resourceId, bool initialSeparator,
                                      int32_t id);
    bool CreateSimpleReBar(int32_t id);
    bool AddSimpleReBarBand(QWidget* child, bool newRow = false);
    bool CreateSimpleStatusBar(const QString& text, int32_t id);

    // Places the toolbar window at the top at its own height and the status bar at the bottom,
    // each if shown, and the client in the rest.
    void UpdateLayout(bool resizeBars = true);

    // Sends WM_COMMAND for a key press that the accelerator table holds; true when it did.
    bool TranslateAccelerator(Msg* msg);

    // The resources the frame loads from: its module's, taken when the frame object is made.
    const ResourceModule& GetResourceInstance() const { return *resources; }

    // A child's notification, as WM_NOTIFY through the message map.
    bool OnNotify(kit::NotifyHeader& header, intptr_t& result) override;

    // The frame's defaults.
    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override;

    QWidget* toolBar = nullptr;
    CStatusBarCtrl* statusBar = nullptr;
    QWidget* client = nullptr;
    CAcceleratorTable accelerators;

  protected:
    // Loads caption, icon, the command actions and menu `resourceId`, then sends WM_CREATE;
    // false (and the window destroyed) when the creation handler answers -1.
    bool CreateFrame(int32_t resourceId, QWidget* parent, const QRect& rect);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A screen reader reads a menu's items while the menu is closed too: after creation and
    // after each command, the closed popups of the frame's menu take the state that the frame's
    // update-UI base (when it has one) would give them when they open.
    void UpdateClosedPopups();
    void ShowMenuPrompt(uintptr_t wParam, intptr_t lParam);
    // A toolbar button's prompt while the pointer is on it (the status tip Qt sends).
    void ShowButtonPrompt(const QString& tip);

    kit::CommandActions* commands = nullptr;
    QMenuBar* menu = nullptr;
    QPointer<QMenuBar> loadedMenu;  // the menu of the frame's resources, shown or not
    QObject* menuLink = nullptr;    // the context of the shown menu's connections
    const ResourceModule* resources = &ResourceModule::Empty();
    bool created = false;
};

// T names its resources with `static constexpr int32_t kFrameResourceId`.
template <class T>
class CFrameWindowImpl : public CFrameWindowImplBase {
  public:
    using CFrameWindowImplBase::CFrameWindowImplBase;

    // Creates the window: with no parent a top-level frame, with an empty rectangle the
    // default size. Accelerators are loaded once the window exists. Returns the window, or
    // nullptr when creation failed.
    QWidget* CreateEx(QWidget* parent = nullptr, const QRect& rect = QRect()) {
        return CreateFrame(T::kFrameResourceId, parent, rect) ? this : nullptr;
    }
};

}  // namespace vexora::kit::single_window
