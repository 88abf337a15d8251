// CAboutDialog: the program's About box from template 100, with a second sortable list. Every
// opening is a new dialog object with a new Quenta list, filled afresh and starting from the
// initial sort state; a header click sorts that list only.
#pragma once

#include "docview_app/sortable_lists.h"
#include "kit/docview/dialog.h"

namespace vexora {

class CAboutDialog : public kit::docview::CDialog {
  public:
    CAboutDialog();

    // The dialog's list, bound to control 1000 while the dialog runs.
    Quenta& GetList() { return list; }

  protected:
    void DoDataExchange(kit::docview::CDataExchange* dx) override;
    bool OnInitDialog() override;

  private:
    Quenta list;
};

}  // namespace vexora
