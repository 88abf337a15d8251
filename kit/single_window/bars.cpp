// Status bar, rebar, command bar and toolbar of the frame; see bars.h.
#include "kit/single_window/bars.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "kit/resources/toolbar_builder.h"
#include "kit/single_window/resources.h"
#include "kit/single_window/window.h"
#include "kit/single_window/window_messages.h"
#include "kit/toolbar_extension.h"

namespace vexora::kit::single_window {
namespace {

// Space above and below each rebar row, where the band's edge is drawn.
constexpr int kBandEdge = 2;

}  // namespace

// A command bar is the window's menu bar to a screen reader, not a toolbar.
static QAccessibleInterface* CommandBarAccessible(const QString&, QObject* object) {
    auto* bar = dynamic_cast<CCommandBarCtrl*>(object);
    return bar != nullptr ? new QAccessibleWidget(bar, QAccessible::MenuBar) : nullptr;
}

// Hands every event of the application to its command bar's menu mode.
class MenuModeKeys final : public QObject {
  public:
    explicit MenuModeKeys(CCommandBarCtrl* bar) : QObject(bar), commandBar(bar) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return commandBar->OnApplicationEvent(watched, event);
    }

  private:
    CCommandBarCtrl* commandBar;
};

CStatusBarCtrl::CStatusBarCtrl(QWidget* parent) : QStatusBar(parent), pane(new QLabel(this)) {
    addWidget(pane, 1);
}

void CStatusBarCtrl::SetText(int paneIndex, const QString& text) {
    if (paneIndex == kSimplePane) {
        simpleText = text;
        if (simple) showMessage(simpleText);
    } else if (paneIndex == 0) {
        pane->setText(text);
    }
}

QString CStatusBarCtrl::GetText(int paneIndex) const {
    if (paneIndex == kSimplePane) return simpleText;
    return paneIndex == 0 ? pane->text() : QString();
}

void CStatusBarCtrl::SetSimple(bool makeSimple) {
    simple = makeSimple;
    // QStatusBar's temporary message hides the normal panes while it shows, which is the simple
    // mode; an empty prompt still has to hide them, so it shows as a single space.
    if (simple) {
        showMessage(simpleText.isEmpty() ? QStringLiteral(" ") : simpleText);
    } else {
        clearMessage();
    }
}

QString CStatusBarCtrl::ShownText() const {
    return simple ? simpleText : pane->text();
}

CReBarCtrl::CReBarCtrl(QWidget* parent) : QWidget(parent) {}

bool CReBarCtrl::AddSimpleBand(QWidget* child, bool newRow) {
    if (child == nullptr) return false;
    child->setParent(this);
    bands.push_back({kFirstBandId + GetBandCount(), child, newRow, true});
    child->show();
    Arrange();
    HeightMayHaveChanged();
    return true;
}

