// The frame window's defaults; see frame_window.h.
#include "kit/single_window/frame_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolBar>

#include "kit/commands.h"
#include "kit/qt_text.h"
#include "kit/resources/artwork_pixmaps.h"
#include "kit/single_window/app_module.h"
#include "kit/single_window/update_ui.h"
#include "kit/single_window/window_messages.h"
#include "kit/window_size.h"

namespace vexora::kit::single_window {
namespace {

// The number of the string whose prompt the status bar shows for `command`: its own, except for
// system-menu commands, recent-file commands and numbers above 65279, which share strings.
int32_t PromptStringNumber(int32_t command) {
    // A zero from SystemCommandPromptNumber means the command is not a system one, and the next
    // tests decide. An ordinary command falls through them all and is its own string number.
    if (const int32_t system = SystemCommandPromptNumber(command)) return system;
    if (IsRecentFileCommand(command)) return kRecentFilePromptString;
    if (command >= kHighCommandFirst) return kHighCommandPromptString;
    return command;
}

// A frame is a window to a screen reader (a "frame"), not a plain client area as any widget.
QAccessibleInterface* FrameAccessible(const QString&, QObject* object) {
    // Returning nullptr leaves the object to Qt's other accessibility factories. A frame embedded
    // in another widget takes that way too, since only a top-level one is a window.
    auto* frame = dynamic_cast<CFrameWindowImplBase*>(object);
    if (frame == nullptr || !frame->isWindow()) return nullptr;
    return new QAccessibleWidget(frame, QAccessible::Window);
}

}  // namespace

CFrameWindowImplBase::CFrameWindowImplBase(QWidget* parent) : CWindowBase(parent) {
    // The factory list is application-wide, so the static initializer installs the factory with
    // the first frame only; later frames skip it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(FrameAccessible);
        return true;
    }();
    (void)factoryInstalled;
    if (CAppModule* module = CAppModule::Current()) resources = &module->GetResourceInstance();
}

bool CFrameWindowImplBase::CreateFrame(int32_t resourceId, QWidget* parent, const QRect& rect) {
    if (created) return false;
    created = true;
    if (parent != nullptr) setParent(parent);
    setWindowTitle(LoadString(*resources, resourceId, 256));
    setWindowIcon(kit::ResourceIcon(*resources, resourceId));
    if (rect.isValid()) {
        setGeometry(rect);
    } else {
        kit::ApplyDefaultWindowSize(this);
    }
    commands = CreateCommandActions(*resources, resourceId, this);
    QObject::connect(commands, &kit::CommandActions::Command, this, [this](int command) {
        QPointer<CFrameWindowImplBase> alive(this);
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(command), kCommandFromMenu), 0);
        if (alive != nullptr) UpdateClosedPopups();
    });
    loadedMenu = LoadMenu(*commands, resourceId, this);
    SetMenu(loadedMenu);
    if (SendMessage(WM_CREATE) == -1) {
        DestroyWindow();
        return false;
    }
    UpdateClosedPopups();
    accelerators = CAcceleratorTable::Load(*resources, resourceId);
    UpdateLayout();
    return true;
}

void CFrameWindowImplBase::SetMenu(QMenuBar* newMenu) {
    if (menu != nullptr) menu->hide();
    // The link is the context of the old menu's connections, so they go with it.
    delete menuLink;
    // Cleared at once, so that a call with nullptr leaves no dangling link for the next SetMenu to
    // delete again.
    menuLink = nullptr;
    menu = newMenu;
    if (menu != nullptr) {
        if (menu->parentWidget() != this) menu->setParent(this);
        menuLink = new QObject(this);
        ConnectMenu(menu, this, menuLink);
        // LoadMenu hands the menu over hidden and setParent hides a widget too, so it needs an
        // explicit show before UpdateLayout will give it room.
        menu->show();
    }
    UpdateLayout();
}

QToolBar* CFrameWindowImplBase::CreateSimpleToolBarCtrl(QWidget* parent, int32_t resourceId,
                                                        bool initialSeparator, int32_t id) {
    if (commands == nullptr) return nullptr;
    return CreateToolBar(parent, *commands, resourceId, initialSeparator, id);
}

bool CFrameWindowImplBase::CreateSimpleReBar(int32_t id) {
    auto* rebar = new CReBarCtrl(this);
    rebar->setProperty("vexoraControlId", id);
    toolBar = rebar;
    // An explicit show clears the hidden state even while the frame itself is not on screen yet,
    // and UpdateLayout skips bars that are hidden.
    rebar->show();
    return true;
}

bool CFrameWindowImplBase::AddSimpleReBarBand(QWidget* child, bool newRow) {
    auto* rebar = dynamic_cast<CReBarCtrl*>(toolBar);
    return rebar != nullptr && rebar->AddSimpleBand(child, newRow);
}

bool CFrameWindowImplBase::CreateSimpleStatusBar(const QString& text, int32_t id) {
    statusBar = new CStatusBarCtrl(this);
    statusBar->setProperty("vexoraControlId", id);
    if (commands != nullptr) commands->NameBar(statusBar, id);
    statusBar->SetText(0, text);
    statusBar->show();
    return true;
}

