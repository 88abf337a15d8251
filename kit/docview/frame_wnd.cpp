// CFrameWnd, CControlBar, CToolBar and CStatusBar.
#include "kit/docview/frame_wnd.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QStatusTipEvent>
#include <algorithm>
#include <optional>

#include "kit/commands.h"
#include "kit/docview/doc_template.h"
#include "kit/docview/document.h"
#include "kit/docview/lock_keys.h"
#include "kit/docview/print_preview.h"
#include "kit/docview/win_app.h"
#include "kit/qt_text.h"
#include "kit/resources/artwork_pixmaps.h"
#include "kit/resources/command_actions.h"
#include "kit/resources/menu_bar_builder.h"
#include "kit/toolbar_extension.h"
#include "kit/window_size.h"

namespace vexora::kit::docview {
namespace {

// The frame's window: hands the close box, status prompts and child notifications to the
// frame object.
class FrameWidget final : public QMainWindow, public NotificationHandler {
  public:
    // The widget keeps a plain pointer to its frame object and does not own it; the frame creates
    // this widget in CreateWidget.
    explicit FrameWidget(CFrameWnd* owner) : frame(owner) {}

    bool OnNotify(NotifyHeader& header, intptr_t& result) override {
        return frame->OnNotify(header, result);
    }

  protected:
    // The prompt goes to the frame's separator pane through SetMessageText, and returning true
    // ends the event here. Passed on, QMainWindow would show it as a temporary status bar message,
    // which covers the ordinary panes. An empty tip, sent when the pointer leaves an item, brings
    // the idle text back.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            frame->SetMessageText(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
        return QMainWindow::event(event);
    }

    // The context menu of the bars: the View items of the toolbars, the same commands as the
    // View menu's, with their prompts and check marks.
    QMenu* createPopupMenu() override { return frame->CreateBarsMenu(this); }

    void closeEvent(QCloseEvent* event) override {
        // The frame decides, and may destroy this widget: not from inside its own event.
        event->ignore();
        // The widget is the context of the queued call, so Qt drops the call if the widget is
        // destroyed before the event loop reaches it. The owner is captured by value for the same
        // delay.
        QMetaObject::invokeMethod(
            this, [owner = frame] { owner->OnClose(); }, Qt::QueuedConnection);
    }

  private:
    CFrameWnd* frame;
};

// Keeps a toolbar's buttons quiet where its style asks for it: no tool tips without
// CBRS_TOOLTIPS, no prompt in the status bar without CBRS_FLYBY.
class BarTipFilter final : public QObject {
  public:
    BarTipFilter(bool showTips, bool showPrompts, QObject* parent)
        : QObject(parent), tips(showTips), prompts(showPrompts) {}

  protected:
    // Returning true swallows the event. With tips off, a ToolTip event ends here; with prompts
    // off, a StatusTip event never climbs to the frame's window, so the prompt pane keeps its
    // text.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) return !tips;
        if (event->type() == QEvent::StatusTip) return !prompts;
        return false;
    }

  private:
    bool tips;
    bool prompts;
};

// Where a pointer at `global` on the top edge of `window` (over its menu bar, or over the caption
// above it, within the frame's width) meets the top toolbar area: on that area's upper edge, off
// the side areas' edges so that the top area is the nearest. Nothing for a pointer elsewhere.
std::optional<QPoint> TopEdgeDockPoint(const QMainWindow& window, const QPoint& global) {
    const QRect frame = window.frameGeometry();
    const QWidget* menu = window.menuWidget();
    // In window coordinates the area starts just below a visible menu bar: a menu 22 pixels high
    // covers rows 0 to 21, so areaTop is 22. Without a visible menu it is 0, and only the caption
    // above the client area is left as the edge.
    const int areaTop = menu != nullptr && menu->isVisible() ? menu->geometry().bottom() + 1 : 0;
    const QPoint local = window.mapFromGlobal(global);
    // Caption positions have a negative local y, so they pass the second test; the first one cuts
    // off pointers above the window. With areaTop 22, local y -10 (caption) and 15 (menu) go on,
    // while 22 already lies on the area and is left to Qt.
    if (global.y() < frame.top() || local.y() >= areaTop) return std::nullopt;
    if (global.x() < frame.left() || global.x() > frame.right()) return std::nullopt;
    // Keeps x one pixel inside both sides: for a width of 800 the range is 1 to 798. The inner max
    // keeps the upper bound from falling below 1 in a very narrow window, as std::clamp requires
    // low <= high.
    const int x = std::clamp(local.x(), 1, std::max(1, window.width() - 2));
    return window.mapToGlobal(QPoint(x, areaTop));
}

