// The document/view framework driven through a small program of its own: start-up window,
// command routing and disabling, bars and their check marks, status prompts, accelerators,
// the recent-file list in the profile store, the command line, and the save rules.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

#include "kit/commands.h"
#include "kit/docview/dialog.h"
#include "kit/docview/doc_template.h"
#include "kit/docview/document.h"
#include "kit/docview/docview_test_support.h"
#include "kit/docview/file_names.h"
#include "kit/docview/frame_wnd.h"
#include "kit/docview/lock_keys.h"
#include "kit/docview/print_preview.h"
#include "kit/docview/view.h"
#include "kit/docview/win_app.h"
#include "kit/support/test_resources.h"

namespace vexora::kit::docview {
namespace {

// A document whose stored form is its bytes, so that the tests see what Save writes.
class CBytesDoc : public CDocument {
    DECLARE_DYNCREATE(CBytesDoc)

  public:
    // Storing writes the bytes, flushes them and then runs the hook, so a hook that looks at the
    // disk finds the new bytes already handed to the system. Loading replaces content outright
    // instead of adding to it.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.GetFile()->write(content);
            // Without the flush the new bytes could still sit in Qt's buffer when the hook runs,
            // and a target that was written in place would look as if it still held its old bytes.
            // The cast gives null for a device that is not a file, which has nothing to flush
            // here.
            if (auto* file = qobject_cast<QFileDevice*>(ar.GetFile())) file->flush();
            // An empty std::function throws when called, so documents without a hook pass over
            // this.
            if (whileStoring) whileStoring();
        } else {
            content = ar.GetFile()->readAll();
        }
    }
    // Only the bytes are dropped. The hook stays set, since it belongs to the test and not to the
    // document's content.
    void DeleteContents() override { content.clear(); }

    // Tests assign this directly, which does not mark the document as modified. A test of Save
    // that changes the bytes must call SetModifiedFlag as well.
    QByteArray content;
    // Runs while the new bytes are written, before the save is complete.
    std::function<void()> whileStoring;
};
IMPLEMENT_DYNCREATE(CBytesDoc, CDocument)

class CCountingView : public CView {
    DECLARE_DYNCREATE(CCountingView)

