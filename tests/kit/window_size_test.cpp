// A new main window is never larger than the screen's available area. The executable runs at
// QT_SCALE_FACTOR=2 on the offscreen platform, whose 800 x 600 screen then has room for 400 x 300
// only: both halves of the kit give their frames the default 640 x 480 cut to that.
#include "kit/window_size.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "kit/docview/frame_wnd.h"
#include "kit/docview/win_app.h"
#include "kit/single_window/app_module.h"
#include "kit/single_window/frame_window.h"
#include "kit/support/test_resources.h"

namespace vexora::kit {
namespace {

using test_support::kScribeResourceId;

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

QSize Available() {
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

TEST(WindowSizeTest, AScaledScreenGetsTheWholeWindow) {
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
    EXPECT_EQ(frame.size(), kDefaultWindowSize.boundedTo(Available()));
    module.Term();
}

TEST(WindowSizeTest, DocumentViewFramesFitTheScreen) {
    docview::CWinApp app(test_support::ScribeDocResources());
    docview::CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(kScribeResourceId, nullptr));
    EXPECT_EQ(frame.GetMainWindow()->size(), kDefaultWindowSize.boundedTo(Available()));
    frame.DestroyWindow();
}

}  // namespace
}  // namespace vexora::kit
