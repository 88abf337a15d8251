// CPreviewView: a frame's print preview mode. While it lasts, the preview takes the place of the
// frame's view, with the preview bar above the pages (Print, Next Page, Prev Page, Two Page,
// Zoom In, Zoom Out, Close) and the frame's toolbars out of sight; Close, Esc or Print end it and
// give the view and the bars their places back. The pages are the view's printed pages,
// drawn through its printing operations. The frame owns the preview window.
// Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QWidget>
#include <map>

#include "kit/docview/view.h"

class QHBoxLayout;
class QPrintPreviewWidget;
class QPushButton;

namespace vexora::kit::docview {

class CPreviewView final : public QWidget {
  public:
    // `info` must have its printer; `view` must outlive the preview.
    CPreviewView(CView* view, const CPrintInfo& info, QWidget* parent);

    // The bar's button of preview command `command` (ID_PREVIEW_...), or null.
    QPushButton* Button(int command) const;
    QPrintPreviewWidget* Pages() const { return pages; }
    int ZoomLevel() const { return zoomLevel; }
    // Carries out preview command `command` as its button does.
    void OnCommand(int command);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AddButton(int command, int32_t textString);
    void PaintPages(QPrinter* printer);
    void ApplyZoom();
    void UpdateButtons();

    CView* view;
    CPrintInfo info;
    QWidget* bar;
    QHBoxLayout* barLayout;
    QPrintPreviewWidget* pages;
    std::map<int, QPushButton*> buttons;
    int zoomLevel = 0;  // 0 shows whole pages; each step in doubles the size
    bool twoPages = false;
};

}  // namespace vexora::kit::docview