// Whether a bar's window whose caption is at `global` sits on the top of `window`: its caption,
// menu bar or top toolbar area, down to where the view begins.
bool OnTopDockZone(const QMainWindow& window, const QPoint& global) {
    const QRect frame = window.frameGeometry();
    const QWidget* central = window.centralWidget();
    const int bottom = central != nullptr ? central->mapToGlobal(QPoint(0, 0)).y()
                                          : window.mapToGlobal(QPoint(0, 0)).y();
    return global.x() >= frame.left() && global.x() <= frame.right() && global.y() >= frame.top() &&
           global.y() <= bottom;
}

// The toolbar's widget. Qt docks a dragged bar when the pointer comes near an area where bars sit;
// the frame's top edge, its menu bar and caption, lies above the top area and counts as outside,
// so a bar dropped there would stay floating where a user expects it back at the top. While the
// bar is dragged as a window of its own, a pointer on that edge is handed on as if it were on the
// top area's edge, which Qt's docking then takes.
//
// A bar left floating gets a window of its own with the window manager's caption, its name, and
// a close box that hides it (the View item's check follows); Qt's floating bars have neither.
// Moved by that caption onto the top of the frame, it docks there again.
class FrameToolBar final : public QToolBar {
  public:
    using QToolBar::QToolBar;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) pressed = true;
        if (event->type() == QEvent::MouseButtonRelease) {
            pressed = false;
            const bool handled = QToolBar::event(event);
            // The drag is over once Qt has seen the release; the bar may float now.
            QMetaObject::invokeMethod(
                this, [this] { GiveCaptionIfFloating(); }, Qt::QueuedConnection);
            return handled;
        }
        auto* window = qobject_cast<QMainWindow*>(parentWidget());
        if (event->type() != QEvent::MouseMove || !isWindow() || window == nullptr ||
            !isAreaAllowed(Qt::TopToolBarArea)) {
            return QToolBar::event(event);
        }
        auto* move = static_cast<QMouseEvent*>(event);
        const std::optional<QPoint> edge =
            (move->buttons() & Qt::LeftButton) != 0
                ? TopEdgeDockPoint(*window, move->globalPosition().toPoint())
                : std::nullopt;
        if (!edge) return QToolBar::event(event);
        QMouseEvent onArea(QEvent::MouseMove, mapFromGlobal(*edge), *edge, move->button(),
                           move->buttons(), move->modifiers(), move->pointingDevice());
        const bool handled = QToolBar::event(&onArea);
        event->setAccepted(onArea.isAccepted());
        return handled;
    }

    void moveEvent(QMoveEvent* event) override {
        QToolBar::moveEvent(event);
        auto* window = qobject_cast<QMainWindow*>(parentWidget());
        // Qt's own floating bar is frameless: only the captioned one docks this way.
        if (!isWindow() || windowFlags().testFlag(Qt::FramelessWindowHint) || !isVisible() ||
            window == nullptr || !isAreaAllowed(Qt::TopToolBarArea)) {
            return;
        }
        // While Qt drags the bar by its handle, Qt's own docking decides.
        if (pressed) return;
        const QRect frame = frameGeometry();
        if (!OnTopDockZone(*window, QPoint(frame.center().x(), frame.top()))) return;
        // Not from inside the window system's move of this window.
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (!isWindow()) return;
                window->addToolBar(Qt::TopToolBarArea, this);
                show();
            },
            Qt::QueuedConnection);
    }

  private:
    bool pressed = false;  // a button went down on the bar and has not come up yet
    static constexpr Qt::WindowFlags kCaptioned =
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    void GiveCaptionIfFloating() {
        if (!isWindow() || !isFloating() || !windowFlags().testFlag(Qt::FramelessWindowHint)) {
            return;
        }
        const Qt::WindowFlags captioned = kCaptioned;
        const QRect at = geometry();
        const bool shown = isVisible();
        setWindowFlags(captioned);
        setGeometry(at);
        if (shown) show();
    }
};

