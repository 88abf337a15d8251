// CVexoraDemoView: the program's only view, the sortable list. It fills itself with the
// demonstration table when its window is made and deletes every row when the window goes; New
// keeps its rows, their order and its sort state. It draws nothing, so printed pages and the
// print preview are blank.
#pragma once

#include "docview_app/sortable_lists.h"

namespace vexora {

class CVexoraDemoView : public Vexora {
    DECLARE_DYNCREATE(CVexoraDemoView)

  public:
    bool PreCreateWindow(kit::docview::CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(QPainter* painter) override;

  protected:
    bool OnPreparePrinting(kit::docview::CPrintInfo* info) override;
    void OnBeginPrinting(QPainter* painter, kit::docview::CPrintInfo* info) override;
    void OnEndPrinting(QPainter* painter, kit::docview::CPrintInfo* info) override;

    int OnCreate(kit::docview::CREATESTRUCT* cs);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

}  // namespace vexora