// Each shown bar cuts its height off the remaining area, and the client gets what is left. In an
// 800 by 600 frame with a menu of 20, a toolbar of 30 and a status bar of 22, the client's top
// moves to 50, the status bar sits at 578 and the client is 528 high. Without resizeBars the two
// bars stay where they are, but their heights still count.
void CFrameWindowImplBase::UpdateLayout(bool resizeBars) {
    QRect area = rect();
    if (menu != nullptr && !menu->isHidden()) {
        const int height = menu->sizeHint().height();
        menu->setGeometry(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }
    if (toolBar != nullptr && !toolBar->isHidden()) {
        const int height = toolBar->sizeHint().height();
        if (resizeBars) toolBar->setGeometry(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }
    if (statusBar != nullptr && !statusBar->isHidden()) {
        const int height = statusBar->sizeHint().height();
        if (resizeBars) {
            // QRect's bottom is top plus height minus one, hence the added 1: 599 + 1 - 22 gives
            // 578.
            statusBar->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
        }
        area.setBottom(area.bottom() - height);
    }
    if (client != nullptr) client->setGeometry(area);
}

bool CFrameWindowImplBase::TranslateAccelerator(Msg* msg) {
    if (accelerators.IsNull() || msg == nullptr || msg->event == nullptr ||
        msg->event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(msg->event);
    const QKeyCombination keys(key->modifiers() & ~Qt::KeypadModifier,
                               static_cast<Qt::Key>(key->key()));
    const int32_t command = accelerators.Find(keys);
    if (command == 0) return false;
    QPointer<CFrameWindowImplBase> alive(this);
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(command), kCommandFromAccelerator), 0);
    if (alive != nullptr) UpdateClosedPopups();
    return true;
}

void CFrameWindowImplBase::UpdateClosedPopups() {
    // The frame's update-UI state, when the frame keeps one.
    auto* updateUi = dynamic_cast<CUpdateUIBase*>(this);
    if (updateUi == nullptr || loadedMenu == nullptr) return;
    for (QMenu* popup : PopupMenus(loadedMenu)) {
        if (!popup->isVisible()) updateUi->UIUpdateMenuPopup(popup);
    }
}

bool CFrameWindowImplBase::OnNotify(kit::NotifyHeader& header, intptr_t& result) {
    result = 0;
    // Calling the map directly keeps "handled" apart from the result value. The header travels as
    // an address, valid only during this call.
    return ProcessWindowMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<intptr_t>(&header),
                                result, 0);
}

bool CFrameWindowImplBase::ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                                intptr_t& result, uint32_t) {
    switch (message) {
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) UpdateLayout();
            result = 0;
            return true;
        case WM_DESTROY:
            // Only a top-level frame ends the message loop; an embedded one goes without stopping
            // the program.
            if (isWindow()) PostQuitMessage(1);
            // Other handlers still see it.
            return false;
        case WM_SETFOCUS:
            if (client != nullptr) client->setFocus();
            result = 0;
            return true;
        case WM_MENUSELECT:
            ShowMenuPrompt(wParam, lParam);
            result = 0;
            return true;
        default:
            return false;
    }
}

void CFrameWindowImplBase::ShowButtonPrompt(const QString& tip) {
    // An open menu's prompt is the menu's; a button's goes when the pointer leaves it, which
    // sends an empty tip.
    if (statusBar == nullptr || QApplication::activePopupWidget() != nullptr) return;
    if (tip.isEmpty()) {
        statusBar->SetSimple(false);
        return;
    }
    statusBar->SetText(CStatusBarCtrl::kSimplePane, tip);
    statusBar->SetSimple(true);
}

void CFrameWindowImplBase::ShowMenuPrompt(uintptr_t wParam, intptr_t lParam) {
    if (statusBar == nullptr) return;
    const uint16_t flags = HIWORD(wParam);
    if (flags == kMenuClosedFlags && lParam == 0) {
        statusBar->SetSimple(false);
        return;
    }
    QString prompt;
    // An item that opens a popup has no command prompt, so the simple pane goes blank instead of
    // keeping the previous item's text.
    if ((flags & MF_POPUP) == 0) {
        const std::string_view text =
            SplitCommandString(LoadStringResource(*resources, PromptStringNumber(LOWORD(wParam))))
                .statusPrompt;
        prompt = ToQString(text);
    }
    statusBar->SetText(CStatusBarCtrl::kSimplePane, prompt);
    statusBar->SetSimple(true);
}

bool CFrameWindowImplBase::event(QEvent* e) {
    // A bar whose height changed by itself asks for a new layout.
    if (e->type() == QEvent::LayoutRequest) UpdateLayout();
    if (e->type() == QEvent::StatusTip) {
        ShowButtonPrompt(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return CWindowBase::event(e);
}

void CFrameWindowImplBase::closeEvent(QCloseEvent* e) {
    // The close box: whether the window goes is up to WM_CLOSE's handlers.
    e->ignore();
    SendMessage(WM_CLOSE);
}

void CFrameWindowImplBase::resizeEvent(QResizeEvent*) {
    // A maximized frame is reported as SIZE_RESTORED as well, and lParam carries no size, so
    // handlers read it from the window.
    SendMessage(WM_SIZE, isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED, 0);
}

void CFrameWindowImplBase::keyPressEvent(QKeyEvent* e) {
    // Alt+F4 is the system menu's Close when no window manager takes it first.
    if (e->key() == Qt::Key_F4 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        SendMessage(WM_CLOSE);
        return;
    }
    CWindowBase::keyPressEvent(e);
}

void CFrameWindowImplBase::changeEvent(QEvent* e) {
    // Focus is passed on only if no child holds it, so reactivating the window keeps the user's
    // place.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() &&
        (focusWidget() == nullptr || focusWidget() == this)) {
        SendMessage(WM_SETFOCUS);
    }
    CWindowBase::changeEvent(e);
}

}  // namespace vexora::kit::single_window
