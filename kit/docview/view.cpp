// CView, CCtrlView, CListView and CListCtrl: view windows, the print flow, and list controls.
#include "kit/docview/view.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "kit/commands.h"
#include "kit/docview/document.h"
#include "kit/docview/frame_wnd.h"
#include "kit/docview/win_app.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {
namespace {

// The widget of a plain view: it paints through the view's OnDraw.
class ViewWidget final : public QWidget {
  public:
    ViewWidget(CView* owner, QWidget* parent) : QWidget(parent), view(owner) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        view->OnDraw(&painter);
    }

  private:
    CView* view;
};

// Whether a job on `printer` can start: a file to write for the PDF writer, else a printer of
// that name on the system.
bool CanPrintOn(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    // Compared by name, so a printer name the system does not list fails here before a job is
    // begun.
    return QPrinterInfo::availablePrinterNames().contains(printer.printerName());
}

}  // namespace

// CView is abstract, so its record has no create function and CreateObject on it returns null.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::~CView() {
    // Covers a view deleted while still attached, which would otherwise leave its document with a
    // dangling pointer. Within this class nothing assigns `document`; that is left to CDocument, a
    // friend.
    if (document != nullptr) document->RemoveView(this);
}

bool CView::Create(QWidget* parent, int id, CCreateContext* context) {
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE;
    cs.id = id;
    // The context travels as an untyped pointer and OnCreate casts it back, so it must be a
    // CCreateContext or null.
    cs.createParams = context;
    return CreateEx(parent, cs);
}

QWidget* CView::CreateWidget(const CREATESTRUCT&, QWidget* parent) {
    return new ViewWidget(this, parent);
}

// Reached through the message map and not virtual: a derived class with its own ON_WM_CREATE row
// hides this one and must call it, or the view gets neither its frame nor its document. When the
// base answers -1, the view is not attached at all.
int CView::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (auto* context = static_cast<CCreateContext*>(cs->createParams)) {
        frame = context->currentFrame;
        if (context->currentDoc != nullptr) context->currentDoc->AddView(this);
    }
    return 0;
}

void CView::OnDestroy() {
    // The view leaves the document before the base class handles the destruction, so the document
    // no longer counts it among its views by then.
    if (document != nullptr) document->RemoveView(this);
    CWnd::OnDestroy();
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr);
}

// The sender is ignored and the whole widget is scheduled for repainting; Qt merges repeated
// requests. A control view's OnDraw is empty, so a derived one overrides this to bring its
// control's contents up to date.
void CView::OnUpdate(CView*) {
    if (QWidget* w = GetWidget()) w->update();
}

bool CView::OnCmdMsg(int id, CCmdUI* ui) {
    if (CWnd::OnCmdMsg(id, ui)) return true;
    return document != nullptr && document->OnCmdMsg(id, ui);
}

// An override with several pages sets minPage and maxPage before calling DoPreparePrinting, which
// hands them to the dialog.
bool CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(QPainter*, CPrintInfo*) {}

void CView::OnPrint(QPainter* painter, CPrintInfo*) {
    // Every page gets the same drawing by default; an override picks its part by
    // info->currentPage.
    OnDraw(painter);
}

void CView::OnEndPrinting(QPainter*, CPrintInfo*) {}

bool CView::DoPreparePrinting(CPrintInfo* info) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return false;
    // The printer is set before the three cases part, because preview, direct printing and the
    // dialog all work on the application's printer. The job only borrows it.
    info->printer = app->GetPrinter();
    if (info->preview) return true;
    if (info->directPrint) {
        if (!app->GetPrintToName().isEmpty()) info->printer->setPrinterName(app->GetPrintToName());
        return true;
    }
    QPrintDialog dialog(info->printer, GetWidget() != nullptr ? GetWidget()->window() : nullptr);
    dialog.setMinMax(info->minPage, info->maxPage);
    return dialog.exec() == QDialog::Accepted;
}

