// The built program, run as a user runs it: on its own X server (Xvfb, which has no window
// manager), its window is closed from outside the way a window manager does for the close box,
// with a WM_DELETE_WINDOW message, and the process must end with exit code 1. When no X server
// can be started the test is skipped and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/x_server.h"

namespace {

using vexora::test::Clock;
using vexora::test::kPollStep;
using vexora::test::Spawn;
using vexora::test::Stop;
using vexora::test::WaitFor;
using vexora::test::XServer;

// Bounds on waiting, so that a broken run fails instead of hanging; they are not measured.
constexpr auto kWindowShown = std::chrono::seconds(60);
constexpr auto kProcessEnd = std::chrono::seconds(60);

constexpr const char* kCaption = "WtlVexoraDemo";

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

std::string TextProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr);
    std::string text;
    if (reply != nullptr && reply->format == 8) {
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<size_t>(xcb_get_property_value_length(reply)));
    }
    free(reply);
    return text;
}

bool HasAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t wanted) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 64),
        nullptr);
    bool found = false;
    if (reply != nullptr && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i) found = found || atoms[i] == wanted;
    }
    free(reply);
    return found;
}

bool IsViewable(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

// The shown top-level window with the program's caption that takes WM_DELETE_WINDOW, or none.
xcb_window_t FindFrame(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t protocols,
                       xcb_atom_t deleteWindow, xcb_atom_t netName, xcb_atom_t utf8) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr) return XCB_WINDOW_NONE;
    xcb_window_t found = XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_WINDOW_NONE; ++i) {
        const xcb_window_t window = children[i];
        const bool named =
            TextProperty(connection, window, netName, utf8) == kCaption ||
            TextProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == kCaption;
        if (named && IsViewable(connection, window) &&
            HasAtom(connection, window, protocols, deleteWindow)) {
            found = window;
        }
    }
    free(tree);
    return found;
}

// Starts the program with `arguments` on `server`, closes its window from outside once it shows,
// and checks that the process ends with exit code 1.
void CloseFromOutsideEndsWithOne(const XServer& server, const std::vector<std::string>& arguments) {
    xcb_connection_t* connection = xcb_connect(server.display.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0) << "cannot connect to " << server.display;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");

    std::vector<std::string> command{WTL_VEXORA_DEMO_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The private display has no session bus; without this libdbus would try to start one
    // through the X server.
    const pid_t program = Spawn(command, {"DISPLAY=" + server.display, "QT_QPA_PLATFORM=xcb",
                                          "DBUS_SESSION_BUS_ADDRESS=disabled:"});
    ASSERT_GT(program, 0);

    xcb_window_t frame = XCB_WINDOW_NONE;
    std::optional<int> endedEarly;
    const auto deadline = Clock::now() + kWindowShown;
    while (frame == XCB_WINDOW_NONE && !endedEarly && Clock::now() < deadline) {
        frame = FindFrame(connection, root, protocols, deleteWindow, netName, utf8);
        if (frame == XCB_WINDOW_NONE) {
            endedEarly = WaitFor(program, std::chrono::seconds(0));
            std::this_thread::sleep_for(kPollStep);
        }
    }
    if (endedEarly) {
        xcb_disconnect(connection);
        FAIL() << "the program ended before showing its window, wait status " << *endedEarly;
    }
    if (frame == XCB_WINDOW_NONE) {
        Stop(program);
        xcb_disconnect(connection);
        FAIL() << "the program's window did not appear";
    }

    // What a window manager sends when the user clicks the close box.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = frame;
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, frame, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const std::optional<int> status = WaitFor(program, kProcessEnd);
    xcb_disconnect(connection);
    if (!status) {
        Stop(program);
        FAIL() << "the program did not end after its window was closed";
    }
    ASSERT_TRUE(WIFEXITED(*status)) << "wait status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 1);
}

TEST(ExitCodeTest, ClosedFromOutsideTheProgramEndsWithOne) {
    XServer server;
    if (!server.problem.empty()) GTEST_SKIP() << "no X server could be started: " << server.problem;
    CloseFromOutsideEndsWithOne(server, {});
}

// The program ignores its command line: Qt's own options do not take effect either. With
// -platform offscreen taking effect, no window would ever appear on the X server.
TEST(ExitCodeTest, TheCommandLineIsIgnoredQtsOptionsToo) {
    XServer server;
    if (!server.problem.empty()) GTEST_SKIP() << "no X server could be started: " << server.problem;
    CloseFromOutsideEndsWithOne(server, {"-platform", "offscreen", "-reverse", "-style", "none",
                                         "-stylesheet", "/nonexistent.qss", "some-file.txt"});
}

}  // namespace