// A lock-key indicator pane. It shows its text only while its key is on; to a screen reader it
// is always there under its text, checked while the key is on.
class IndicatorPane final : public QLabel {
  public:
    IndicatorPane(QString indicatorText, QWidget* parent)
        : QLabel(parent), indicator(std::move(indicatorText)) {}
    const QString& Indicator() const { return indicator; }
    bool IsOn() const { return !text().isEmpty(); }

  private:
    QString indicator;
};

class IndicatorAccessible final : public QAccessibleWidget {
  public:
    explicit IndicatorAccessible(IndicatorPane* pane)
        : QAccessibleWidget(pane, QAccessible::Indicator) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return Pane()->Indicator();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Pane()->IsOn();
        return state;
    }

  private:
    IndicatorPane* Pane() const { return static_cast<IndicatorPane*>(widget()); }
};

QAccessibleInterface* IndicatorFactory(const QString&, QObject* object) {
    auto* pane = dynamic_cast<IndicatorPane*>(object);
    return pane != nullptr ? new IndicatorAccessible(pane) : nullptr;
}

// Picks one area, testing top, bottom, left, right in that order, so the first set bit wins:
// CBRS_ALIGN_ANY gives the top. A value with no alignment bit gives the top as well.
Qt::ToolBarArea AreaOf(uint32_t alignment) {
    if ((alignment & CBRS_ALIGN_TOP) != 0) return Qt::TopToolBarArea;
    if ((alignment & CBRS_ALIGN_BOTTOM) != 0) return Qt::BottomToolBarArea;
    if ((alignment & CBRS_ALIGN_LEFT) != 0) return Qt::LeftToolBarArea;
    if ((alignment & CBRS_ALIGN_RIGHT) != 0) return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

// Unlike AreaOf, this turns every alignment bit into its area: 0x3000 (left and top) gives both.
// No bits give an empty set, which means the bar may dock nowhere.
Qt::ToolBarAreas AreasOf(uint32_t alignment) {
    Qt::ToolBarAreas areas;
    if ((alignment & CBRS_ALIGN_TOP) != 0) areas |= Qt::TopToolBarArea;
    if ((alignment & CBRS_ALIGN_BOTTOM) != 0) areas |= Qt::BottomToolBarArea;
    if ((alignment & CBRS_ALIGN_LEFT) != 0) areas |= Qt::LeftToolBarArea;
    if ((alignment & CBRS_ALIGN_RIGHT) != 0) areas |= Qt::RightToolBarArea;
    return areas;
}

}  // namespace

// ---- control bars

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
END_MESSAGE_MAP()

void CControlBar::EnableDocking(uint32_t dockStyle) {
    // Only the four side bits are kept, so a full style may be passed: 0x2830 is stored as 0x2000.
    // DockControlBar later combines this value with the sides the frame allows.
    dockingStyle = dockStyle & CBRS_ALIGN_ANY;
    // The cast yields null for a status bar or before the widget exists; then only the stored
    // style changes.
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) {
        bar->setAllowedAreas(AreasOf(dockingStyle));
        bar->setFloatable(true);
    }
}

// Asks whether the bar itself was hidden, not whether it is on screen: isHidden() stays false for
// a shown bar while its frame is hidden, so the View menu's check mark does not depend on the
// frame.
bool CControlBar::IsBarVisible() const {
    return GetWidget() != nullptr && !GetWidget()->isHidden();
}

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
END_MESSAGE_MAP()

QWidget* CToolBar::CreateWidget(const CREATESTRUCT&, QWidget* parent) {
    auto* bar = new FrameToolBar(parent);
    NameToolBarExtension(bar);
    // Until docking is allowed, the bar stays where it was put.
    bar->setAllowedAreas(Qt::NoToolBarArea);
    // EnableDocking turns floating on again together with the allowed areas.
    bar->setFloatable(false);
    return bar;
}

