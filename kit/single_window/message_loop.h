// CMessageLoop: the thread's message loop over Qt's event loop. Before an input event reaches its
// widget the loop offers it to the registered message filters (the frame's accelerators); a filter
// that takes it ends its delivery. Each time the queue has run empty after an event that counts as
// input, the loop runs one idle pass over the registered idle handlers. While a modal dialog or a
// popup menu runs its own loop, the filters and idle handlers wait, as they would under a modal
// loop of the platform. Filters and handlers are not owned; they unregister before they go away.
// Covered by tests/kit/single_window/message_loop_test.cpp.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QEvent;
class QEventLoop;

namespace vexora::kit::single_window {

// One message as the filters see it: the object the event is for, and the event.
struct Msg {
    QObject* receiver = nullptr;
    QEvent* event = nullptr;
};

class CMessageFilter {
  public:
    // True when the filter took the message, which then goes no further.
    virtual bool PreTranslateMessage(Msg* msg) = 0;

  protected:
    ~CMessageFilter() = default;
};

class CIdleHandler {
  public:
    // Called once per idle pass; the result says whether more idle work is wanted, which this
    // loop does not act on: the next pass comes after the next input.
    virtual bool OnIdle() = 0;

  protected:
    ~CIdleHandler() = default;
};

class CMessageLoop {
  public:
    CMessageLoop();
    // Virtual, as its hooks are: a loop that overrides them may be deleted through this class.
    virtual ~CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // Each returns false when the filter or handler is already (or, for removal, not) there.
    bool AddMessageFilter(CMessageFilter* filter);
    bool RemoveMessageFilter(CMessageFilter* filter);
    bool AddIdleHandler(CIdleHandler* handler);
    bool RemoveIdleHandler(CIdleHandler* handler);

    // Runs until Quit and returns the code given to it. A quit that came before Run makes Run
    // return at once, as a quit message already in the queue would.
    int Run();
    // Ends Run after the event being handled, with `exitCode` as its result.
    void Quit(int exitCode);

    // Offers a message to the filters in registration order; true when one took it.
    virtual bool PreTranslateMessage(Msg* msg);
    // One idle pass: every idle handler once, in registration order.
    virtual void OnIdle();
    // Whether an event is input after which an idle pass is due: everything except painting,
    // mouse and hover moves and timers, which come by themselves all the time.
    static bool IsIdleMessage(const QEvent* event);

  private:
    class EventTap;

    std::vector<CMessageFilter*> messageFilters;
    std::vector<CIdleHandler*> idleHandlers;
    std::unique_ptr<EventTap> tap;
    QEventLoop* eventLoop = nullptr;
    bool idlePending = true;
    bool quitPending = false;
    int quitCode = 0;
};

}  // namespace vexora::kit::single_window