  public:
    // Pages and window stay blank, as no test looks at what is drawn.
    void OnDraw(QPainter*) override {}
    void OnInitialUpdate() override {
        // Counts on in the same view object: 1 after start-up, 2 after a File New that reuses the
        // view. A view made afresh would begin at 0 again.
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    int initialUpdates = 0;

  protected:
    // The map routes both print commands to the base class handler and has no entry for print
    // preview. That gap is what makes ID_FILE_PRINT_PREVIEW the disabled command in the test of
    // menu and toolbar states, so an entry added here would break that test.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CCountingView, CView)
BEGIN_MESSAGE_MAP(CCountingView, CView)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

// A view that also previews its pages, a page of its own drawing per print.
class CPreviewingView : public CCountingView {
    DECLARE_DYNCREATE(CPreviewingView)

  public:
    void OnPrint(QPainter* painter, CPrintInfo* info) override {
        // The preview test needs this to be above zero, which shows that preview pages are
        // rendered through the view's own OnPrint.
        ++pagesDrawn;
        CCountingView::OnPrint(painter, info);
    }
    int pagesDrawn = 0;

  protected:
    // Adds only the preview command. The two print commands still come from the map of
    // CCountingView, which this map names as its base.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPreviewingView, CCountingView)
BEGIN_MESSAGE_MAP(CPreviewingView, CCountingView)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class CBarsFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CBarsFrame)

  public:
    CStatusBar statusBar;
    CToolBar toolBar;

  protected:
    // Returns -1 to make the creation of the window fail, as the handler of WM_CREATE does in MFC.
    // The base class goes first, because the bars made afterwards are children of this frame.
    int OnCreate(CREATESTRUCT* cs) {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        // CBRS_FLYBY is what brings a button's prompt into the status bar while the pointer is
        // over it, and CBRS_TOOLTIPS gives the short tip. The || stops at the first failure, so
        // buttons are loaded only into a bar that was created. The ID ties the bar to its item in
        // the View menu.
        if (!toolBar.CreateEx(this, TBSTYLE_FLAT,
                              WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                  CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                              0, 0, 0, 0, ID_VIEW_TOOLBAR) ||
            !toolBar.LoadToolBar(128)) {
            return -1;
        }
        // The position in this array is the pane's index: the separator is pane 0, where messages
        // go, then come CAPS at 1, NUM at 2 and SCRL at 3. The tests rely on these indexes, and
        // the count passed to SetIndicators has to match the array's length.
        static const int indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                         ID_INDICATOR_SCRL};
        if (!statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, ID_VIEW_STATUS_BAR) ||
            !statusBar.SetIndicators(indicators, 4)) {
            return -1;
        }
        // Both the bar and the frame have to allow docking before the bar is docked.
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&toolBar);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBarsFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CBarsFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// A frame whose creation handler fails, as when a bar cannot be made.
class CFailingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CFailingFrame)

  protected:
    // The base class does its part before the failure is returned, so start-up is left with a
    // half-made frame to clear away and not with one that never began.
    int OnCreate(CREATESTRUCT* cs) {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFailingFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CFailingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// The profile store of the program below: its registry key, and its name (Scribe's title).
constexpr char kProfileKey[] = "Vexora Kit Tests";
// This name and the key above pick the settings file together. Restart and the test that fills the
// store by hand use the same pair; if one of them differed, they would read a different store from
// the one the program uses.
constexpr char kProfileName[] = "Scribe";

// The frame and view classes are parameters so that a test can swap in one part and keep the rest:
// CPreviewingView for the preview tests, CFailingFrame for a start that fails. With the defaults
// the program has bars and can print but not preview.
class CFlowApp : public CWinApp {
  public:
    explicit CFlowApp(const CRuntimeClass* frame = RUNTIME_CLASS(CBarsFrame),
                      const CRuntimeClass* view = RUNTIME_CLASS(CCountingView))
        : CWinApp(test_support::ScribeDocResources()), frameClass(frame), viewClass(view) {}

    bool InitInstance() override {
        // The key comes before the settings are loaded, since it decides which store they are read
        // from. The 4 is the length of the recent-file list that the tests count on.
        SetRegistryKey(kProfileKey);
        LoadStdProfileSettings(4);
        AddDocTemplate(
            new CSingleDocTemplate(128, RUNTIME_CLASS(CBytesDoc), frameClass, viewClass));
        CCommandLineInfo info;
        ParseCommandLine(info);
        // A command that fails ends start-up here. This must come before the next line, because
        // after a failed creation there is no main window and GetMainWnd returns null.
        if (!ProcessShellCommand(info)) return false;
        GetMainWnd()->GetWidget()->show();
        return true;
    }
    // Collects the text where a message box would stop the test and wait for a click. Tests check
    // both the wording and the number of messages, so an extra one is noticed too.
    void DoMessageBox(const QString& text) override { messages.push_back(text); }

    // The casts here and in the accessors below are unchecked. They hold because the only other
    // frame class used, CFailingFrame, never gets as far as being the main window, and because the
    // previewing view derives from CCountingView. After the main window is gone this returns null,
    // so View and Action must not be called then.
    CBarsFrame* Frame() const { return static_cast<CBarsFrame*>(GetMainWnd()); }
    // There is one template and it holds one document at a time, so this is the open document,
    // whatever file it came from.
    CBytesDoc* Doc() const { return static_cast<CBytesDoc*>(GetFirstDocTemplate()->GetDocument()); }
    CCountingView* View() const { return static_cast<CCountingView*>(Frame()->GetActiveView()); }
    QAction* Action(int id) const { return Frame()->GetCommandAction(id); }

    std::vector<QString> messages;
    const CRuntimeClass* frameClass;
    const CRuntimeClass* viewClass;

  protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFlowApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

class DocViewFlowTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a folder
    // that was not created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Returns the program even when its start failed, and leaves the outcome in started. ASSERT
    // macros need a function that returns void, so the check is left to the caller, who makes it
    // right after the call. A later Start overwrites the flag.
    std::unique_ptr<CFlowApp> Start(const QStringList& arguments = {}) {
        auto app = std::make_unique<CFlowApp>();
        app->SetCommandLine(arguments);
        started = app->InitInstance();
        return app;
    }

    // Starts the program again as its next run would, reading what the last one stored in the
    // profile's file.
    std::unique_ptr<CFlowApp> Restart() {
        // What the last run was to keep must be in the file by now. The tests see to it by calling
        // ExitInstance on the earlier program, or by letting their own QSettings go out of scope,
        // which writes its changes.
        EXPECT_TRUE(test::ProfileSandbox::ReadFileAgain(kProfileKey, kProfileName));
        return Start();
    }

    // An existing file of this name is emptied first. The local QFile closes when the function
    // returns, so the bytes are on disk before the caller uses the path.
    QString FileWith(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Writes `bytes` to the file whose name is the bytes `native`, which need not be valid text.
    static ::testing::AssertionResult WriteNamedByBytes(const QByteArray& native,
                                                        const char* bytes) {
        // The C call takes the name as plain bytes. QFile would take a QString and encode it, and
        // a lone byte such as 0xE9 could not be carried through that conversion.
        FILE* file = std::fopen(native.constData(), "wb");
        if (file == nullptr)
            return ::testing::AssertionFailure() << "cannot create " << native.constData();
        std::fputs(bytes, file);
        std::fclose(file);
        return ::testing::AssertionSuccess();
    }

    static QByteArray BytesOf(const QString& path) {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one. The Save As test
        // depends on this: it expects "", which proves that an empty file was made.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // As a member of the fixture it exists before the test body starts a program and is still
    // there when the body's programs are destroyed.
    test::ProfileSandbox profile;
    QTemporaryDir folder;
    bool started = false;
};

TEST_F(DocViewFlowTest, StartsWithMenuBarsAndTheDefaultCaption) {
    auto app = Start();
    ASSERT_TRUE(started);
    QMainWindow* window = app->Frame()->GetMainWindow();
    // With no arguments the command line parses to FileNew, so the document has no file name and
    // the caption begins with Untitled.
    EXPECT_EQ(window->windowTitle(), "Untitled - Scribe");
    QStringList popups;
    for (QAction* popup : window->menuBar()->actions()) popups << popup->text();
    EXPECT_EQ(popups, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(window->toolBarArea(app->Frame()->toolBar.GetToolBarWidget()), Qt::TopToolBarArea);
    EXPECT_EQ(window->statusBar(), app->Frame()->statusBar.GetStatusBarWidget());
    EXPECT_EQ(app->Frame()->GetMessageText(), "Ready");
    // The message pane and the three lock-key indicators from OnCreate.
    EXPECT_EQ(app->Frame()->statusBar.GetPaneCount(), 4);
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(app->View()->initialUpdates, 1);
}

TEST_F(DocViewFlowTest, CommandsNoOneHandlesAreDisabledInMenuAndToolbar) {
    auto app = Start();
    ASSERT_TRUE(started);
    QToolBar* bar = app->Frame()->toolBar.GetToolBarWidget();
    struct Case {
        int command;
        bool enabled;
        bool hasButton;
    };
    // The two flags are independent. About has a button but no handler in this program, so its
    // button must be there and greyed; Save As is enabled but has no button. Print is enabled
    // through the view's message map, and the first recent-file item is disabled because the list
    // is still empty.
    const Case cases[] = {
        {ID_FILE_NEW, true, true},         {ID_FILE_OPEN, true, true},
        {ID_FILE_SAVE, true, true},        {ID_FILE_SAVE_AS, true, false},
        {ID_FILE_PRINT, true, true},       {ID_FILE_PRINT_PREVIEW, false, false},
        {ID_EDIT_UNDO, false, false},      {ID_EDIT_CUT, false, true},
        {ID_EDIT_COPY, false, true},       {ID_EDIT_PASTE, false, true},
        {ID_VIEW_TOOLBAR, true, false},    {ID_VIEW_STATUS_BAR, true, false},
        {ID_APP_ABOUT, false, true},       {ID_APP_EXIT, true, false},
        {ID_NEXT_PANE, false, false},      {ID_PREV_PANE, false, false},
        {ID_FILE_MRU_FILE1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CommandName(c.command).data());
        QAction* action = app->Action(c.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        // Qt returns null for an action that is not on the bar, which is how the missing buttons
        // are recognised.
        QWidget* button = bar->widgetForAction(action);
        EXPECT_EQ(button != nullptr, c.hasButton);
        if (button != nullptr) {
            EXPECT_EQ(button->isEnabled(), c.enabled);
        }
    }
}

TEST_F(DocViewFlowTest, ViewMenuHidesAndShowsTheBarsWithTheirCheckMarks) {
    struct Case {
        int command;
        // Takes the frame as an argument because each round starts a new program, so there is no
        // bar yet to point to when the table is built.
        QWidget* (*bar)(CBarsFrame*);
    };
    const Case cases[] = {
        {ID_VIEW_TOOLBAR, [](CBarsFrame* f) -> QWidget* { return f->toolBar.GetWidget(); }},
        {ID_VIEW_STATUS_BAR, [](CBarsFrame* f) -> QWidget* { return f->statusBar.GetWidget(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto app = Start();
        ASSERT_TRUE(started);
        QAction* item = app->Action(c.command);
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        // isHidden tells whether the bar itself was hidden, whereas isVisible would also turn
        // false if a parent window were not shown.
        EXPECT_TRUE(c.bar(app->Frame())->isHidden());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(c.bar(app->Frame())->isHidden());
        EXPECT_TRUE(item->isChecked());
    }
}

TEST_F(DocViewFlowTest, BarsAreNamedAfterTheirViewItemsAndTheContextMenuOffersThem) {
    auto app = Start();
    ASSERT_TRUE(started);
    QToolBar* toolBar = app->Frame()->toolBar.GetToolBarWidget();
    QWidget* statusBar = app->Frame()->statusBar.GetWidget();
    EXPECT_EQ(toolBar->windowTitle(), "Toolbar");
    EXPECT_EQ(toolBar->accessibleName(), "Toolbar");
    EXPECT_EQ(statusBar->accessibleName(), "Status Bar");

    // Right-clicking a bar: one item, the View menu's own, checked while the bar shows.
    std::unique_ptr<QMenu> menu(app->Frame()->GetMainWindow()->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    // The status bar is not among the items, although it has a place in the View menu.
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* item = menu->actions().front();
    // It is the same QAction object and not a copy, so the check mark, text and prompt cannot
    // drift apart from those in the View menu.
    EXPECT_EQ(item, app->Action(ID_VIEW_TOOLBAR));
    EXPECT_EQ(item->text(), "&Toolbar");
    EXPECT_EQ(item->statusTip(), "Show or hide the toolbar");
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(toolBar->isHidden());
    EXPECT_FALSE(item->isChecked());
}

// An open menu with nothing highlighted has an empty prompt; the greyed Recent File item shows
// its prompt like any other; the menu's closing brings "Ready" back.
TEST_F(DocViewFlowTest, MenuPromptsWhileTheFileMenuIsOpen) {
    auto app = Start();
    ASSERT_TRUE(started);
    QMainWindow* window = app->Frame()->GetMainWindow();
    QAction* fileItem = window->menuBar()->actions().front();
    QMenu* file = fileItem->menu();
    ASSERT_NE(file, nullptr);
    // Opened from the menu bar, as a user opens it.
    window->menuBar()->setActiveAction(fileItem);
    // The mouse moves below aim at item rectangles, which are those of the menu as laid out on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    EXPECT_EQ(app->Frame()->GetMessageText(), "");
    QAction* recent = app->Action(ID_FILE_MRU_FILE1);
    ASSERT_FALSE(recent->isEnabled());
    QTest::mouseMove(file, file->actionGeometry(recent).center());
    // Qt makes a disabled item the active one here as well; without that, its prompt could not
    // appear.
    EXPECT_EQ(file->activeAction(), recent);
    EXPECT_EQ(app->Frame()->GetMessageText(), "Open this document");
    QTest::mouseMove(file, file->actionGeometry(app->Action(ID_FILE_NEW)).center());
    EXPECT_EQ(app->Frame()->GetMessageText(), "Create a new document");
    file->hide();
    EXPECT_EQ(app->Frame()->GetMessageText(), "Ready");
}

TEST_F(DocViewFlowTest, PointingAtAButtonShowsItsPromptAndLeavingShowsReady) {
    auto app = Start();
    ASSERT_TRUE(started);
    QToolBar* bar = app->Frame()->toolBar.GetToolBarWidget();
    auto* newButton = qobject_cast<QToolButton*>(bar->widgetForAction(app->Action(ID_FILE_NEW)));
    ASSERT_NE(newButton, nullptr);
    EXPECT_EQ(newButton->toolTip(), "New");
    QTest::mouseMove(newButton);
    EXPECT_EQ(app->Frame()->GetMessageText(), "Create a new document");
    // Qt announces that the pointer has left a widget with a status tip event whose text is empty.
    // Sending one straight to the main window plays that step without moving the pointer.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(app->Frame()->GetMainWindow(), &leave);
    EXPECT_EQ(app->Frame()->GetMessageText(), "Ready");
}

TEST_F(DocViewFlowTest, ABarWithoutFlyByLeavesTheStatusBarAlone) {
    auto app = Start();
    ASSERT_TRUE(started);
    const struct {
        uint32_t style;
        const char* promptAfterHover;
    } cases[] = {
        {CBRS_TOP | CBRS_FLYBY, "Open an existing document"},
        {CBRS_TOP, "Ready"},
    };
    // Counted up once per round, so the extra bars do not share an ID with one another.
    int id = 0xE810;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(app->Frame(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | c.style, 0, 0,
                                 0, 0, id++));
        ASSERT_TRUE(bar.LoadToolBar(128));
        app->Frame()->GetMainWindow()->layout()->activate();  // the new bar gets its place
        // Clears what the round before left behind, so that the check below sees the outcome of
        // this hover.
        app->Frame()->SetMessageText(QString());
        QWidget* open = bar.GetToolBarWidget()->widgetForAction(app->Action(ID_FILE_OPEN));
        ASSERT_NE(open, nullptr);
        QTest::mouseMove(open);
        EXPECT_EQ(app->Frame()->GetMessageText(), c.promptAfterHover);
        // Takes the pointer off the button before its bar is destroyed, so the next round's move
        // enters the new button from outside.
        QTest::mouseMove(app->View()->GetWidget());
        bar.DestroyWindow();
    }
}

TEST_F(DocViewFlowTest, AcceleratorsRunEnabledCommandsAndNothingElse) {
    auto app = Start();
    ASSERT_TRUE(started);
    QMainWindow* window = app->Frame()->GetMainWindow();
    window->activateWindow();
    // Qt runs window shortcuts only in the active window, so keys sent earlier could be lost and
    // the test would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app->View()->initialUpdates, 2);
    // These three keys must change nothing: the count stays at the 2 that Ctrl+N brought it to,
    // and the caption stays as it was.
    QTest::keyClick(window, Qt::Key_F6);
    QTest::keyClick(window, Qt::Key_F6, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app->View()->initialUpdates, 2);
    EXPECT_EQ(window->windowTitle(), "Untitled - Scribe");
}

TEST_F(DocViewFlowTest, OpenShowsTheFileNameAndJoinsTheRecentFilesAtTheTop) {
    const QString first = FileWith("first.vex", "1");
    const QString second = FileWith("second.vex", "22");
    auto app = Start({first});
    ASSERT_TRUE(started);
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "first.vex - Scribe");
    EXPECT_EQ(app->Doc()->content, "1");
    ASSERT_NE(app->OpenDocumentFile(second), nullptr);
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "second.vex - Scribe");
    CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_EQ(recent->GetCount(), 2);
    // The newest file comes first, so the one named on the command line has moved down to index 1.
    EXPECT_EQ((*recent)[0], second);
    EXPECT_EQ((*recent)[1], first);
    // Menu items get their text and state in the idle update. The test runs it itself instead of
    // waiting for the program to be idle.
    app->Frame()->OnIdleUpdateCmdUI();
    QAction* entry = app->Action(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(entry->isEnabled());
    // Shown shortened to 30 characters, ending in the file's name.
    EXPECT_EQ(entry->text(), "&1 " + ShortenedFileName(second, 30));
    // 33 is the 30 characters allowed for the name plus the three of the prefix "&1 ".
    EXPECT_LE(entry->text().size(), 33);
    EXPECT_TRUE(entry->text().endsWith("/second.vex"));
    // The second entry opens the first file again, which moves it to the top.
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "first.vex - Scribe");
    EXPECT_EQ((*recent)[0], first);
}

TEST_F(DocViewFlowTest, TheRecentFileListKeepsFourAndSurvivesARestart) {
    QStringList files;
    for (int i = 1; i <= 5; ++i) files << FileWith(QStringLiteral("f%1").arg(i), "x");
    {
        auto app = Start();
        ASSERT_TRUE(started);
        for (const QString& file : files) ASSERT_NE(app->OpenDocumentFile(file), nullptr);
        // Called before the program is destroyed, since the next run can only find what this one
        // stored.
        app->ExitInstance();
    }
    auto app = Restart();
    ASSERT_TRUE(started);
    CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_EQ(recent->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Files were opened from f1 to f5 and the list runs backwards: i = 0 gives files[4], which
        // is f5, and i = 3 gives files[1], which is f2. The oldest, f1, has dropped out.
        EXPECT_EQ((*recent)[i], files[4 - i]);
    }
}

TEST_F(DocViewFlowTest, ARecentFileWhoseNameIsNoTextKeepsItsBytesAcrossARestart) {
    // The byte 0xE9 followed by a plain letter is not valid UTF-8, so this name has no exact form
    // as text. Each escape in the literal ends where it should because neither "t" nor "." is a
    // hexadecimal digit.
    const QByteArray native = folder.path().toUtf8() + "/latin1 \xe9t\xe9.vex";
    ASSERT_TRUE(WriteNamedByBytes(native, "old"));
    const QString plain = FileWith("plain.vex", "plain");
    {
        auto app = Start();
        ASSERT_TRUE(started);
        ASSERT_NE(app->OpenDocumentFile(DecodeFileName(native)), nullptr);
        ASSERT_NE(app->OpenDocumentFile(plain), nullptr);
        app->ExitInstance();
    }
    auto app = Restart();
    ASSERT_TRUE(started);
    CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_EQ(recent->GetCount(), 2);
    EXPECT_EQ((*recent)[0], plain);
    // Compared as bytes, since the bytes are what finds the file. Decoding, storing, reading back
    // and encoding again must give exactly the name that was written.
    EXPECT_EQ(EncodeFileName((*recent)[1]), native);
    // The entry still opens its file.
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_TRUE(app->messages.empty());
    EXPECT_EQ(app->Doc()->content, "old");
    EXPECT_EQ(EncodeFileName(app->Doc()->GetPathName()), native);
}

TEST_F(DocViewFlowTest, RecentFilesTheProfileHoldsAsTextAreReadAsBefore) {
    const QString first = FileWith("first.vex", "1");
    const QString second = FileWith(QString::fromUtf8("caf\xc3\xa9.vex"), "2");
    {
        // Fills the store with plain strings before the program first starts. The entries count
        // from 1 and File1 is the newest, so second is expected at index 0. The block ends the
        // QSettings object, which puts the values in the file before Restart reads it.
        QSettings store(kProfileKey, kProfileName);
        store.setValue(QStringLiteral("Recent File List/File1"), second);
        store.setValue(QStringLiteral("Recent File List/File2"), first);
    }
    auto app = Restart();
    ASSERT_TRUE(started);
    CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_EQ(recent->GetCount(), 2);
    EXPECT_EQ((*recent)[0], second);
    EXPECT_EQ((*recent)[1], first);
}

TEST_F(DocViewFlowTest, TheRecentFileListIsCutToFourWithinOneSession) {
    QStringList files;
    for (int i = 1; i <= 5; ++i) files << FileWith(QStringLiteral("f%1").arg(i), "x");
    auto app = Start();
    ASSERT_TRUE(started);
    for (const QString& file : files) ASSERT_NE(app->OpenDocumentFile(file), nullptr);
    CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_EQ(recent->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*recent)[i], files[4 - i]);
    }
    // The menu shows the same four, newest first.
    app->Frame()->OnIdleUpdateCmdUI();
    QMenu* fileMenu = nullptr;
    // A QAction knows the widgets it was added to, so the menu is found through an item that is
    // surely in it and not by its title or position.
    for (QObject* object : app->Action(ID_FILE_MRU_FILE1)->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object)) fileMenu = menu;
    }
    ASSERT_NE(fileMenu, nullptr);
    QStringList entries;
    for (const QAction* action : fileMenu->actions()) {
        const QString text = action->text();
        // Picks out the numbered entries: "&1 " and a name passes, while a text such as "&File"
        // fails on the digit. The length is tested before the second character is read, which also
        // passes over separators with no text.
        if (action->isVisible() && text.size() > 1 && text[0] == '&' && text[1].isDigit()) {
            entries << text;
        }
    }
    EXPECT_EQ(entries, (QStringList{"&1 " + ShortenedFileName(files[4], 30),
                                    "&2 " + ShortenedFileName(files[3], 30),
                                    "&3 " + ShortenedFileName(files[2], 30),
                                    "&4 " + ShortenedFileName(files[1], 30)}));
}

TEST_F(DocViewFlowTest, OpeningAFileAgainMovesItUpWithoutADuplicate) {
    const QString first = FileWith("first.vex", "1");
    const QString second = FileWith("second.vex", "2");
    auto app = Start();
    ASSERT_TRUE(started);
    // The list goes from first, to second and first, to first and second. Three openings leave two
    // entries because the third one moves an entry instead of adding it.
    for (const QString& file : {first, second, first}) {
        ASSERT_NE(app->OpenDocumentFile(file), nullptr);
    }
    CRecentFileList* recent = app->GetRecentFileList();
    ASSERT_EQ(recent->GetCount(), 2);
    EXPECT_EQ((*recent)[0], first);
    EXPECT_EQ((*recent)[1], second);
}

TEST_F(DocViewFlowTest, APipeOrADeviceIsRefusedWithoutWaitingOnIt) {
    const QString pipe = folder.filePath("pipe");
    // Opening a pipe for reading blocks until someone writes to it, and /dev/zero never comes to
    // an end. A program that tried to read either would hang this test and not merely fail it.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    auto app = Start();
    ASSERT_TRUE(started);
    for (const QString& name : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        // Each name has to produce exactly one message of its own, so the one from the round
        // before is removed.
        app->messages.clear();
        EXPECT_EQ(app->OpenDocumentFile(name), nullptr);
        ASSERT_EQ(app->messages.size(), 1u);
        EXPECT_EQ(app->messages[0],
                  "The file " + name + " could not be opened.\nThe name is not that of a file.");
        EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "Untitled - Scribe");
        EXPECT_EQ(app->GetRecentFileList()->GetCount(), 0);
    }
}

TEST_F(DocViewFlowTest, AFileNameThatIsNoTextKeepsItsBytes) {
    const QByteArray native = folder.path().toUtf8() + "/latin1 \xe9t\xe9.vex";
    ASSERT_TRUE(WriteNamedByBytes(native, "old"));
    // As the program's entry receives it.
    QByteArray program("VexoraDemo");
    // argv needs writable characters. Calling data() on this copy detaches it, so native stays
    // untouched for the comparisons below.
    QByteArray argument = native;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const QStringList arguments = CommandLineArguments(2, argv);
    // The program's own name is left out, so only the file remains.
    ASSERT_EQ(arguments.size(), 1);

    auto app = Start(arguments);
    ASSERT_TRUE(started);
    EXPECT_TRUE(app->messages.empty());
    EXPECT_EQ(app->Doc()->content, "old");
    EXPECT_EQ(EncodeFileName(app->Doc()->GetPathName()), native);
    // The caption is text, so each byte that cannot be decoded shows as the replacement character
    // U+FFFD, written here as its three UTF-8 bytes. Two different names could look alike this
    // way, which is why the path is compared as bytes and the caption is only for display.
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(),
              QString::fromUtf8("latin1 \xef\xbf\xbdt\xef\xbf\xbd.vex - Scribe"));
    // Saving it writes the same file again, not one of a mangled name.
    app->Doc()->content = "new";
    app->Doc()->SetModifiedFlag();
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_SAVE));
    EXPECT_TRUE(app->messages.empty());
    // Emptied so that "new" can only come back from the file on disk.
    app->Doc()->content.clear();
    ASSERT_NE(app->OpenDocumentFile(app->Doc()->GetPathName()), nullptr);
    EXPECT_EQ(app->Doc()->content, "new");
    // The folder holds the one file, counted by the bytes of the names.
    DIR* dir = ::opendir(folder.path().toUtf8().constData());
    ASSERT_NE(dir, nullptr);
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips "." and "..", which readdir lists too. Reading the folder with the C call keeps
        // the names as raw bytes, so a second file under a mangled name would show up as an extra
        // entry.
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    EXPECT_EQ(names, std::vector<QByteArray>{"latin1 \xe9t\xe9.vex"});
}

