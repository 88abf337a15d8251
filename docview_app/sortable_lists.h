// The two sortable list classes of VexoraDemo. Vexora is the list view that the program's view
// derives from; Quenta is the list control of the About dialog. Each takes the column click
// that its parent window reflects back to it in its own message map and sorts itself through
// its own SortState, so the two lists never share a sort state or a comparison.
// Covered by tests/docview_app/about_dialog_test.cpp and tests/docview_app/main_window_test.cpp.
#pragma once

#include <cstdint>

#include "kit/docview/view.h"
#include "kit/notification.h"
#include "sorting/sort_state.h"

namespace vexora {

class Vexora : public kit::docview::CListView, public SortState<Vexora> {
    DECLARE_DYNCREATE(Vexora)

  public:
    Vexora() = default;
    ~Vexora() override = default;

  protected:
    // The reflected LVN_COLUMNCLICK: the steps of SortState::OnColumnClick.
    void OnColumnClick(kit::NotifyHeader* header, intptr_t* result);

    DECLARE_MESSAGE_MAP()
};

class Quenta : public kit::docview::CListCtrl, public SortState<Quenta> {
    DECLARE_DYNAMIC(Quenta)

  public:
    Quenta() = default;
    ~Quenta() override = default;

  protected:
    void OnColumnClick(kit::NotifyHeader* header, intptr_t* result);

    DECLARE_MESSAGE_MAP()
};

}  // namespace vexora