int CReBarCtrl::IdToIndex(int id) const {
    for (size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

bool CReBarCtrl::ShowBand(int index, bool show) {
    if (index < 0 || index >= GetBandCount()) return false;
    bands[static_cast<size_t>(index)].visible = show;
    Arrange();
    HeightMayHaveChanged();
    return true;
}

bool CReBarCtrl::IsBandVisible(int index) const {
    return index >= 0 && index < GetBandCount() && bands[static_cast<size_t>(index)].visible;
}

QWidget* CReBarCtrl::GetBandChild(int index) const {
    if (index < 0 || index >= GetBandCount()) return nullptr;
    return bands[static_cast<size_t>(index)].child;
}

int CReBarCtrl::GetRowCount() const {
    return static_cast<int>(VisibleRows().size());
}

std::vector<std::vector<const CReBarCtrl::Band*>> CReBarCtrl::VisibleRows() const {
    std::vector<std::vector<const Band*>> rows;
    std::vector<const Band*> row;
    for (const Band& band : bands) {
        if (band.newRow && !row.empty()) {
            rows.push_back(row);
            row.clear();
        }
        if (band.visible) row.push_back(&band);
    }
    if (!row.empty()) rows.push_back(row);
    return rows;
}

QSize CReBarCtrl::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const auto& row : VisibleRows()) {
        int rowWidth = 0;
        int rowHeight = 0;
        for (const Band* band : row) {
            const QSize hint = band->child->sizeHint();
            rowWidth += hint.width();
            rowHeight = std::max(rowHeight, hint.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + 2 * kBandEdge;
    }
    return {width, height};
}

void CReBarCtrl::resizeEvent(QResizeEvent*) {
    Arrange();
}

void CReBarCtrl::Arrange() {
    for (const Band& band : bands) band.child->setVisible(band.visible);
    int y = 0;
    for (const auto& row : VisibleRows()) {
        int rowHeight = 0;
        for (const Band* band : row)
            rowHeight = std::max(rowHeight, band->child->sizeHint().height());
        int x = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const Band* band = row[i];
            int w = band->child->sizeHint().width();
            // The last band takes the rest of the row, more or less than it asks for: a toolbar
            // narrower than its buttons shows the ones that fit and a chevron for the others.
            if (i + 1 == row.size())
                w = std::max(width() - x, band->child->minimumSizeHint().width());
            band->child->setGeometry(x, y + kBandEdge, w, rowHeight);
            x += w;
        }
        y += rowHeight + 2 * kBandEdge;
    }
}

void CReBarCtrl::HeightMayHaveChanged() {
    const int height = sizeHint().height();
    if (height == lastHeight) return;
    lastHeight = height;
    // With no layout in the parent, this posts a layout request to it: the frame lays its
    // client out again under the new height.
    updateGeometry();
}

CCommandBarCtrl::CCommandBarCtrl(QWidget* parent) : QToolBar(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(CommandBarAccessible);
        return true;
    }();
    (void)factoryInstalled;
    NameToolBarExtension(this);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A menu title is not a drop-down button: no arrow beside it. The item the keyboard is on
    // in menu mode is drawn as a selected menu title.
    setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; }"
                       "QToolButton[hot=\"true\"] { background: palette(highlight); color: "
                       "palette(highlighted-text); }"));
    menuModeKeys = new MenuModeKeys(this);
    focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The keyboard went elsewhere (a click, another window): menu mode is over.
        if (IsInMenuMode() && now != nullptr && !now->isWindow() &&
            QApplication::activePopupWidget() == nullptr &&
            std::find(items.begin(), items.end(), now) == items.end()) {
            LeaveMenuMode(false);
        }
    });
}

CCommandBarCtrl::~CCommandBarCtrl() {
    disconnect(focusWatch);
    delete menuModeKeys;
}

bool CCommandBarCtrl::OnApplicationEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::MouseButtonPress) {
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != window() || items.empty() || !isVisible()) {
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        altAlone = false;
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (type == QEvent::KeyRelease) {
        if (key->key() != Qt::Key_Alt || key->isAutoRepeat()) return false;
        const bool toggle = altAlone;
        altAlone = false;
        if (!toggle) return false;
        if (IsInMenuMode()) {
            LeaveMenuMode(true);
        } else {
            EnterMenuMode();
        }
        return true;
    }
    if (key->isAutoRepeat() && key->key() == Qt::Key_Alt) return false;
    altAlone = key->key() == Qt::Key_Alt && (modifiers & ~Qt::AltModifier) == 0;
    if (key->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        if (IsInMenuMode()) {
            LeaveMenuMode(true);
        } else {
            EnterMenuMode();
        }
        return true;
    }
    if (!IsInMenuMode() || QApplication::activePopupWidget() != nullptr) return false;
    return OnMenuModeKey(*key);
}

bool CCommandBarCtrl::OnMenuModeKey(const QKeyEvent& key) {
    const int count = static_cast<int>(items.size());
    const bool forward = isLeftToRight() ? key.key() == Qt::Key_Right : key.key() == Qt::Key_Left;
    const bool back = isLeftToRight() ? key.key() == Qt::Key_Left : key.key() == Qt::Key_Right;
    switch (key.key()) {
        case Qt::Key_Escape:
            LeaveMenuMode(true);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            OpenHotItem();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            break;
    }
    if (forward || back) {
        SetHotItem((hotItem + (forward ? 1 : count - 1)) % count);
        return true;
    }
    // A letter opens the item whose mnemonic it is.
    const QString letter = key.text().toLower();
    if (letter.size() == 1 && letter[0].isLetterOrNumber()) {
        for (int i = 0; i < count; ++i) {
            const QString text = items[static_cast<size_t>(i)]->text();
            const qsizetype marker = text.indexOf(QLatin1Char('&'));
            if (marker >= 0 && marker + 1 < text.size() &&
                text[marker + 1].toLower() == letter[0]) {
                SetHotItem(i);
                OpenHotItem();
                return true;
            }
        }
    }
    // Menu mode keeps every other key from the window, as a menu bar in menu mode does.
    return true;
}

