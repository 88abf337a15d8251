// The default size of a new top-level window; see window_size.h.
#include "kit/window_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vexora::kit {
namespace {

// Watches a window until its native window is first exposed, fits the framed window into the
// screen then, and goes. The native window exists from the widget's first show on.
class FirstExposureFit final : public QObject {
  public:
    explicit FirstExposureFit(QWidget* window) : QObject(window), widget(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget && event->type() == QEvent::Show) {
            widget->removeEventFilter(this);
            if (QWindow* native = widget->windowHandle()) native->installEventFilter(this);
            return false;
        }
        auto* native = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || widget == nullptr || native == nullptr ||
            !native->isExposed()) {
            return false;
        }
        native->removeEventFilter(this);
        FitFrame();
        deleteLater();
        return false;
    }

  private:
    void FitFrame() {
        const QScreen* screen = widget->screen();
        if (screen == nullptr || !widget->isWindow()) return;
        const QMargins margins(widget->geometry().left() - widget->frameGeometry().left(),
                               widget->geometry().top() - widget->frameGeometry().top(),
                               widget->frameGeometry().right() - widget->geometry().right(),
                               widget->frameGeometry().bottom() - widget->geometry().bottom());
        const QRect fitted =
            FittedWindowGeometry(widget->geometry(), margins, screen->availableGeometry());
        if (fitted.size() != widget->size()) widget->resize(fitted.size());
        if (fitted.topLeft() != widget->geometry().topLeft()) {
            widget->move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
        }
    }

    QPointer<QWidget> widget;
};

}  // namespace

QSize BoundedWindowSize(QSize wanted, const QRect& available) {
    if (!available.isValid()) return wanted;
    return wanted.boundedTo(available.size());
}

QSize DefaultWindowSize(const QScreen* screen) {
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return kDefaultWindowSize;
    return BoundedWindowSize(kDefaultWindowSize, screen->availableGeometry());
}

QRect FittedWindowGeometry(const QRect& client, const QMargins& margins, const QRect& available) {
    if (!available.isValid()) return client;
    const QSize room = available.size().shrunkBy(margins);
    QRect fitted(client.topLeft(), client.size().boundedTo(room.expandedTo(QSize(1, 1))));
    const QRect frame = fitted.marginsAdded(margins);
    const int dx = frame.right() > available.right() ? available.right() - frame.right() : 0;
    const int dy = frame.bottom() > available.bottom() ? available.bottom() - frame.bottom() : 0;
    fitted.translate(dx, dy);
    fitted.translate(std::max(0, available.left() - (fitted.left() - margins.left())),
                     std::max(0, available.top() - (fitted.top() - margins.top())));
    return fitted;
}

void CentreWindow(QWidget* window, const QWidget* over) {
    if (window == nullptr) return;
    QRect area;
    if (over != nullptr) {
        area = over->window()->geometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    QRect client(QPoint(), window->size());
    client.moveCenter(area.center());
    window->setGeometry(client);
}

void ApplyDefaultWindowSize(QWidget* window) {
    if (window == nullptr) return;
    window->resize(DefaultWindowSize(window->screen()));
    new FirstExposureFit(window);
}

}  // namespace vexora::kit
