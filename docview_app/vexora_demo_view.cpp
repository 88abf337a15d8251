// CVexoraDemoView: fill on creation, clean-up on destruction, and the print commands.
#include "docview_app/vexora_demo_view.h"

#include <ctime>

#include "demo_data/demo_list.h"
#include "kit/commands.h"

namespace vexora {

namespace docview = kit::docview;
using docview::CView;
using namespace kit;

// Fills the list when its window is created, empties it when the window is destroyed, and sends
// the print commands to CView's handlers. The drawing and page hooks are empty, so the print path
// runs but puts nothing on the page.
IMPLEMENT_DYNCREATE(CVexoraDemoView, Vexora)

BEGIN_MESSAGE_MAP(CVexoraDemoView, Vexora)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

bool CVexoraDemoView::PreCreateWindow(docview::CREATESTRUCT& cs) {
    return Vexora::PreCreateWindow(cs);
}

// Adds no rows here: filling belongs to OnCreate, so a New leaves the rows as they are.
void CVexoraDemoView::OnInitialUpdate() {
    CView::OnInitialUpdate();
}

void CVexoraDemoView::OnDraw(QPainter*) {}

bool CVexoraDemoView::OnPreparePrinting(docview::CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CVexoraDemoView::OnBeginPrinting(QPainter*, docview::CPrintInfo*) {}

void CVexoraDemoView::OnEndPrinting(QPainter*, docview::CPrintInfo*) {}

int CVexoraDemoView::OnCreate(docview::CREATESTRUCT* cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    // The list control can take rows only once the base call above has created the window.
    ListControlDemoTarget<kit::ListViewControl> target(GetListCtrl());
    FillDemoList(target, static_cast<uint32_t>(std::time(nullptr)));
    return 0;
}

void CVexoraDemoView::OnDestroy() {
    // The rows go first, while the list's window still exists; the base handler follows.
    GetListCtrl().DeleteAllItems();
    CView::OnDestroy();
}

}  // namespace vexora