TEST_F(DocViewFlowTest, SaveWritesBesideTheTargetWhichKeepsItsOldBytesMeanwhile) {
    const QString target = FileWith("kept.vex", "old bytes");
    auto app = Start({target});
    ASSERT_TRUE(started);
    QByteArray duringWrite;
    // The hook runs when the new bytes have been written and flushed but the save has not
    // finished. It reads the target by its path, as another program would at that moment.
    app->Doc()->whileStoring = [&] { duringWrite = BytesOf(target); };
    app->Doc()->content = "new bytes";
    app->Doc()->SetModifiedFlag();
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_SAVE));
    // The new bytes were already out when this was read, so they cannot have gone into the target
    // itself. Only the completed save puts them there.
    EXPECT_EQ(duringWrite, "old bytes");
    EXPECT_EQ(BytesOf(target), "new bytes");
    EXPECT_TRUE(app->messages.empty());
}

TEST_F(DocViewFlowTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    auto app = Start();
    ASSERT_TRUE(started);
    const QString missing = folder.filePath("missing.vex");
    EXPECT_EQ(app->OpenDocumentFile(missing), nullptr);
    ASSERT_EQ(app->messages.size(), 1u);
    // Only the start is compared, which leaves the reason that may follow it open.
    EXPECT_TRUE(app->messages[0].startsWith("The file " + missing + " could not be opened."));
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "Untitled - Scribe");
    EXPECT_EQ(app->GetRecentFileList()->GetCount(), 0);
}

