// Vexora and Quenta: run-time class records and their one message-map row each.
#include "docview_app/sortable_lists.h"

#include "kit/list_view_defs.h"

namespace vexora {

using kit::docview::CListCtrl;
using kit::docview::CListView;

// Ties each list class to its run-time class record and carries a reflected column click through
// the class's own map and handler into its SortState base.
IMPLEMENT_DYNCREATE(Vexora, CListView)

BEGIN_MESSAGE_MAP(Vexora, CListView)
ON_NOTIFY_REFLECT(kit::LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

void Vexora::OnColumnClick(kit::NotifyHeader* header, intptr_t* result) {
    // LVN_COLUMNCLICK comes with a list-view record that begins with the notify header, which is
    // what makes this cast valid; route no other notification here.
    SortState<Vexora>::OnColumnClick(reinterpret_cast<const kit::NmListView*>(header), result);
}

IMPLEMENT_DYNAMIC(Quenta, CListCtrl)

BEGIN_MESSAGE_MAP(Quenta, CListCtrl)
ON_NOTIFY_REFLECT(kit::LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

void Quenta::OnColumnClick(kit::NotifyHeader* header, intptr_t* result) {
    SortState<Quenta>::OnColumnClick(reinterpret_cast<const kit::NmListView*>(header), result);
}

}  // namespace vexora