bool CToolBar::CreateEx(CFrameWnd* parent, uint32_t controlStyle, uint32_t style, int left, int top,
                        int right, int bottom, int id) {
    if (parent == nullptr || parent->GetMainWindow() == nullptr) return false;
    frame = parent;
    barStyle = style;
    CREATESTRUCT cs;
    cs.className = QStringLiteral("ToolbarWindow32");
    cs.style = style | controlStyle;
    cs.id = id;
    if (!CWnd::CreateEx(parent->GetMainWindow(), cs)) return false;
    QToolBar* bar = GetToolBarWidget();
    bar->setObjectName(QStringLiteral("toolbar%1").arg(id));
    bar->setMovable((style & CBRS_GRIPPER) != 0);
    bar->setContentsMargins(left, top, right, bottom);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (parent->actions != nullptr) parent->actions->NameBar(bar, id);
    parent->GetMainWindow()->addToolBar(AreaOf(style), bar);
    parent->RegisterBar(this, id);
    return true;
}

// Must follow CreateEx, and the frame's resources must be loaded, since the buttons are the
// frame's own actions. Menu items and buttons thus share one enabled state and check mark. An
// entry without an action ends the loading with false; the buttons before it stay in the bar.
bool CToolBar::LoadToolBar(int resourceId) {
    QToolBar* bar = GetToolBarWidget();
    const ToolbarResource* resource = AfxGetResourceHandle().FindToolbar(resourceId);
    if (bar == nullptr || frame == nullptr || resource == nullptr) return false;
    bar->setIconSize(QSize(resource->imageWidth, resource->imageHeight));
    for (const int32_t entry : resource->buttons) {
        if (entry == kToolbarSeparator) {
            bar->addSeparator();
            continue;
        }
        QAction* action = frame->GetCommandAction(entry);
        if (action == nullptr) return false;
        bar->addAction(action);
    }
    const bool tips = (barStyle & CBRS_TOOLTIPS) != 0;
    const bool prompts = (barStyle & CBRS_FLYBY) != 0;
    // A filter is needed as soon as one of the two is unwanted. It is installed after the loop
    // above because widgetForAction finds only buttons that exist, and each button gets it because
    // these events reach the button before the bar. The bar is its parent and deletes it.
    if (!tips || !prompts) {
        auto* filter = new BarTipFilter(tips, prompts, bar);
        bar->installEventFilter(filter);
        for (QAction* action : bar->actions()) {
            if (QWidget* button = bar->widgetForAction(action)) button->installEventFilter(filter);
        }
    }
    return true;
}

QToolBar* CToolBar::GetToolBarWidget() const {
    return qobject_cast<QToolBar*>(GetWidget());
}

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
END_MESSAGE_MAP()

QWidget* CStatusBar::CreateWidget(const CREATESTRUCT&, QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(true);
    return bar;
}

bool CStatusBar::Create(CFrameWnd* parent, uint32_t style, int id) {
    if (parent == nullptr || parent->GetMainWindow() == nullptr) return false;
    frame = parent;
    barStyle = style;
    CREATESTRUCT cs;
    cs.className = QStringLiteral("msctls_statusbar32");
    cs.style = style;
    cs.id = id;
    if (!CWnd::CreateEx(parent->GetMainWindow(), cs)) return false;
    if (parent->actions != nullptr) parent->actions->NameBar(GetStatusBarWidget(), id);
    parent->GetMainWindow()->setStatusBar(GetStatusBarWidget());
    parent->RegisterBar(this, id);
    return true;
}

bool CStatusBar::SetIndicators(const int* ids, int count) {
    QStatusBar* bar = GetStatusBarWidget();
    if (bar == nullptr) return false;
    for (Pane& pane : panes) delete pane.label;
    panes.clear();
    bool allFound = true;
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(IndicatorFactory);
        return true;
    }();
    (void)factoryInstalled;
    for (int i = 0; i < count; ++i) {
        const QString text =
            ids[i] == ID_SEPARATOR ? QString() : LoadQString(AfxGetResourceHandle(), ids[i]);
        Pane pane{ids[i], text,
                  ids[i] == ID_SEPARATOR ? new QLabel(bar) : new IndicatorPane(text, bar)};
        pane.label->setObjectName(QStringLiteral("pane%1").arg(ids[i]));
        if (ids[i] == ID_SEPARATOR) {
            bar->addWidget(pane.label, 1);
        } else {
            if (pane.text.isEmpty()) allFound = false;
            pane.label->setAlignment(Qt::AlignCenter);
            pane.label->setMinimumWidth(pane.label->fontMetrics().horizontalAdvance(pane.text) + 8);
            pane.label->setFrameShape(QFrame::Panel);
            pane.label->setFrameShadow(QFrame::Sunken);
            bar->addPermanentWidget(pane.label);
        }
        panes.push_back(pane);
    }
    UpdateIndicators();
    return allFound;
}