TEST_F(DocViewFlowTest, SavingNeverWritesOverBytesTheDocumentDidNotChange) {
    struct Case {
        const char* name;
        bool modify;          // the document changes its content before the save
        QByteArray expected;  // the file's bytes after Save
    };
    const Case cases[] = {
        {"unchanged", false, "original bytes"},
        {"changed", true, "new bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FileWith(c.name, "original bytes");
        auto app = Start({path});
        ASSERT_TRUE(started);
        if (c.modify) {
            app->Doc()->content = "new bytes";
            // The assignment above does not tell the document that it changed, so the flag is set
            // by hand.
            app->Doc()->SetModifiedFlag();
        }
        EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_SAVE));
        EXPECT_EQ(BytesOf(path), c.expected);
        EXPECT_TRUE(app->messages.empty());
        // Both cases end with a clean document: the first never set the flag, and in the second
        // the save has to clear it.
        EXPECT_FALSE(app->Doc()->IsModified());
    }
}

TEST_F(DocViewFlowTest, SaveAsWritesANewFileAndAFailureLeavesTheOldOneWhole) {
    auto app = Start();
    ASSERT_TRUE(started);
    app->Doc()->content = "abc";
    const QString target = folder.filePath("new.vex");
    // Given a path, DoSave writes without a dialog. The modified flag was not set, so a save to a
    // new file does not depend on it.
    EXPECT_TRUE(app->Doc()->DoSave(target));
    EXPECT_EQ(BytesOf(target), "abc");
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "new.vex - Scribe");

    // A folder cannot be written as a file: the failure is reported, the name is kept.
    app->Doc()->content = "def";
    app->Doc()->SetModifiedFlag();
    EXPECT_FALSE(app->Doc()->DoSave(folder.path()));
    ASSERT_EQ(app->messages.size(), 1u);
    EXPECT_TRUE(app->messages[0].startsWith("The file " + folder.path() + " could not be saved."));
    EXPECT_EQ(app->Doc()->GetPathName(), target);
    EXPECT_EQ(BytesOf(target), "abc");
}

