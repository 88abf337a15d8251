// A new main window is never larger than the screen's available area. The executable runs at
// QT_SCALE_FACTOR=2 on the offscreen platform, whose 800 x 600 screen then has room for 400 x 300
// only: both halves of the kit give their frames the default 640 x 480 cut to that, and once
// shown, with the platform's window frame around them, the frame too is inside the area.
#include "kit/window_size.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include "kit/docview/frame_wnd.h"
#include "kit/docview/win_app.h"
#include "kit/single_window/app_module.h"
#include "kit/single_window/frame_window.h"
#include "kit/support/test_resources.h"

namespace vexora::kit {
namespace {

using test_support::kScribeResourceId;

// Width and height are limited separately: a 600 x 800 area cuts 640 x 480 to 600 x 480. The
// area's position plays no part, and an empty QRect leaves the default uncut.
TEST(WindowSizeTest, TheDefaultIsCutToTheAvailableArea) {
    struct Case {
        QRect available;
        QSize size;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), QSize(640, 480)},
        {QRect(0, 0, 640, 450), QSize(640, 450)},  // 1280 x 900 at a scale of 2
        {QRect(0, 24, 600, 800), QSize(600, 480)},
        {QRect(), QSize(640, 480)},  // no area known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(BoundedWindowSize(kDefaultWindowSize, c.available), c.size);
    }
}

// Client rectangles go in and come out without margins, yet it is the client plus its margins that
// must lie in the area. A frame that is too large is cut; one that merely sticks out is moved at
// full size.
TEST(WindowSizeTest, AFramedWindowIsShrunkAndMovedIntoTheArea) {
    struct Case {
        const char* what;
        QRect client;
        QMargins margins;
        QRect available;
        QRect fitted;
    };
    // Second row: 640 x 400 less margins of 4 + 4 and 24 + 4 leaves a client of 632 x 372. Third
    // row: the frame measures 204 x 154, so its corner moves to (436, 326) and the client to (438,
    // 328).
    const Case cases[] = {
        {"fits already", QRect(10, 30, 300, 200), QMargins(2, 20, 2, 2), QRect(0, 0, 800, 600),
         QRect(10, 30, 300, 200)},
        {"caption above the top", QRect(0, 0, 640, 400), QMargins(4, 24, 4, 4),
         QRect(0, 0, 640, 400), QRect(4, 24, 632, 372)},
        {"past the right and bottom", QRect(500, 400, 200, 150), QMargins(2, 2, 2, 2),
         QRect(0, 0, 640, 480), QRect(438, 328, 200, 150)},
        {"area below a panel", QRect(0, 0, 300, 200), QMargins(1, 1, 1, 1), QRect(0, 32, 1024, 736),
         QRect(1, 33, 300, 200)},
        {"no area known", QRect(5, 5, 50, 50), QMargins(1, 1, 1, 1), QRect(), QRect(5, 5, 50, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FittedWindowGeometry(c.client, c.margins, c.available), c.fitted);
    }
}

QSize Available() {
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

TEST(WindowSizeTest, AScaledScreenGetsTheWholeWindow) {
    // These preconditions keep the test from passing emptily: on a screen with room for 640 x 480
    // nothing would be cut, and the comparison below would hold without any bounding.
    ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
    ASSERT_LT(Available().height(), kDefaultWindowSize.height());
    EXPECT_EQ(DefaultWindowSize(), kDefaultWindowSize.boundedTo(Available()));
}

class CScribeFrame : public single_window::CFrameWindowImpl<CScribeFrame> {
  public:
    static constexpr int32_t kFrameResourceId = kScribeResourceId;
    bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result,
                              uint32_t mapId) override {
        return CFrameWindowImpl::ProcessWindowMessage(message, wParam, lParam, result, mapId);
    }
};

TEST(WindowSizeTest, SingleWindowFramesFitTheScreen) {
    single_window::CAppModule module;
    ASSERT_TRUE(module.Init(test_support::ScribeFrameResources()));
    CScribeFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    // The frame has not been shown yet, so the cut must already be made at creation.
    EXPECT_EQ(frame.size(), kDefaultWindowSize.boundedTo(Available()));
    module.Term();
}

// The frame the platform puts around a shown window is inside the available area too.
::testing::AssertionResult FramedWindowInsideTheScreen(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return ::testing::AssertionFailure() << "not shown";
    // Events still queued after the exposure may change the geometry, so they run before it is
    // read.
    QCoreApplication::processEvents();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // Equal rectangles mean the platform added no frame. The check below would then test the
    // client area alone, so this counts as a failure rather than a pass.
    if (frame == window->geometry()) return ::testing::AssertionFailure() << "no frame to fit";
    // QRect::contains accepts shared edges, so a frame that exactly fills the area passes.
    if (!available.contains(frame)) {
        return ::testing::AssertionFailure()
               << "frame " << frame.width() << "x" << frame.height() << "+" << frame.x() << "+"
               << frame.y() << " outside the area";
    }
    return ::testing::AssertionSuccess();
}

TEST(WindowSizeTest, ShownSingleWindowFramesFitTheScreenWithTheirFrame) {
    single_window::CAppModule module;
    ASSERT_TRUE(module.Init(test_support::ScribeFrameResources()));
    CScribeFrame frame;
    ASSERT_NE(frame.CreateEx(), nullptr);
    EXPECT_TRUE(FramedWindowInsideTheScreen(&frame));
    module.Term();
}

TEST(WindowSizeTest, ShownDocumentViewFramesFitTheScreenWithTheirFrame) {
    // The application object comes before the frame and, being declared first, also outlives it.
    docview::CWinApp app(test_support::ScribeDocResources());
    docview::CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kScribeResourceId, nullptr));
    EXPECT_TRUE(FramedWindowInsideTheScreen(frame.GetMainWindow()));
    frame.DestroyWindow();
}

TEST(WindowSizeTest, DocumentViewFramesFitTheScreen) {
    docview::CWinApp app(test_support::ScribeDocResources());
    docview::CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kScribeResourceId, nullptr));
    // QWidget::size leaves out the platform's frame, so this compares the client size alone, as
    // the single-window test does.
    EXPECT_EQ(frame.GetMainWindow()->size(), kDefaultWindowSize.boundedTo(Available()));
    frame.DestroyWindow();
}

}  // namespace
}  // namespace vexora::kit