// Gives the first pane with this id when several share it. The -1 for an unknown id may be passed
// straight to GetPaneText or SetPaneText, which ignore indexes out of range.
int CStatusBar::CommandToIndex(int id) const {
    for (size_t i = 0; i < panes.size(); ++i) {
        if (panes[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Returns what the label shows now, so an indicator whose key is off gives an empty string, not
// its stored text.
QString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetPaneCount()) return {};
    return panes[static_cast<size_t>(index)].label->text();
}

void CStatusBar::SetPaneText(int index, const QString& text) {
    if (index < 0 || index >= GetPaneCount()) return;
    panes[static_cast<size_t>(index)].label->setText(text);
}

void CStatusBar::UpdateIndicators() {
    for (Pane& pane : panes) {
        if (pane.id == ID_SEPARATOR) continue;
        const std::optional<bool> on = LockKeyState(pane.id);
        const QString shown = on.value_or(false) ? pane.text : QString();
        if (pane.label->text() == shown) continue;
        pane.label->setText(shown);
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(pane.label, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QStatusBar* CStatusBar::GetStatusBarWidget() const {
    return qobject_cast<QStatusBar*>(GetWidget());
}

// ---- the frame

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolBar)
ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateViewStatusBar)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // Qualified, since overrides in derived classes are already gone here. It returns at once when
    // the window was destroyed earlier.
    CFrameWnd::DestroyWindow();
}

// A derived frame may return false here to refuse; LoadFrame then stops before any widget is made.
bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

// Null before LoadFrame and after DestroyWindow, which is why callers test it.
QMainWindow* CFrameWnd::GetMainWindow() const {
    return qobject_cast<QMainWindow*>(GetWidget());
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return activeView != nullptr ? activeView->GetDocument() : nullptr;
}

// Also null for every id when the frame has no menu resource, because BuildResources then makes no
// actions.
QAction* CFrameWnd::GetCommandAction(int id) const {
    return actions != nullptr ? actions->Action(id) : nullptr;
}

QWidget* CFrameWnd::CreateWidget(const CREATESTRUCT&, QWidget*) {
    auto* window = new FrameWidget(this);
    window->setObjectName(QStringLiteral("mainFrame"));
    // A new top-level window's default size: room for the menu, both bars and a list of a
    // few columns and a dozen rows.
    ApplyDefaultWindowSize(window);
    return window;
}

bool CFrameWnd::LoadFrame(int resourceId, CCreateContext* context) {
    frameResourceId = resourceId;
    if (context != nullptr) docTemplate = context->newDocTemplate;
    CREATESTRUCT cs;
    cs.className = QStringLiteral("AfxFrameOrView");
    cs.createParams = context;
    // The menu and accelerators must be there when the creation handler builds the bars.
    if (!PreCreateWindow(cs)) return false;
    QWidget* window = CreateWidget(cs, nullptr);
    if (window == nullptr) return false;
    // Must come before BuildResources, which reaches the window through GetMainWindow and so
    // through the attached widget.
    AttachOwned(window);
    BuildResources(resourceId);
    MessageArgs args;
    args.create = &cs;
    bool handled = false;
    // Runs the class's creation handler, OnCreate unless a derived class maps its own. The handler
    // gets `context` through cs.createParams and makes the view and bars.
    const intptr_t result = SendMapMessage(MessageKind::Create, 0, args, &handled);
    // Only a handled message that answers -1 counts as a refusal. For example, a view that cannot
    // be created makes OnCreateClient false, OnCreate -1 and LoadFrame false.
    if (handled && result == -1) {
        if (ownedView != nullptr) ownedView->DestroyWindow();
        ownedView.reset();
        activeView = nullptr;
        bars.clear();
        delete Detach();
        return false;
    }
    // The dispatcher emits aboutToBlock when it has run out of events and is about to wait, which
    // serves as the idle moment. The connection is made only once creation has succeeded, and is
    // kept so that DestroyWindow can cut it before tearing anything down.
    idleConnection = QObject::connect(QAbstractEventDispatcher::instance(),
                                      &QAbstractEventDispatcher::aboutToBlock, window,
                                      [this] { OnIdleUpdateCmdUI(); });
    return true;
}

void CFrameWnd::BuildResources(int resourceId) {
    QMainWindow* window = GetMainWindow();
    const ResourceModule& module = AfxGetResourceHandle();
    if (module.FindMenu(resourceId) == nullptr) return;
    actions = new CommandActions(module, resourceId, window);
    actions->AttachTo(window);
    QMenuBar* menuBar = BuildMenuBar(*actions, window);
    window->setMenuBar(menuBar);
    for (QMenu* menu : menuBar->findChildren<QMenu*>()) {
        QObject::connect(menu, &QMenu::aboutToShow, window, [this] {
            OnIdleUpdateCmdUI();
            // An open menu with nothing highlighted has an empty prompt, not the idle text.
            ++openMenus;
            ShowPrompt(QString());
        });
        QObject::connect(menu, &QMenu::aboutToHide, window, [this] {
            if (openMenus > 0) --openMenus;
            if (openMenus == 0) SetMessageText(QString());
        });
    }
    QObject::connect(actions, &CommandActions::Command, window,
                     [this](int id) { SendCommand(id); });
    window->setWindowIcon(ResourceIcon(module, resourceId));
    window->setWindowTitle(
        LoadQString(AfxGetResourceHandle(), resourceId).section(QLatin1Char('\n'), 0, 0));
}

// The base class goes first; -1 from either step makes LoadFrame give up. A derived handler should
// call this before it builds its bars, so the client view exists by then.
int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    auto* context = static_cast<CCreateContext*>(cs->createParams);
    if (!OnCreateClient(cs, context)) return -1;
    return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
    // No context or no view class is not an error: the frame is simply created without a view.
    if (context == nullptr || context->newViewClass == nullptr) return true;
    return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, int id) {
    CObject* object = context->newViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    // Reached when no object was made or when it is not a CView; deleting null does nothing.
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // Set before Create, which is handed the context, so the view can find its frame while it is
    // being created.
    context->currentFrame = this;
    if (!view->Create(GetMainWindow(), id, context)) {
        delete view;
        return nullptr;
    }
    // ownedView owns the view and activeView is a plain pointer to the same object, so whoever
    // resets one must clear the other.
    ownedView.reset(view);
    activeView = view;
    GetMainWindow()->setCentralWidget(view->GetWidget());
    return view;
}

// False when there is no window, so a repeated call is harmless. The idle connection goes first so
// that no update runs on a half-destroyed frame, then the view, and the window last.
bool CFrameWnd::DestroyWindow() {
    if (GetWidget() == nullptr) return false;
    QObject::disconnect(idleConnection);
    if (ownedView != nullptr) {
        ownedView->DestroyWindow();
        ownedView.reset();
    }
    activeView = nullptr;
    // Only pointers are dropped; the frame does not own the bar objects.
    bars.clear();
    // The actions are children of the window and die with it, so the pointer is cleared before the
    // base class destroys the window.
    actions = nullptr;
    return CWnd::DestroyWindow();
}

void CFrameWnd::RegisterBar(CControlBar* bar, int id) {
    // A later bar with the same id takes the place of the earlier one.
    bars[id] = bar;
}

QMenu* CFrameWnd::CreateBarsMenu(QWidget* parent) {
    OnIdleUpdateCmdUI();
    auto* menu = new QMenu(parent);
    for (const auto& [id, bar] : bars) {
        QAction* action = GetCommandAction(id);
        if (qobject_cast<QToolBar*>(bar->GetWidget()) != nullptr && action != nullptr) {
            menu->addAction(action);
        }
    }
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

CControlBar* CFrameWnd::GetControlBar(int id) const {
    const auto found = bars.find(id);
    return found != bars.end() ? found->second : nullptr;
}

void CFrameWnd::EnableDocking(uint32_t dockStyle) {
    // Only stored here. DockControlBar reads it, so call this first: the initial 0 allows no side.
    dockingSides = dockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar) {
    auto* toolBar = bar != nullptr ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
    if (toolBar == nullptr || GetMainWindow() == nullptr) return;
    // A side must be allowed by both bar and frame. With the bar at 0xF000 and the frame at
    // 0x3000, sides is 0x3000; a CBRS_TOP style (0x2800) then leaves 0x2000, the top.
    const uint32_t sides = bar->GetDockingStyle() & dockingSides;
    toolBar->setAllowedAreas(AreasOf(sides));
    uint32_t side = bar->GetBarStyle() & sides;
    // The style's own side is not allowed, so any common side will do: a bottom style (0x8000)
    // against 0x3000 gives 0, and AreaOf(0x3000) picks the top. With no common side the bar is
    // placed at the top but may not be dragged to any area.
    if (side == 0) side = sides;
    GetMainWindow()->addToolBar(AreaOf(side), toolBar);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show) {
    if (bar != nullptr && bar->GetWidget() != nullptr) bar->GetWidget()->setVisible(show);
}

void CFrameWnd::OpenPrintPreview(CView* view, const CPrintInfo& info) {
    QMainWindow* window = GetMainWindow();
    if (window == nullptr || view == nullptr || preview != nullptr) return;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (bar->parentWidget() != window || bar->isHidden()) continue;
        barsHiddenByPreview.emplace_back(bar);
        bar->hide();
    }
    // The view stays the active view, out of sight, and comes back when the preview closes.
    if (QWidget* viewWidget = window->takeCentralWidget()) viewWidget->hide();
    preview = new CPreviewView(view, info, window);
    window->setCentralWidget(preview);
    preview->setFocus();
    SetMessageText(QString());
}

void CFrameWnd::ClosePrintPreview() {
    QMainWindow* window = GetMainWindow();
    if (window == nullptr || preview == nullptr) return;
    QWidget* closing = window->takeCentralWidget();
    preview = nullptr;
    closing->hide();
    closing->deleteLater();
    if (activeView != nullptr && activeView->GetWidget() != nullptr) {
        window->setCentralWidget(activeView->GetWidget());
        activeView->GetWidget()->show();
        activeView->GetWidget()->setFocus();
    }
    for (const QPointer<QWidget>& bar : barsHiddenByPreview) {
        if (bar != nullptr) bar->show();
    }
    barsHiddenByPreview.clear();
    SetMessageText(QString());
    OnIdleUpdateCmdUI();
}

// The first one on the route that handles the id ends the search. The same route serves both uses:
// a null `ui` carries the command out, otherwise the handler sets the command's state in it.
bool CFrameWnd::OnCmdMsg(int id, CCmdUI* ui) {
    if (activeView != nullptr && activeView->OnCmdMsg(id, ui)) return true;
    if (CWnd::OnCmdMsg(id, ui)) return true;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, ui);
}

