// CWindowBase: a widget that takes window messages. Qt's events are turned into the messages of
// window_messages.h by the frame and dialog classes, and every message goes through the one
// virtual ProcessWindowMessage, which a program's class answers with its message map and hands
// on to its bases. What no map takes goes to DefWindowProc. Covered by
// tests/kit/single_window/frame_test.cpp.
#pragma once

#include <QWidget>
#include <cstdint>

namespace vexora::kit::single_window {

class CWindowBase : public QWidget {
  public:
    explicit CWindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Runs the message through ProcessWindowMessage (map 0) and then, if no map took it,
    // through DefWindowProc; returns the message result.
    intptr_t SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Sends the message later, from the event loop; dropped if the window is gone by then.
    void PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // The message map. Returns true when the message was handled; `result` is its result.
    virtual bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                      intptr_t& result, uint32_t mapId) = 0;

  protected:
    // What a message that no map handled does: WM_CLOSE destroys the window; all other
    // messages have result 0.
    virtual intptr_t DefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Sends WM_DESTROY once and hides the window. The object itself belongs to its owner.
    virtual void DestroyWindow();
    bool IsDestroyed() const { return destroyed; }

  private:
    bool destroyed = false;
};

// Show states, with the platform's numbers.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWDEFAULT = 10;

// Shows or hides `window` by `showState`; SW_SHOWNOACTIVATE shows it without making it active.
// Returns whether it was shown before.
bool ShowWindow(QWidget* window, int showState);
// Whether `window` is set to be shown (its parents aside).
bool IsWindowVisible(const QWidget* window);
// The window that has the activation now, or nullptr.
QWidget* GetActiveWindow();

// Sends a message to `window` when it is a kit window; 0 otherwise.
intptr_t SendMessage(QWidget* window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

// The nearest window at or above `widget` that takes messages, or nullptr.
CWindowBase* FindMessageWindow(QWidget* widget);

}  // namespace vexora::kit::single_window
