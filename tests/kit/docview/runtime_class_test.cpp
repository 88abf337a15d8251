// Run-time class records and message maps: names, bases, creation, and the search of a class's
// map before its base's.
#include <gtest/gtest.h>

#include <memory>

#include "kit/docview/doc_template.h"
#include "kit/docview/document.h"
#include "kit/docview/frame_wnd.h"
#include "kit/docview/view.h"
#include "kit/docview/win_app.h"

namespace vexora::kit::docview {
namespace {

// Together the three commands cover each way a map search can go: kFirstCommand is in both maps,
// kSecondCommand only in the derived one and kBaseOnlyCommand only in the base one.
constexpr int kFirstCommand = 100;
constexpr int kSecondCommand = 101;
constexpr int kBaseOnlyCommand = 102;

class CBaseTarget : public CCmdTarget {
    DECLARE_DYNCREATE(CBaseTarget)

  public:
    // Each handler stores its own number here, so a test can tell which one ran; 0 means none did.
    int last = 0;

  protected:
    void OnFirst() { last = 1; }
    void OnBaseOnly() { last = 3; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CBaseTarget, CCmdTarget)

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_COMMAND(kFirstCommand, OnFirst)
ON_COMMAND(kBaseOnlyCommand, OnBaseOnly)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
    // This class is declared dynamic but not creatable, unlike its base. The tests need that: its
    // record must have no creation function, and CreateObject on it must give null.
    DECLARE_DYNAMIC(CDerivedTarget)

  protected:
    // Stores 10 where the base's handler for the same command stores 1, so the result shows whose
    // map entry was found.
    void OnFirstAgain() { last = 10; }
    void OnSecond() { last = 2; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CDerivedTarget, CBaseTarget)

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(kFirstCommand, OnFirstAgain)
ON_COMMAND(kSecondCommand, OnSecond)
END_MESSAGE_MAP()

TEST(RuntimeClassTest, RecordsNameTheirClassBaseAndSchema) {
    struct Case {
        const CRuntimeClass* record;
        const char* name;
        const CRuntimeClass* base;
        bool creatable;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CCmdTarget), "CCmdTarget", RUNTIME_CLASS(CObject), false},
        {RUNTIME_CLASS(CWnd), "CWnd", RUNTIME_CLASS(CCmdTarget), false},
        {RUNTIME_CLASS(CView), "CView", RUNTIME_CLASS(CWnd), false},
        {RUNTIME_CLASS(CCtrlView), "CCtrlView", RUNTIME_CLASS(CView), false},
        {RUNTIME_CLASS(CListView), "CListView", RUNTIME_CLASS(CCtrlView), true},
        {RUNTIME_CLASS(CListCtrl), "CListCtrl", RUNTIME_CLASS(CWnd), false},
        {RUNTIME_CLASS(CFrameWnd), "CFrameWnd", RUNTIME_CLASS(CWnd), true},
        {RUNTIME_CLASS(CDocument), "CDocument", RUNTIME_CLASS(CCmdTarget), false},
        {RUNTIME_CLASS(CWinApp), "CWinApp", RUNTIME_CLASS(CCmdTarget), false},
        {RUNTIME_CLASS(CSingleDocTemplate), "CSingleDocTemplate", RUNTIME_CLASS(CDocTemplate),
         false},
        {RUNTIME_CLASS(CBaseTarget), "CBaseTarget", RUNTIME_CLASS(CCmdTarget), true},
        {RUNTIME_CLASS(CDerivedTarget), "CDerivedTarget", RUNTIME_CLASS(CBaseTarget), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.record->className, c.name);
        EXPECT_EQ(c.record->baseClass, c.base);
        EXPECT_EQ(c.record->schema, kNoSchema);
        // A class counts as creatable when its record holds a creation function, so a case expects
        // true only for classes that can be made by name of their record.
        EXPECT_EQ(c.record->createObject != nullptr, c.creatable);
        // The search has to follow the whole chain of bases, not just one link: CListView reaches
        // CObject through CCtrlView, CView, CWnd and CCmdTarget.
        EXPECT_TRUE(c.record->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    }
}

TEST(RuntimeClassTest, CreateObjectMakesAnObjectOfTheRecordsClass) {
    // The new object comes back as a plain CObject pointer owned by the caller, so it goes
    // straight into a unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CBaseTarget)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CBaseTarget));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    // Kinship runs upwards only: a base object is not of the kind of a class derived from it.
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CDerivedTarget)));
    EXPECT_EQ(RUNTIME_CLASS(CDerivedTarget)->CreateObject(), nullptr);
}

TEST(MessageMapTest, TheClassMapComesBeforeTheBaseMap) {
    struct Case {
        int command;
        bool baseHandled;
        int baseResult;
        bool derivedHandled;
        int derivedResult;
    };
    // The command 999 is in neither map, so both searches run to their end and leave last at 0.
    const Case cases[] = {
        {kFirstCommand, true, 1, true, 10},
        {kSecondCommand, false, 0, true, 2},
        {kBaseOnlyCommand, true, 3, true, 3},
        {999, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Both targets are made afresh for each case, so last starts at 0 and cannot carry over
        // from the case before.
        CBaseTarget base;
        CDerivedTarget derived;
        EXPECT_EQ(base.OnCmdMsg(c.command, nullptr), c.baseHandled);
        EXPECT_EQ(base.last, c.baseResult);
        EXPECT_EQ(derived.OnCmdMsg(c.command, nullptr), c.derivedHandled);
        EXPECT_EQ(derived.last, c.derivedResult);
    }
}

TEST(MessageMapTest, AHandledCommandIsEnabledAndAnUnhandledOneIsNot) {
    CDerivedTarget target;
    // Passing a CCmdUI turns the call into a question about the command's state: the maps are
    // searched in the same way, but finding a handler marks the command enabled instead of calling
    // it.
    CCmdUI handled(kSecondCommand, nullptr);
    EXPECT_TRUE(target.OnCmdMsg(kSecondCommand, &handled));
    EXPECT_TRUE(handled.enableChanged);
    CCmdUI unhandled(999, nullptr);
    EXPECT_FALSE(target.OnCmdMsg(999, &unhandled));
    EXPECT_FALSE(unhandled.enableChanged);
    EXPECT_EQ(target.last, 0);  // asking for the state never runs the command
}

}  // namespace
}  // namespace vexora::kit::docview