TEST_F(DocViewFlowTest, TheSaveAsDialogNamesTheNewFile) {
    auto app = Start();
    ASSERT_TRUE(started);
    const QString target = folder.filePath("chosen.vex");
    QString caption;
    // Has to be arranged before the command is sent, because a modal dialog runs its own event
    // loop and SendCommand returns only after the dialog has closed.
    test::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->selectFile(target);
        // accept is protected in QFileDialog, so it is called by name through Qt's meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(caption, "Save As");
    // The new document has no content, so an empty file is right. If none had been made, BytesOf
    // would give its marker for a missing file.
    EXPECT_EQ(BytesOf(target), "");
    EXPECT_EQ(app->Frame()->GetMainWindow()->windowTitle(), "chosen.vex - Scribe");
}

TEST_F(DocViewFlowTest, PrintDirectPutsOnePageOnTheApplicationsPrinter) {
    auto app = Start();
    ASSERT_TRUE(started);
    const QString pdf = folder.filePath("out.pdf");
    // Output to a PDF file makes the test independent of any real printer. It has to be set before
    // the command, which prints at once.
    app->GetPrinter()->setOutputFormat(QPrinter::PdfFormat);
    app->GetPrinter()->setOutputFileName(pdf);
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_TRUE(BytesOf(pdf).startsWith("%PDF"));
    EXPECT_TRUE(app->messages.empty());
}

