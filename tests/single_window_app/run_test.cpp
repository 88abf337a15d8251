// The program's Run with its message loop: the exit code after each way of closing, creation
// failure, accelerators from the focused list, and the idle pass after a burst of input.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "demo_data/accelerators.h"
#include "frame_support.h"
#include "kit/commands.h"
#include "kit/single_window/window_messages.h"
#include "single_window_app/main_frame.h"
#include "single_window_app/wtl_vexora_demo.h"

namespace vexora::wtl_demo {
namespace {

using namespace kit;

namespace sw = kit::single_window;

// A frame that notes the commands it gets and the key presses and idle passes of its loop,
// and runs the test's steps once the loop is running.
class WatchedFrame : public CMainFrame {
  public:
    static inline std::function<void(WatchedFrame&)> steps;
    static inline std::vector<std::string> log;
    static inline std::vector<uintptr_t> commands;

    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override {
        if (message == sw::WM_COMMAND) commands.push_back(wParam);
        if (message == sw::WM_CREATE) {
            QTimer::singleShot(0, this, [this] {
                if (steps) steps(*this);
            });
        }
        return CMainFrame::ProcessWindowMessage(message, wParam, lParam, result, mapId);
    }
    bool PreTranslateMessage(sw::Msg* msg) override {
        if (msg->event->type() == QEvent::KeyPress && msg->receiver == &list) log.push_back("key");
        return CMainFrame::PreTranslateMessage(msg);
    }
    bool OnIdle() override {
        log.push_back("idle");
        return CMainFrame::OnIdle();
    }
};

// A frame whose creation handler refuses.
class RefusingFrame : public CMainFrame {
  public:
    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override {
        if (message == sw::WM_CREATE) {
            result = -1;
            return true;
        }
        return CMainFrame::ProcessWindowMessage(message, wParam, lParam, result, mapId);
    }
};

int RunWith(const std::function<void(WatchedFrame&)>& steps) {
    WatchedFrame::steps = steps;
    WatchedFrame::log.clear();
    WatchedFrame::commands.clear();
    const int code = RunFrame<WatchedFrame>(sw::SW_SHOW);
    WatchedFrame::steps = nullptr;
    return code;
}

TEST(RunTest, ExitCodeIsOneAfterEveryNormalClose) {
    struct Case {
        const char* way;
        std::function<void(WatchedFrame&)> close;
    };
    const Case cases[] = {
        {"File Exit",
         [](WatchedFrame& f) {
             test_support::Item(test_support::Popup(f, "&File"), ID_APP_EXIT)->trigger();
         }},
        {"close box", [](WatchedFrame& f) { f.close(); }},
        {"Alt+F4 in the list",
         [](WatchedFrame& f) { QTest::keyClick(&f.list, Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        EXPECT_EQ(RunWith(c.close), 1);
        EXPECT_EQ(Module().GetMessageLoop(), nullptr);
    }
}

TEST(RunTest, ExitCodeIsZeroWhenTheFrameCannotBeCreated) {
    EXPECT_EQ(RunFrame<RefusingFrame>(sw::SW_SHOW), 0);
    EXPECT_EQ(Module().GetMessageLoop(), nullptr);
}

TEST(RunTest, AcceleratorsPressedInTheListReachTheFrame) {
    for (const Accelerator& accelerator : Accelerators()) {
        SCOPED_TRACE(AcceleratorText(accelerator));
        int rowsAfter = -1;
        const int code = RunWith([&](WatchedFrame& f) {
            f.list.setFocus();
            Qt::KeyboardModifiers modifiers;
            if (accelerator.ctrl) modifiers |= Qt::ControlModifier;
            if (accelerator.shift) modifiers |= Qt::ShiftModifier;
            if (accelerator.alt) modifiers |= Qt::AltModifier;
            const auto& table = f.accelerators.Entries();
            Qt::Key key = Qt::Key_unknown;
            for (const auto& entry : table) {
                if (entry.command == accelerator.command &&
                    entry.keys.keyboardModifiers() == modifiers)
                    key = entry.keys.key();
            }
            QTest::keyClick(&f.list, key, modifiers);
            rowsAfter = f.list.GetItemCount();
            f.close();
        });
        EXPECT_EQ(code, 1);
        ASSERT_FALSE(WatchedFrame::commands.empty());
        EXPECT_EQ(sw::LOWORD(WatchedFrame::commands.front()), accelerator.command);
        EXPECT_EQ(sw::HIWORD(WatchedFrame::commands.front()), sw::kCommandFromAccelerator);
        EXPECT_EQ(rowsAfter, 11);
    }
}

// Copy is enabled here and does nothing: its keys leave the clipboard as it was, though the
// list's view has a copy key of its own.
TEST(RunTest, TheCopyKeysLeaveTheClipboardAlone) {
    for (const auto& combination :
         {std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Insert, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        // Copies, not bindings: a lambda may capture only variables.
        const Qt::Key key = combination.first;
        const Qt::KeyboardModifiers modifiers = combination.second;
        SCOPED_TRACE(QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString());
        QString clipboard;
        const int code = RunWith([&](WatchedFrame& f) {
            QTreeView* view = f.list.ReportView();
            view->setFocus();
            view->setCurrentIndex(view->model()->index(0, 1));
            QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
            QTest::keyClick(view, key, modifiers);
            clipboard = QGuiApplication::clipboard()->text();
            f.close();
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(clipboard, "kept");
        ASSERT_FALSE(WatchedFrame::commands.empty());
        EXPECT_EQ(sw::LOWORD(WatchedFrame::commands.front()), ID_EDIT_COPY);
    }
}

TEST(RunTest, OneIdlePassRunsAfterABurstOfInput) {
    constexpr int kBurst = 5;
    const int code = RunWith([](WatchedFrame& f) {
        WatchedFrame::log.clear();
        for (int i = 0; i < kBurst; ++i) {
            QCoreApplication::postEvent(
                &f.list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        }
        // Once the burst is over and the queue is empty, the idle pass ends the run.
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &f, [&f] {
                             if (!WatchedFrame::log.empty() && WatchedFrame::log.back() == "idle")
                                 f.close();
                         });
    });
    EXPECT_EQ(code, 1);
    // From the first key of the burst on: every key, then one idle pass, and the run ended.
    const auto first = std::find(WatchedFrame::log.begin(), WatchedFrame::log.end(), "key");
    std::vector<std::string> expected(kBurst, "key");
    expected.push_back("idle");
    EXPECT_EQ(std::vector<std::string>(first, WatchedFrame::log.end()), expected);
}

}  // namespace
}  // namespace vexora::wtl_demo
