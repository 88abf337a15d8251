// The message loop over Qt's event loop; see message_loop.h.
#include "kit/single_window/message_loop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <algorithm>

namespace vexora::kit::single_window {
namespace {

// A modal dialog or an open popup runs a nested loop of its own, in which the platform would not
// translate accelerators nor run idle passes of the thread's loop.
bool NestedLoopActive() {
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}

template <class T>
bool AddOnce(std::vector<T*>& list, T* item) {
    if (item == nullptr || std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

template <class T>
bool RemoveOnce(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// The application-wide event filter that the loop installs while it runs: it sees every event
// of the thread before its receiver does.
class CMessageLoop::EventTap : public QObject {
  public:
    explicit EventTap(CMessageLoop& owner) : loop(owner) {}

    // The loop's own idle check, posted at the lowest priority so that every event already
    // queued is delivered before it.
    static constexpr QEvent::Type kIdleCheck = static_cast<QEvent::Type>(QEvent::User + 0x5710);

    bool event(QEvent* event) override {
        if (event->type() != kIdleCheck) return QObject::event(event);
        checkPosted = false;
        if (loop.idlePending && !NestedLoopActive()) {
            loop.idlePending = false;
            loop.OnIdle();
        }
        return true;
    }

    // The dispatcher is about to wait, but events posted a moment ago may still be queued:
    // the idle pass waits behind them.
    void PostIdleCheck() {
        if (checkPosted || !loop.idlePending) return;
        checkPosted = true;
        QCoreApplication::postEvent(this, new QEvent(kIdleCheck), Qt::LowEventPriority);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver != this && IsIdleMessage(event)) loop.idlePending = true;
        if (event->type() != QEvent::KeyPress || NestedLoopActive()) return false;
        // A key that no widget takes travels up the parent chain and passes here once per step;
        // a filter that did not take it the first time does not take it later either.
        Msg msg{receiver, event};
        return loop.PreTranslateMessage(&msg);
    }

  private:
    CMessageLoop& loop;
    bool checkPosted = false;
};

CMessageLoop::CMessageLoop() : tap(std::make_unique<EventTap>(*this)) {}

CMessageLoop::~CMessageLoop() {
    if (qApp != nullptr) qApp->removeEventFilter(tap.get());
}

bool CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    return AddOnce(messageFilters, filter);
}
bool CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    return RemoveOnce(messageFilters, filter);
}
bool CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
    return AddOnce(idleHandlers, handler);
}
bool CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) {
    return RemoveOnce(idleHandlers, handler);
}

int CMessageLoop::Run() {
    if (quitPending) {
        quitPending = false;
        return quitCode;
    }
    QEventLoop loop;
    eventLoop = &loop;
    qApp->installEventFilter(tap.get());
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     tap.get(), [this] { tap->PostIdleCheck(); });
    const int code = loop.exec();
    QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr, tap.get(), nullptr);
    qApp->removeEventFilter(tap.get());
    eventLoop = nullptr;
    quitPending = false;
    return code;
}

void CMessageLoop::Quit(int exitCode) {
    quitCode = exitCode;
    if (eventLoop != nullptr) {
        eventLoop->exit(exitCode);
    } else {
        quitPending = true;
    }
}

bool CMessageLoop::PreTranslateMessage(Msg* msg) {
    // A filter may unregister itself while it runs, so walk a copy.
    const std::vector<CMessageFilter*> filters = messageFilters;
    for (CMessageFilter* filter : filters) {
        if (filter->PreTranslateMessage(msg)) return true;
    }
    return false;
}

void CMessageLoop::OnIdle() {
    const std::vector<CIdleHandler*> handlers = idleHandlers;
    for (CIdleHandler* handler : handlers) handler->OnIdle();
}

bool CMessageLoop::IsIdleMessage(const QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Timer:
            return false;
        default:
            return true;
    }
}

}  // namespace vexora::kit::single_window