// Print preview runs inside the frame: the preview and its bar take the view's place, the
// toolbar steps aside, and Close brings both back.
TEST_F(DocViewFlowTest, PrintPreviewIsAModeOfTheFrameWithItsBar) {
    // Start always makes the default program, so the one with the previewing view is built here,
    // and the result of InitInstance is checked directly.
    CFlowApp app(RUNTIME_CLASS(CBarsFrame), RUNTIME_CLASS(CPreviewingView));
    ASSERT_TRUE(app.InitInstance());
    CBarsFrame* frame = app.Frame();
    QMainWindow* window = frame->GetMainWindow();
    QWidget* viewWidget = frame->GetActiveView()->GetWidget();
    const auto shownWindows = [] {
        int count = 0;
        // The list from Qt includes hidden windows. Adding the bool counts 1 for each window that
        // is on the screen.
        for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible();
        return count;
    };
    const int windowsBefore = shownWindows();
    bool modal = false;
    // Stands ready in case the preview should come up as a dialog. Closing it keeps the test from
    // hanging, and the flag then makes it fail.
    test::WhenModal([&modal](QWidget* dialog) {
        modal = true;
        dialog->close();
    });
    ASSERT_TRUE(frame->SendCommand(ID_FILE_PRINT_PREVIEW));
    QCoreApplication::processEvents();
    EXPECT_FALSE(modal);

    CPreviewView* preview = frame->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(window->centralWidget(), preview);
    // The number of windows has not changed, so the preview lives inside the frame and opened no
    // window of its own.
    EXPECT_EQ(shownWindows(), windowsBefore);
    EXPECT_TRUE(frame->toolBar.GetWidget()->isHidden());
    EXPECT_TRUE(viewWidget->isHidden());
    struct Button {
        int command;
        const char* text;
        bool enabled;  // a one-page document at whole-page size
    };
    // With a single page there is no next or previous one and no second page to put beside it. The
    // preview starts at whole-page size, the smallest step, so it can zoom in but not out.
    const Button buttons[] = {
        {ID_PREVIEW_PRINT, "&Print...", true},  {ID_PREVIEW_NEXT, "&Next Page", false},
        {ID_PREVIEW_PREV, "Pre&v Page", false}, {ID_PREVIEW_NUMPAGE, "&Two Page", false},
        {ID_PREVIEW_ZOOMIN, "Zoom &In", true},  {ID_PREVIEW_ZOOMOUT, "Zoom &Out", false},
        {ID_PREVIEW_CLOSE, "&Close", true},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.text);
        QPushButton* button = preview->Button(b.command);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.text);
        EXPECT_EQ(button->isEnabled(), b.enabled);
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_GT(static_cast<CPreviewingView*>(frame->GetActiveView())->pagesDrawn, 0);

    // Close's prompt and tip are string 61445's, and pointing at it shows the prompt.
    QPushButton* close = preview->Button(ID_PREVIEW_CLOSE);
    EXPECT_EQ(close->toolTip(), "Cancel Preview");
    QStatusTipEvent enter(close->statusTip());
    QApplication::sendEvent(close, &enter);
    EXPECT_EQ(frame->GetMessageText(), "Close print preview mode");

    // Zooming in as far as it goes, then out again.
    QPushButton* zoomIn = preview->Button(ID_PREVIEW_ZOOMIN);
    QPushButton* zoomOut = preview->Button(ID_PREVIEW_ZOOMOUT);
    // The zoom has three steps. Two clicks on Zoom In go from whole page to the middle and then
    // the largest step, where Zoom In is disabled; two clicks on Zoom Out lead back to this value,
    // where Zoom Out is disabled.
    const qreal whole = preview->Pages()->zoomFactor();
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_GT(preview->Pages()->zoomFactor(), whole);
    EXPECT_TRUE(zoomOut->isEnabled());
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_FALSE(zoomIn->isEnabled());
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    EXPECT_FALSE(zoomOut->isEnabled());
    EXPECT_DOUBLE_EQ(preview->Pages()->zoomFactor(), whole);

    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(frame->IsInPrintPreview());
    // It is the same widget as before the preview, so the view was set aside and not destroyed and
    // made again.
    EXPECT_EQ(window->centralWidget(), viewWidget);
    EXPECT_FALSE(viewWidget->isHidden());
    EXPECT_FALSE(frame->toolBar.GetWidget()->isHidden());
    EXPECT_EQ(frame->GetMessageText(), "Ready");
    app.ExitInstance();
}

