// CView and its control views: the window that shows a document inside a frame. A CView draws
// with OnDraw (on the screen, on printed pages and in the print preview) and passes commands it
// does not handle to its document. A CCtrlView's window is a control of a named window class;
// CListView's is the kit's list-view control. CListCtrl is the same control as a plain child
// window (a dialog's list). Covered by tests/kit/docview/docview_flow_test.cpp and
// tests/kit/list_view_control_test.cpp.
#pragma once

#include <QPainter>
#include <QPrinter>

#include "kit/docview/wnd.h"
#include "kit/list_view_control.h"

namespace vexora::kit::docview {

class CDocument;
class CFrameWnd;
class CDocTemplate;

// What a frame hands to the windows it creates for a document.
struct CCreateContext {
    const CRuntimeClass* newViewClass = nullptr;
    CDocument* currentDoc = nullptr;
    CDocTemplate* newDocTemplate = nullptr;
    CFrameWnd* currentFrame = nullptr;
};

// The state of one print job or preview.
struct CPrintInfo {
    bool directPrint = false;  // no print dialog: straight to the chosen printer
    bool preview = false;
    int minPage = 1;
    int maxPage = 1;
    int currentPage = 1;
    QPrinter* printer = nullptr;
};

// The child number of a frame's view.
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

  public:
    ~CView() override;

    // Makes the view's window in `parentFrame` for the document of `context`.
    bool Create(QWidget* parent, int id, CCreateContext* context);

    CDocument* GetDocument() const { return document; }
    CFrameWnd* GetParentFrame() const { return frame; }

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender);
    virtual void OnDraw(QPainter* painter) = 0;

    // The view first, then its document.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    // Printing, in the order the print flow calls them.
    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(QPainter* painter, CPrintInfo* info);
    virtual void OnPrint(QPainter* painter, CPrintInfo* info);
    virtual void OnEndPrinting(QPainter* painter, CPrintInfo* info);

    // Prints the document without a dialog on the application's printer; false when the
    // printer could not be started (reported with the kit's message).
    bool PrintDirect();

  protected:
    CView() = default;

    // Shows the print dialog unless the job prints directly or is a preview; false when the
    // user cancelled it.
    bool DoPreparePrinting(CPrintInfo* info);

    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    void OnFilePrint();
    void OnFilePrintPreview();

    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;

    DECLARE_MESSAGE_MAP()

  private:
    friend class CDocument;
    friend class CPreviewView;
    bool RunPrintJob(CPrintInfo& info);
    void PrintPages(QPainter& painter, CPrintInfo& info);

    CDocument* document = nullptr;
    CFrameWnd* frame = nullptr;
};

// The window class name of the kit's list-view control.
inline constexpr const char* kListViewClassName = "SysListView32";

// Makes the control of window class `className` with the control style bits of `style`;
// null for a class the kit does not know.
QWidget* CreateControlWidget(const QString& className, uint32_t style, uint32_t exStyle,
                             QWidget* parent);

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)

  public:
    CCtrlView(const char* className, uint32_t defaultStyle);
    // The control draws itself.
    void OnDraw(QPainter* painter) override;

  protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;

    DECLARE_MESSAGE_MAP()

  private:
    QString controlClass;
    uint32_t controlDefaultStyle;
};

class CListView : public CCtrlView {
    DECLARE_DYNCREATE(CListView)

  public:
    CListView();
    // The list control that is this view's window. Only while the window exists.
    ListViewControl& GetListCtrl() const;

  protected:
    DECLARE_MESSAGE_MAP()
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

  public:
    CListCtrl() = default;
    bool Create(uint32_t style, QWidget* parent, int id);
    // The list control behind this object. Only while it has one.
    ListViewControl& GetListCtrl() const;

  protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;

    DECLARE_MESSAGE_MAP()
};

}  // namespace vexora::kit::docview
