// CAboutDialog: binding and filling the About box's list.
#include "docview_app/about_dialog.h"

#include <ctime>

#include "demo_data/demo_list.h"
#include "demo_data/program.h"

namespace vexora {

using kit::docview::CDialog;

CAboutDialog::CAboutDialog() : CDialog(kAboutDialogId) {}

void CAboutDialog::DoDataExchange(kit::docview::CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    kit::docview::DDX_Control(dx, kAboutListControlId, list);
}

bool CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (list.GetWidget() != nullptr) {
        ListControlDemoTarget<kit::ListViewControl> target(list.GetListCtrl());
        FillDemoList(target, static_cast<uint32_t>(std::time(nullptr)));
    }
    return true;  // the focus goes to the first tab stop, the OK button
}

}  // namespace vexora