TEST_F(DocViewFlowTest, EscEndsThePreviewAndPrintPrintsFromIt) {
    CFlowApp app(RUNTIME_CLASS(CBarsFrame), RUNTIME_CLASS(CPreviewingView));
    ASSERT_TRUE(app.InitInstance());
    CBarsFrame* frame = app.Frame();
    ASSERT_TRUE(frame->SendCommand(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(frame->IsInPrintPreview());
    // The key goes to a button of the preview's bar and not to the preview itself, so Esc has to
    // work while the focus is on a button.
    QTest::keyClick(frame->GetPrintPreview()->Button(ID_PREVIEW_ZOOMIN), Qt::Key_Escape);
    EXPECT_FALSE(frame->IsInPrintPreview());

    // Print ends the preview and runs the view's Print command, whose dialog comes up.
    ASSERT_TRUE(frame->SendCommand(ID_FILE_PRINT_PREVIEW));
    bool printDialog = false;
    test::WhenModal([&printDialog](QWidget* dialog) {
        printDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
        QMetaObject::invokeMethod(dialog, "reject");
    });
    // The click returns only after the print dialog has been rejected, so both results can be
    // checked straight away.
    QTest::mouseClick(frame->GetPrintPreview()->Button(ID_PREVIEW_PRINT), Qt::LeftButton);
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_TRUE(printDialog);
    app.ExitInstance();
}

TEST_F(DocViewFlowTest, PrintSetupOffersTheChoiceOfPrinter) {
    auto app = Start();
    ASSERT_TRUE(started);
    QString caption;
    QStringList printers;
    QString okText;
    // Starts as true, the opposite of what is expected, so the check below fails if no print
    // dialog was seen.
    bool pageRange = true;
    test::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (dialog != nullptr) {
            caption = dialog->windowTitle();
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            // Qt's print dialog names its choice of printer "printers".
            if (auto* box = dialog->findChild<QComboBox*>("printers")) {
                for (int i = 0; i < box->count(); ++i) printers << box->itemText(i);
            }
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (buttons != nullptr) okText = buttons->button(QDialogButtonBox::Ok)->text();
        }
        // Stands outside the check for a print dialog, so that an unexpected dialog is ended too
        // and the test fails instead of hanging.
        QMetaObject::invokeMethod(modal, "reject");
    });
    EXPECT_TRUE(app->Frame()->SendCommand(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(caption, "Print Setup");
    EXPECT_FALSE(printers.isEmpty());
    EXPECT_FALSE(pageRange);
    EXPECT_EQ(okText, "OK");
}

// Messages Qt writes while an object lives, instead of standard error.
class QtMessages {
  public:
    // Qt takes a plain function here, not an object, which is why Keep and the list it fills are
    // static. The handler that was in place is remembered and put back by the destructor, so
    // captures can be nested.
    QtMessages() { previous = qInstallMessageHandler(&QtMessages::Keep); }
    ~QtMessages() { qInstallMessageHandler(previous); }
    // The list outlives the object that captured the messages. It can be read after the capture
    // has ended, but it also keeps old messages, so a test clears it before it starts.
    static QStringList& Kept() {
        static QStringList kept;
        return kept;
    }

  private:
    static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // The offscreen platform's notes on what it cannot do are no message of the program's.
        if (type != QtDebugMsg && !text.startsWith("This plugin does not support")) {
            Kept() << text;
        }
    }
    QtMessageHandler previous = nullptr;
};

// /p with no printer to print on: the kit's message says so, and Qt writes nothing.
TEST_F(DocViewFlowTest, PrintingFromTheCommandLineWithoutAPrinterSaysSoQuietly) {
    const QString path = FileWith("print.vex", "x");
    CFlowApp app;
    app.GetPrinter()->setPrinterName(QStringLiteral("no printer of this name"));
    // InitInstance parses the arguments, so they have to be set before it runs.
    app.SetCommandLine({"/p", path});
    QtMessages::Kept().clear();
    {
        // Covers only the start of the program. The usual handler is back before the checks below
        // report anything.
        QtMessages capture;
        EXPECT_FALSE(app.InitInstance());
    }
    EXPECT_EQ(app.messages, std::vector<QString>{"The document could not be printed."});
    EXPECT_EQ(QtMessages::Kept(), QStringList{});
    app.ExitInstance();
}

TEST_F(DocViewFlowTest, ExitClosesTheMainWindowWithoutAsking) {
    auto app = Start();
    ASSERT_TRUE(started);
    // A QPointer turns null when its object is deleted, so this tells a destroyed window from one
    // that is only hidden.
    QPointer<QWidget> window = app->Frame()->GetWidget();
    EXPECT_TRUE(app->Frame()->SendCommand(ID_APP_EXIT));
    // Lets the closing and deletion that wait in the event queue happen before the pointers are
    // looked at.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    EXPECT_TRUE(app->messages.empty());
}

TEST_F(DocViewFlowTest, IndicatorsStayBlankWhereTheWindowSystemDoesNotTellTheLockKeys) {
    auto app = Start();
    ASSERT_TRUE(started);
    // The offscreen platform says nothing about the keyboard's lights.
    const struct {
        int id;
        int pane;
    } indicators[] = {{ID_INDICATOR_CAPS, 1}, {ID_INDICATOR_NUM, 2}, {ID_INDICATOR_SCRL, 3}};
    for (const auto& indicator : indicators) {
        SCOPED_TRACE(indicator.id);
        // No value means that the state is unknown, which is different from off. The pane then
        // shows no text.
        EXPECT_FALSE(LockKeyState(indicator.id).has_value());
        EXPECT_EQ(app->Frame()->statusBar.CommandToIndex(indicator.id), indicator.pane);
        EXPECT_EQ(app->Frame()->statusBar.GetPaneText(indicator.pane), "");
    }
}

// To a screen reader each indicator is there under its text, checked while its key is on (and
// the offscreen platform tells of no key).
TEST_F(DocViewFlowTest, IndicatorsAreNamedAndSayWhetherTheirKeyIsOn) {
    auto app = Start();
    ASSERT_TRUE(started);
    const struct {
        int id;
        const char* name;
    } indicators[] = {
        {ID_INDICATOR_CAPS, "CAP"}, {ID_INDICATOR_NUM, "NUM"}, {ID_INDICATOR_SCRL, "SCRL"}};
    for (const auto& indicator : indicators) {
        SCOPED_TRACE(indicator.name);
        // Each indicator is a label whose object name is "pane" followed by its command ID, so a
        // change to that naming breaks this lookup.
        auto* pane = app->Frame()->statusBar.GetWidget()->findChild<QLabel*>(
            QStringLiteral("pane%1").arg(indicator.id));
        ASSERT_NE(pane, nullptr);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pane);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), indicator.name);
        EXPECT_EQ(node->role(), QAccessible::Indicator);
        EXPECT_TRUE(node->state().checkable);
        // An unknown state counts as not checked. Comparing with LockKeyState and not with a fixed
        // false keeps the check right on a platform that does report the keys.
        EXPECT_EQ(node->state().checked, LockKeyState(indicator.id).value_or(false));
    }
    // The separator stands for no key, so it has no state on any platform.
    EXPECT_FALSE(LockKeyState(ID_SEPARATOR).has_value());
}