bool CFrameWnd::SendCommand(int id) {
    // The guard is a local QPointer, which becomes null when the widget is deleted. Members must
    // not be read for this test, since the frame object may be gone as well.
    QPointer<QWidget> window = GetWidget();
    const bool handled = OnCmdMsg(id, nullptr);
    // The command may have closed this frame.
    if (window != nullptr) OnIdleUpdateCmdUI();
    return handled;
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    // A handler that runs an event loop of its own can bring the idle signal or a menu opening
    // back here; the flag makes such a nested call return at once.
    if (actions == nullptr || updatingCmdUI) return;
    updatingCmdUI = true;
    for (const int32_t id : actions->Commands()) {
        // The recent-file entries are one list, answered through its first number.
        if (IsRecentFileCommand(id) && id != ID_FILE_MRU_FILE1) continue;
        CCmdUI ui(id, actions->Action(id));
        // Nobody on the route answered, so the item is disabled, and with it the toolbar button
        // that shares the action.
        if (!OnCmdMsg(id, &ui)) ui.action->setEnabled(false);
    }
    if (auto* statusBar = dynamic_cast<CStatusBar*>(GetControlBar(ID_VIEW_STATUS_BAR))) {
        statusBar->UpdateIndicators();
    }
    updatingCmdUI = false;
}

