// The print preview mode of a frame; see print_preview.h.
#include "kit/docview/print_preview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/commands.h"
#include "kit/docview/frame_wnd.h"
#include "kit/docview/win_app.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {
namespace {

// Zoom steps past whole pages: each doubles the pages' size.
constexpr int kMaxZoomLevel = 2;

}  // namespace

// The view is kept as a bare pointer, while the print info is copied, so the page numbers and
// printer that change during painting never reach the caller's CPrintInfo. The bar comes first
// because UpdateButtons uses its buttons without a null check.
CPreviewView::CPreviewView(CView* printView, const CPrintInfo& printInfo, QWidget* parent)
    : QWidget(parent), view(printView), info(printInfo) {
    setObjectName(QStringLiteral("printPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("printPreviewBar"));
    barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(bar);
    AddButton(ID_PREVIEW_PRINT, kPreviewPrintString);
    AddButton(ID_PREVIEW_NEXT, kPreviewNextString);
    AddButton(ID_PREVIEW_PREV, kPreviewPrevString);
    AddButton(ID_PREVIEW_NUMPAGE, kPreviewTwoPageString);
    AddButton(ID_PREVIEW_ZOOMIN, kPreviewZoomInString);
    AddButton(ID_PREVIEW_ZOOMOUT, kPreviewZoomOutString);
    AddButton(ID_PREVIEW_CLOSE, kPreviewCloseString);
    barLayout->addStretch(1);

    pages = new QPrintPreviewWidget(info.printer, this);
    layout->addWidget(pages, 1);
    connect(pages, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { PaintPages(printer); });
    // The page count is known only once the widget has generated the pages, and its current page
    // can change without a bar command, so the buttons also follow the widget's own signal.
    connect(pages, &QPrintPreviewWidget::previewChanged, this, [this] { UpdateButtons(); });
    ApplyZoom();
    UpdateButtons();
}

void CPreviewView::keyPressEvent(QKeyEvent* event) {
    // Esc ends the preview, wherever in it the focus is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnCommand(ID_PREVIEW_CLOSE);
        // The preview may already be destroyed here, so no member or base-class call may follow.
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPreviewView::AddButton(int command, int32_t textString) {
    auto* button = new QPushButton(KitText(textString), bar);
    button->setObjectName(QString::fromLatin1(CommandName(command).data()));
    // Buttons are reached with Tab, but a mouse click does not move the focus to them.
    button->setFocusPolicy(Qt::TabFocus);
    // Close's prompt is a string of the program's; the other buttons have the strings of their
    // numbers, when the program gives any.
    const int32_t promptString = command == ID_PREVIEW_CLOSE ? kPreviewClosePromptString : command;
    const CommandText parts =
        SplitCommandString(LoadStringResource(AfxGetResourceHandle(), promptString));
    button->setStatusTip(ToQString(parts.statusPrompt));
    if (!parts.toolTip.empty()) button->setToolTip(ToQString(parts.toolTip));
    connect(button, &QPushButton::clicked, this, [this, command] { OnCommand(command); });
    barLayout->addWidget(button);
    // The bar owns the button as its Qt parent; the map only borrows the pointer for lookup by
    // command number.
    buttons[command] = button;
}

QPushButton* CPreviewView::Button(int command) const {
    const auto found = buttons.find(command);
    return found != buttons.end() ? found->second : nullptr;
}

// Runs the view's whole print sequence, from OnBeginPrinting to OnEndPrinting, each time the
// widget asks for its pages. The widget's printer goes into the info because PrintPages calls
// newPage on it, and that must be the device the painter draws on.
void CPreviewView::PaintPages(QPrinter* printer) {
    QPainter painter(printer);
    info.printer = printer;
    view->PrintPages(painter, info);
}

void CPreviewView::ApplyZoom() {
    // Each zoom is worked out afresh from the fitted size, so steps do not compound. With a fitted
    // factor of 0.5, level 1 gives 0.5 * 2 = 1.0 and level 2 gives 0.5 * 4 = 2.0.
    pages->setZoomMode(QPrintPreviewWidget::FitInView);
    if (zoomLevel > 0) pages->setZoomFactor(pages->zoomFactor() * (1 << zoomLevel));
}

void CPreviewView::UpdateButtons() {
    const int count = pages->pageCount();
    const int current = pages->currentPage();
    const int step = twoPages ? 2 : 1;
    // Next needs a full step of pages ahead: on page 3 of 3 with single pages, 3 + 1 <= 3 fails
    // and the button is off. A count of 0, before any page exists, also turns it off.
    Button(ID_PREVIEW_NEXT)->setEnabled(current + step <= count);
    Button(ID_PREVIEW_PREV)->setEnabled(current > 1);
    Button(ID_PREVIEW_NUMPAGE)->setEnabled(count > 1);
    // The caption names the mode that a click switches to, not the one now shown.
    Button(ID_PREVIEW_NUMPAGE)
        ->setText(KitText(twoPages ? kPreviewOnePageString : kPreviewTwoPageString));
    Button(ID_PREVIEW_ZOOMIN)->setEnabled(zoomLevel < kMaxZoomLevel);
    Button(ID_PREVIEW_ZOOMOUT)->setEnabled(zoomLevel > 0);
}

void CPreviewView::OnCommand(int command) {
    // Read into a local first, because Print still needs the frame after the preview, and with it
    // the view member, is gone.
    CFrameWnd* frame = view->GetParentFrame();
    switch (command) {
        case ID_PREVIEW_CLOSE:
            // Ends the preview, which destroys this window: nothing of it is touched afterwards.
            if (frame != nullptr) frame->ClosePrintPreview();
            return;
        case ID_PREVIEW_PRINT:
            if (frame == nullptr) return;
            // The preview's info is not reused: the command sent through the frame starts an
            // ordinary print job.
            frame->ClosePrintPreview();
            frame->SendCommand(ID_FILE_PRINT);
            return;
        case ID_PREVIEW_NEXT:
            pages->setCurrentPage(pages->currentPage() + (twoPages ? 2 : 1));
            break;
        case ID_PREVIEW_PREV:
            // Going back two pages from page 2 would give 0, which is raised to 1.
            pages->setCurrentPage(std::max(1, pages->currentPage() - (twoPages ? 2 : 1)));
            break;
        case ID_PREVIEW_NUMPAGE:
            twoPages = !twoPages;
            pages->setViewMode(twoPages ? QPrintPreviewWidget::FacingPagesView
                                        : QPrintPreviewWidget::SinglePageView);
            // Two pages side by side fit at another scale than one, so the current zoom level is
            // applied again on the new fit.
            ApplyZoom();
            break;
        case ID_PREVIEW_ZOOMIN:
            // The limit is checked here as well as on the button, since OnCommand is public and
            // can be called without it.
            if (zoomLevel < kMaxZoomLevel) ++zoomLevel;
            ApplyZoom();
            break;
        case ID_PREVIEW_ZOOMOUT:
            if (zoomLevel > 0) --zoomLevel;
            ApplyZoom();
            break;
        default:
            return;
    }
    UpdateButtons();
}

}  // namespace vexora::kit::docview
