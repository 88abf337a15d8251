// The message loop over Qt's event loop: key events pass the registered filters, in order,
// before their widget gets them, and a filter that takes one ends its delivery; one idle pass
// runs after each burst of input.
#include "kit/single_window/message_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace vexora::kit::single_window {
namespace {

std::vector<std::string> journal;

std::string KeyName(const QEvent* event) {
    return QKeySequence(static_cast<const QKeyEvent*>(event)->key()).toString().toStdString();
}

// A widget that notes every key it is given.
class KeyWidget : public QWidget {
  protected:
    void keyPressEvent(QKeyEvent* event) override {
        journal.push_back("widget " + KeyName(event));
        event->accept();
    }
};

// A filter that notes the keys it is offered and takes the one it is told to.
class KeyFilter : public CMessageFilter {
  public:
    KeyFilter(std::string filterName, int taken) : name(std::move(filterName)), takes(taken) {}
    bool PreTranslateMessage(Msg* msg) override {
        if (msg->event->type() != QEvent::KeyPress) return false;
        journal.push_back(name + " " + KeyName(msg->event));
        return static_cast<QKeyEvent*>(msg->event)->key() == takes;
    }

  private:
    std::string name;
    int takes;
};

class CallbackIdle : public CIdleHandler {
  public:
    std::function<void()> onIdle;
    bool OnIdle() override {
        if (onIdle) onIdle();
        return false;
    }
};

void PostKey(QWidget* widget, Qt::Key key) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

// Runs `loop` until one posted key has been handled: the start's idle pass sends the key to
// `widget`, the pass after it ends the run with `code`. Returns what the journal holds then.
std::vector<std::string> RunWithOneKey(CMessageLoop& loop, QWidget& widget, Qt::Key key, int code) {
    CallbackIdle idle;
    loop.AddIdleHandler(&idle);
    bool sent = false;
    idle.onIdle = [&] {
        if (sent) {
            loop.Quit(code);
            return;
        }
        sent = true;
        journal.clear();
        PostKey(&widget, key);
    };
    EXPECT_EQ(loop.Run(), code);
    loop.RemoveIdleHandler(&idle);
    return journal;
}

TEST(MessageLoopTest, FiltersSeeKeysFirstAndMayTakeThem) {
    struct Case {
        Qt::Key key;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Qt::Key_X, {"first X", "second X", "widget X"}},  // nobody takes it
        {Qt::Key_A, {"first A"}},                          // the first takes it
        {Qt::Key_B, {"first B", "second B"}},              // the second takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        KeyWidget widget;
        KeyFilter first("first", Qt::Key_A);
        KeyFilter second("second", Qt::Key_B);
        CMessageLoop loop;
        ASSERT_TRUE(loop.AddMessageFilter(&first));
        ASSERT_TRUE(loop.AddMessageFilter(&second));
        EXPECT_FALSE(loop.AddMessageFilter(&first));
        EXPECT_EQ(RunWithOneKey(loop, widget, c.key, 5), c.expected);
    }
}

TEST(MessageLoopTest, RemovedFilterIsNotAsked) {
    KeyWidget widget;
    KeyFilter first("first", Qt::Key_A);
    CMessageLoop loop;
    ASSERT_TRUE(loop.AddMessageFilter(&first));
    ASSERT_TRUE(loop.RemoveMessageFilter(&first));
    EXPECT_FALSE(loop.RemoveMessageFilter(&first));
    EXPECT_EQ(RunWithOneKey(loop, widget, Qt::Key_A, 0), std::vector<std::string>{"widget A"});
}

// Each burst of keys is followed by exactly one idle pass, however long the burst.
TEST(MessageLoopTest, OneIdlePassAfterEachBurst) {
    struct Case {
        int first;
        int second;
    };
    const Case cases[] = {{1, 1}, {5, 2}, {40, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.second));
        KeyWidget widget;
        CMessageLoop loop;
        CallbackIdle idle;
        ASSERT_TRUE(loop.AddIdleHandler(&idle));
        EXPECT_FALSE(loop.AddIdleHandler(&idle));
        int passes = 0;
        idle.onIdle = [&] {
            // Pass 1 is the start's; pass 2 follows the first burst, pass 3 the second.
            ++passes;
            if (passes > 1) journal.push_back("idle");
            const int burst = passes == 1 ? c.first : passes == 2 ? c.second : 0;
            if (passes == 1) journal.clear();
            for (int i = 0; i < burst; ++i) PostKey(&widget, Qt::Key_K);
            if (passes == 3) loop.Quit(0);
        };
        loop.Run();
        std::vector<std::string> expected(static_cast<size_t>(c.first), "widget K");
        expected.push_back("idle");
        expected.insert(expected.end(), static_cast<size_t>(c.second), "widget K");
        expected.push_back("idle");
        EXPECT_EQ(journal, expected);
    }
}

TEST(MessageLoopTest, QuitBeforeRunEndsTheRunAtOnce) {
    struct Case {
        int code;
    };
    const Case cases[] = {{0}, {1}, {42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CMessageLoop loop;
        CallbackIdle idle;
        int passes = 0;
        idle.onIdle = [&] { ++passes; };
        loop.AddIdleHandler(&idle);
        loop.Quit(c.code);
        EXPECT_EQ(loop.Run(), c.code);
        EXPECT_EQ(passes, 0);
    }
}

// Painting, mouse moves and timers come all the time by themselves; they start no idle pass.
TEST(MessageLoopTest, WhatCountsAsInput) {
    struct Case {
        QEvent::Type type;
        bool input;
    };
    const Case cases[] = {
        {QEvent::KeyPress, true},   {QEvent::MouseButtonPress, true}, {QEvent::MetaCall, true},
        {QEvent::Paint, false},     {QEvent::UpdateRequest, false},   {QEvent::MouseMove, false},
        {QEvent::HoverMove, false}, {QEvent::Timer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QEvent event(c.type);
        EXPECT_EQ(CMessageLoop::IsIdleMessage(&event), c.input);
    }
}

}  // namespace
}  // namespace vexora::kit::single_window