TEST_F(DocViewFlowTest, AFrameThatCannotBeCreatedEndsStartUpWithTheKitsMessage) {
    CFlowApp app(RUNTIME_CLASS(CFailingFrame));
    EXPECT_FALSE(app.InitInstance());
    // A failed start must leave neither frame nor document behind, and it must report the failure
    // once and not again at each level it passes through.
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(app.GetFirstDocTemplate()->GetDocument(), nullptr);
    EXPECT_EQ(app.messages, std::vector<QString>{"The document could not be created."});
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets may still be in the list, so only a main window that is visible
        // counts as left over.
        EXPECT_FALSE(qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible());
    }
}

// A dialog is laid out from the program module's template, runs modally over the main window
// and ends with the button that closed it.
TEST_F(DocViewFlowTest, ADialogComesFromTheProgramsTemplateAndEndsWithItsButton) {
    auto app = Start();
    ASSERT_TRUE(started);
    CDialog about(test_support::kScribeAboutDialogId);
    QString caption;
    QWidget* owner = nullptr;
    test::WhenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        owner = modal->parentWidget();
        ASSERT_NE(about.GetDlgItem(IDOK), nullptr);
        // The click ends the modal loop, and DoModal then returns the ID of the button. The
        // caption and owner are read before it, while the dialog is still open.
        QTest::mouseClick(about.GetDlgItem(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(caption, "About Scribe");
    EXPECT_EQ(owner, app->Frame()->GetMainWindow());
    // A template the program does not have cannot be run.
    CDialog missing(4711);
    // Nothing is arranged for a modal dialog here, since the call must return at once with -1 and
    // show none.
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST(CommandLineTest, FormsOfTheCommandLine) {
    struct Case {
        QStringList arguments;
        CCommandLineInfo::ShellCommand command;
        QString fileName;
        QString printer;
    };
    // Switches begin with "/" or "-" and ignore case, so "-P" means the same as "/p". A lone "-"
    // and a path such as "/tmp/a.vex" match no switch and are taken as file names. After "/pt"
    // come the file and the printer; the driver and port that may follow are accepted and change
    // neither.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, "", ""},
        {{"a.vex"}, CCommandLineInfo::FileOpen, "a.vex", ""},
        {{"/p", "a.vex"}, CCommandLineInfo::FilePrint, "a.vex", ""},
        {{"-P", "a.vex"}, CCommandLineInfo::FilePrint, "a.vex", ""},
        {{"/pt", "a.vex", "Laser", "driver", "port"},
         CCommandLineInfo::FilePrintTo,
         "a.vex",
         "Laser"},
        {{"-dde"}, CCommandLineInfo::FileDDE, "", ""},
        {{"/Unregister"}, CCommandLineInfo::AppUnregister, "", ""},
        {{"/unregserver"}, CCommandLineInfo::AppUnregister, "", ""},
        {{"-"}, CCommandLineInfo::FileOpen, "-", ""},
        {{"/tmp/a.vex"}, CCommandLineInfo::FileOpen, "/tmp/a.vex", ""},
        {{"/pt", "/tmp/a.vex", "Laser"}, CCommandLineInfo::FilePrintTo, "/tmp/a.vex", "Laser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // A plain program object is enough, as the arguments are only parsed here and no command
        // is carried out.
        CWinApp app(test_support::ScribeDocResources());
        app.SetCommandLine(c.arguments);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.shellCommand, c.command);
        EXPECT_EQ(info.fileName, c.fileName);
        EXPECT_EQ(info.printerName, c.printer);
    }
}

}  // namespace
}  // namespace vexora::kit::docview