void CCommandBarCtrl::EnterMenuMode() {
    if (items.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    focusBeforeMenuMode = focus != nullptr && focus->window() == window() ? focus : nullptr;
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    SetHotItem(0);
}

void CCommandBarCtrl::LeaveMenuMode(bool restoreFocus) {
    SetHotItem(-1);
    if (restoreFocus && focusBeforeMenuMode != nullptr) {
        focusBeforeMenuMode->setFocus(Qt::OtherFocusReason);
    }
    focusBeforeMenuMode = nullptr;
}

void CCommandBarCtrl::SetHotItem(int index) {
    hotItem = index;
    for (size_t i = 0; i < items.size(); ++i) {
        QToolButton* button = items[i];
        const bool hot = static_cast<int>(i) == index;
        if (button->property("hot").toBool() == hot) continue;
        button->setProperty("hot", hot);
        // The style sheet reads the property only when the button is polished again.
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
    if (index >= 0) items[static_cast<size_t>(index)]->setFocus(Qt::ShortcutFocusReason);
}

void CCommandBarCtrl::OpenHotItem() {
    if (hotItem < 0) return;
    QToolButton* button = items[static_cast<size_t>(hotItem)];
    openingFromKeyboard = true;
    // The menu runs its own loop: not from inside this key's delivery.
    QTimer::singleShot(0, button, [button] {
        if (button->isVisible() && button->isEnabled()) button->showMenu();
    });
}

bool CCommandBarCtrl::AttachMenu(QMenuBar* menu) {
    if (menu == nullptr) return false;
    for (QToolButton* button : items) {
        if (QMenu* popup = button->menu()) popup->removeEventFilter(this);
    }
    items.clear();
    clear();
    delete menuLink;
    attachedMenu = menu;
    menuLink = new QObject(this);
    for (QAction* action : menu->actions()) {
        QMenu* popup = action->menu();
        if (popup == nullptr) continue;
        auto* button = new QToolButton(this);
        button->setText(action->text());  // the & before the mnemonic makes Alt+letter open it
        button->setMenu(popup);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        addWidget(button);
        items.push_back(button);
        popup->installEventFilter(this);
        // A command chosen from the keyboard ends menu mode with the keyboard back where it was.
        QObject::connect(popup, &QMenu::triggered, menuLink, [this] {
            if (IsInMenuMode()) LeaveMenuMode(true);
        });
        QObject::connect(popup, &QMenu::aboutToHide, menuLink, [button] {
            // After the menu's own loop has ended and the button has come up.
            QTimer::singleShot(0, button, [button] { Settle(button); });
        });
    }
    ConnectMenu(menu, this, menuLink);
    return true;
}

QToolButton* CCommandBarCtrl::ButtonOf(const QObject* popup) const {
    for (QToolButton* button : items) {
        if (button->menu() == popup) return button;
    }
    return nullptr;
}

bool CCommandBarCtrl::eventFilter(QObject* watched, QEvent* event) {
    QToolButton* current = ButtonOf(watched);
    auto* popup = qobject_cast<QMenu*>(watched);
    if (event->type() == QEvent::Show && popup != nullptr && current != nullptr) {
        // A menu opened from the keyboard starts on its first item.
        if (openingFromKeyboard) {
            for (QAction* action : popup->actions()) {
                if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
                    popup->setActiveAction(action);
                    break;
                }
            }
        }
        openingFromKeyboard = false;
        if (IsInMenuMode())
            SetHotItem(
                static_cast<int>(std::find(items.begin(), items.end(), current) - items.begin()));
        return false;
    }
    if (current == nullptr || popup == nullptr || !popup->isVisible()) return false;
    if (event->type() == QEvent::MouseMove) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (popup->rect().contains(popup->mapFromGlobal(global))) return false;
        auto* under = qobject_cast<QToolButton*>(childAt(mapFromGlobal(global)));
        if (under != nullptr && under != current && ButtonOf(under->menu()) == under) {
            SwitchTo(popup, under);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool forward = isLeftToRight() ? key == Qt::Key_Right : key == Qt::Key_Left;
        const bool back = isLeftToRight() ? key == Qt::Key_Left : key == Qt::Key_Right;
        // Right on an item with a submenu opens the submenu, as in a menu bar's menu.
        if (forward && popup->activeAction() != nullptr && popup->activeAction()->menu()) {
            return false;
        }
        if (!forward && !back) return false;
        const auto at = std::find(items.begin(), items.end(), current) - items.begin();
        const auto count = static_cast<std::ptrdiff_t>(items.size());
        const std::ptrdiff_t next = (at + (forward ? 1 : count - 1)) % count;
        if (items[static_cast<size_t>(next)] != current) {
            SwitchTo(popup, items[static_cast<size_t>(next)]);
        }
        return true;
    }
    return false;
}

void CCommandBarCtrl::SwitchTo(QMenu* open, QToolButton* next) {
    open->hide();
    // The closed menu's loop ends first; then the next menu opens in a loop of its own.
    QTimer::singleShot(0, next, [next] {
        if (next->isVisible() && next->isEnabled()) next->showMenu();
    });
}

void CCommandBarCtrl::Settle(QToolButton* button) {
    // A menu closed by switching to the next one leaves its button as a closed menu does.
    button->setDown(false);
    button->update();
}

bool CCommandBarCtrl::LoadImages(int32_t resourceId) {
    if (attachedMenu == nullptr) return false;
    // Looked up once, at the first command item: a loaded menu's command items are the actions
    // of the one registry it was loaded with, whose module holds the toolbar.
    const ToolbarResource* toolbar = nullptr;
    for (QMenu* popup : PopupMenus(attachedMenu)) {
        for (QAction* action : popup->actions()) {
            const int32_t command = kit::CommandActions::CommandOf(action);
            if (command == 0) continue;
            if (toolbar == nullptr) {
                const auto* registry = static_cast<const kit::CommandActions*>(action->parent());
                toolbar = registry->Module().FindToolbar(resourceId);
                if (toolbar == nullptr) return false;
            }
            if (toolbar->ImageIndex(command) >= 0) action->setIconVisibleInMenu(true);
        }
    }
    return toolbar != nullptr;
}

QToolBar* CreateToolBar(QWidget* parent, const kit::CommandActions& commands, int32_t resourceId,
                        bool initialSeparator, int32_t id) {
    if (resourceId != commands.ResourceId()) return nullptr;
    QToolBar* bar = kit::BuildToolBar(commands, parent);
    if (bar == nullptr) return nullptr;
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setProperty("vexoraControlId", id);
    commands.NameBar(bar, id);
    if (initialSeparator) bar->insertSeparator(bar->actions().value(0));
    return bar;
}

void ConnectMenu(QMenuBar* menu, QWidget* sender, QObject* link) {
    if (menu == nullptr || link == nullptr) return;
    const QList<QAction*> barItems = menu->actions();
    for (QMenu* popup : PopupMenus(menu)) {
        QObject::connect(popup, &QMenu::aboutToShow, link, [popup, sender] {
            SendMessage(FindMessageWindow(sender), WM_INITMENUPOPUP,
                        reinterpret_cast<uintptr_t>(popup), 0);
            // The popup itself is the selected item until one of its items is: its prompt is
            // empty, not the idle text.
            SendMessage(FindMessageWindow(sender), WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP),
                        reinterpret_cast<intptr_t>(popup));
        });
        QObject::connect(popup, &QMenu::hovered, link, [popup, sender](QAction* action) {
            // A menu passes on the hovering of its actions anywhere, a toolbar button's too;
            // only an item of the open menu is selected.
            if (!popup->isVisible()) return;
            const uint16_t flags = action->menu() != nullptr ? MF_POPUP : 0;
            const auto item = static_cast<uint16_t>(
                action->menu() != nullptr ? 0 : kit::CommandActions::CommandOf(action));
            SendMessage(FindMessageWindow(sender), WM_MENUSELECT, MAKEWPARAM(item, flags),
                        reinterpret_cast<intptr_t>(popup));
        });
        // Only a popup of the bar itself closing ends the menu.
        if (barItems.contains(popup->menuAction())) {
            QObject::connect(popup, &QMenu::aboutToHide, link, [sender] {
                SendMessage(FindMessageWindow(sender), WM_MENUSELECT,
                            MAKEWPARAM(0, kMenuClosedFlags), 0);
            });
        }
    }
}

}  // namespace vexora::kit::single_window
