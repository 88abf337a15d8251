// The lock-key state the status bar's indicators show, read from a real X server's keyboard
// (Xvfb, started for this test): each key reads as the server's light says, on as well as off.
// When no X server can be started, or the build has no X11 support, the tests are skipped and
// say why.
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <optional>

#include "kit/docview/lock_keys.h"
#include "support/x_server.h"

// Last: Xlib defines names (None, Bool, Status) as macros that the headers above use.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using vexora::kit::docview::ID_INDICATOR_CAPS;
using vexora::kit::docview::ID_INDICATOR_NUM;
using vexora::kit::docview::ID_INDICATOR_SCRL;
using vexora::kit::docview::LockKeyState;

// The server and the application on it, for the whole test program.
class X11ApplicationEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        server = std::make_unique<vexora::test::XServer>();
        if (!server->problem.empty()) return;
        setenv("DISPLAY", server->display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        application.reset();
        server.reset();
    }

    static std::string Problem() {
        if (server == nullptr) return "no X server";
        if (!server->problem.empty()) return server->problem;
        return {};
    }

  private:
    static inline std::unique_ptr<vexora::test::XServer> server;
    std::unique_ptr<QApplication> application;
    int argc = 1;
    char name[24] = "lock_keys_x11_test";
    char* argv[2] = {name, nullptr};
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new X11ApplicationEnvironment);

Display* ServerDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

// Turns the lock of key `keysym` (its light `name`) on or off as pressing the key would: by
// locking the modifier the keyboard map gives the key, or, for a key without one (Scroll Lock),
// by setting the light itself.
bool SetLock(Display* display, KeySym keysym, const char* name, bool on) {
    const unsigned modifiers = XkbKeysymToModifiers(display, keysym);
    if (modifiers != 0) {
        if (!XkbLockModifiers(display, XkbUseCoreKbd, modifiers, on ? modifiers : 0)) return false;
    } else {
        const Atom atom = XInternAtom(display, name, True);
        if (atom == None ||
            !XkbSetNamedIndicator(display, atom, True, on ? True : False, False, nullptr))
            return false;
    }
    XSync(display, False);
    return true;
}

TEST(LockKeysX11Test, EachIndicatorReadsItsKeysLightOnAndOff) {
    if (const std::string problem = X11ApplicationEnvironment::Problem(); !problem.empty())
        GTEST_SKIP() << problem;
    Display* display = ServerDisplay();
    ASSERT_NE(display, nullptr);
    const struct {
        int id;
        KeySym keysym;
        const char* light;
    } keys[] = {{ID_INDICATOR_CAPS, XK_Caps_Lock, "Caps Lock"},
                {ID_INDICATOR_NUM, XK_Num_Lock, "Num Lock"},
                {ID_INDICATOR_SCRL, XK_Scroll_Lock, "Scroll Lock"}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.light);
        ASSERT_TRUE(SetLock(display, key.keysym, key.light, true));
        EXPECT_EQ(LockKeyState(key.id), std::optional<bool>(true));
        // Only this key's light is on.
        for (const auto& other : keys) {
            if (other.id != key.id) {
                EXPECT_EQ(LockKeyState(other.id), std::optional<bool>(false));
            }
        }
        ASSERT_TRUE(SetLock(display, key.keysym, key.light, false));
        EXPECT_EQ(LockKeyState(key.id), std::optional<bool>(false));
    }
}

}  // namespace