void CView::PrintPages(QPainter& painter, CPrintInfo& info) {
    OnBeginPrinting(&painter, &info);
    // The painter already stands on a fresh first page, so newPage comes only before later ones:
    // pages 1 to 3 call it twice. maxPage is read on each pass, so OnBeginPrinting or OnPrint may
    // still change it. A range with maxPage below minPage prints no page, yet the begin and end
    // calls still run.
    for (int page = info.minPage; page <= info.maxPage; ++page) {
        if (page > info.minPage) info.printer->newPage();
        info.currentPage = page;
        OnPrint(&painter, &info);
    }
    OnEndPrinting(&painter, &info);
}

bool CView::RunPrintJob(CPrintInfo& info) {
    if (!OnPreparePrinting(&info)) return true;  // cancelled: nothing to report
    QPainter painter;
    // A printer the system does not have is reported as one that would not start, without
    // Qt's own complaint on standard error.
    if (info.printer == nullptr || !CanPrintOn(*info.printer) || !painter.begin(info.printer)) {
        AfxMessageBox(KitText(kFailedToPrintString));
        return false;
    }
    PrintPages(painter, info);
    painter.end();
    return true;
}

bool CView::PrintDirect() {
    CPrintInfo info;
    info.directPrint = true;
    return RunPrintJob(info);
}

void CView::OnFilePrint() {
    CPrintInfo info;
    // One handler serves both print commands; the number of the command being carried out tells
    // whether to skip the dialog. The result is dropped because RunPrintJob has already shown any
    // failure.
    info.directPrint = GetCurrentCommandId() == ID_FILE_PRINT_DIRECT;
    RunPrintJob(info);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.preview = true;
    // Without a frame there is nowhere to show the preview, and one already open is not opened a
    // second time.
    if (frame == nullptr || frame->IsInPrintPreview()) return;
    if (!OnPreparePrinting(&info) || info.printer == nullptr) return;
    frame->OpenPrintPreview(this, info);
}

QWidget* CreateControlWidget(const QString& className, uint32_t style, uint32_t exStyle,
                             QWidget* parent) {
    if (className == QLatin1String(kListViewClassName)) {
        // Only the low 16 bits, which hold the control's own styles, and the border bit are passed
        // on. CListView's WS_CHILD | WS_VISIBLE | WS_BORDER thus arrives as WS_BORDER alone.
        return new ListViewControl(parent, style & (0xFFFF | WS_BORDER), exStyle);
    }
    return nullptr;
}

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
END_MESSAGE_MAP()

CCtrlView::CCtrlView(const char* className, uint32_t defaultStyle)
    : controlClass(QString::fromLatin1(className)), controlDefaultStyle(defaultStyle) {}

// The default OnPrint also draws through here, so a control view that is to print must override
// one of the two.
void CCtrlView::OnDraw(QPainter*) {}

bool CCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
    // The class name is replaced, while the default styles are added to those Create set.
    // CreateWidget later chooses the control by this name.
    cs.className = controlClass;
    cs.style |= controlDefaultStyle;
    return CView::PreCreateWindow(cs);
}

QWidget* CCtrlView::CreateWidget(const CREATESTRUCT& cs, QWidget* parent) {
    return CreateControlWidget(cs.className, cs.style, cs.exStyle, parent);
}

IMPLEMENT_DYNCREATE(CListView, CCtrlView)

BEGIN_MESSAGE_MAP(CListView, CCtrlView)
END_MESSAGE_MAP()

CListView::CListView() : CCtrlView(kListViewClassName, WS_CHILD | WS_VISIBLE | WS_BORDER) {}

ListViewControl& CListView::GetListCtrl() const {
    // The cast is unchecked; it holds because the constructor fixes the class name for which
    // CreateControlWidget makes a ListViewControl.
    return *static_cast<ListViewControl*>(GetWidget());
}

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
END_MESSAGE_MAP()

bool CListCtrl::Create(uint32_t style, QWidget* parent, int id) {
    CREATESTRUCT cs;
    // Unlike CListView, this class has no PreCreateWindow step to fill in the name, and it adds no
    // default styles to the caller's.
    cs.className = QString::fromLatin1(kListViewClassName);
    cs.style = style;
    cs.id = id;
    return CreateEx(parent, cs);
}

QWidget* CListCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent) {
    return CreateControlWidget(cs.className, cs.style, cs.exStyle, parent);
}

ListViewControl& CListCtrl::GetListCtrl() const {
    return *static_cast<ListViewControl*>(GetWidget());
}

}  // namespace vexora::kit::docview