// The resource string is read again on each call, so the title never builds on the previous
// caption. Without a document, or with `addToTitle` false, the caption is the window title alone.
void CFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
    QMainWindow* window = GetMainWindow();
    if (window == nullptr) return;
    const QString title =
        LoadQString(AfxGetResourceHandle(), frameResourceId).section(QLatin1Char('\n'), 0, 0);
    CDocument* document = GetActiveDocument();
    if (addToTitle && document != nullptr) {
        window->setWindowTitle(document->GetTitle() + KitText(kCaptionSeparatorString) + title);
    } else {
        window->setWindowTitle(title);
    }
}

QString CFrameWnd::IdleMessage() const {
    return LoadQString(AfxGetResourceHandle(), kIdleMessageString);
}

void CFrameWnd::SetMessageText(const QString& text) {
    // While a menu is open, no text is the prompt of nothing highlighted, and shows as such.
    ShowPrompt(text.isEmpty() && openMenus == 0 ? IdleMessage() : text);
}

void CFrameWnd::ShowPrompt(const QString& text) {
    auto* statusBar = dynamic_cast<CStatusBar*>(GetControlBar(ID_VIEW_STATUS_BAR));
    if (statusBar == nullptr) return;
    statusBar->SetPaneText(statusBar->CommandToIndex(ID_SEPARATOR), text);
}

QString CFrameWnd::GetMessageText() const {
    auto* statusBar = dynamic_cast<CStatusBar*>(GetControlBar(ID_VIEW_STATUS_BAR));
    if (statusBar == nullptr) return {};
    return statusBar->GetPaneText(statusBar->CommandToIndex(ID_SEPARATOR));
}

bool CFrameWnd::OnNotify(NotifyHeader& header, intptr_t& result) {
    // Reflection has first say; the frame's own handling runs only for a notification that the
    // child did not take.
    if (ReflectNotification(header, result)) return true;
    return CWnd::OnNotify(header, result);
}

// The view gets its first update and the caption is set before the window is shown, so it does not
// appear with old content. The command states come last, when the document and view are in place.
void CFrameWnd::InitialUpdateFrame(CDocument*, bool makeVisible) {
    if (activeView != nullptr) activeView->OnInitialUpdate();
    OnUpdateFrameTitle(true);
    if (makeVisible) ActivateFrame(true);
    SetMessageText(QString());
    OnIdleUpdateCmdUI();
}

// With `show` false nothing happens; the window is not hidden.
void CFrameWnd::ActivateFrame(bool show) {
    if (show && GetWidget() != nullptr) {
        GetWidget()->show();
        GetWidget()->raise();
        GetWidget()->activateWindow();
    }
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->GetMainWnd() == this) {
        // False means that closing is called off, and documents and frame stay as they are.
        if (!app->SaveAllModified()) return;
        // Closing the documents destroys this frame; nothing of it is touched afterwards.
        app->CloseAllDocuments(false);
        // `app` is a local variable, so it can still be used after the frame has been destroyed.
        app->OnMainWindowClosed();
        return;
    }
    // A frame that is not the application's main window destroys only its own window.
    DestroyWindow();
}

void CFrameWnd::OnViewToolBar() {
    CControlBar* bar = GetControlBar(ID_VIEW_TOOLBAR);
    // Toggles: the new state is the opposite of what IsBarVisible says, the same test that sets
    // the check mark below.
    if (bar != nullptr) ShowControlBar(bar, !bar->IsBarVisible());
}

void CFrameWnd::OnUpdateViewToolBar(CCmdUI* ui) {
    CControlBar* bar = GetControlBar(ID_VIEW_TOOLBAR);
    // Without a registered toolbar the item is disabled and unchecked, although the command has a
    // handler.
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar != nullptr && bar->IsBarVisible() ? 1 : 0);
}

void CFrameWnd::OnViewStatusBar() {
    CControlBar* bar = GetControlBar(ID_VIEW_STATUS_BAR);
    // Hiding the bar keeps its panes and registration, so prompts and indicators go on being
    // written and are up to date when it is shown again.
    if (bar != nullptr) ShowControlBar(bar, !bar->IsBarVisible());
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* ui) {
    CControlBar* bar = GetControlBar(ID_VIEW_STATUS_BAR);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar != nullptr && bar->IsBarVisible() ? 1 : 0);
}

}  // namespace vexora::kit::docview
