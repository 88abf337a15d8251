// CDialog: modal dialogs from the resources' templates, with data exchange and reflection.
#include "kit/docview/dialog.h"

#include "kit/docview/frame_wnd.h"
#include "kit/docview/view.h"
#include "kit/docview/win_app.h"
#include "kit/qt_text.h"
#include "kit/resources/dialog_layout.h"
#include "kit/window_size.h"

namespace vexora::kit::docview {
namespace {

// The dialog's window: OK, Enter, Esc and the close box go to the dialog object's handlers,
// and its controls' notifications to the dialog object.
class DialogWidget final : public QDialog, public NotificationHandler {
  public:
    DialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), dialog(owner) {}

    void accept() override { dialog->OnOK(); }
    void reject() override { dialog->OnCancel(); }
    bool OnNotify(NotifyHeader& header, intptr_t& result) override {
        return dialog->OnNotify(header, result);
    }

  private:
    CDialog* dialog;
};

const DialogTemplate* FindTemplate(int templateId) {
    return AfxGetResourceHandle().FindDialog(templateId);
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.GetWidget() != nullptr) return;
    control.SubclassWidget(dx->dlgWnd->GetDlgItem(id));
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

CDialog::CDialog(int id, CWnd* parent) : templateId(id), parentWnd(parent) {}

CDialog::~CDialog() = default;

QDialog* CDialog::GetDialogWidget() const {
    return qobject_cast<QDialog*>(GetWidget());
}

QWidget* CDialog::GetDlgItem(int id) const {
    const auto found = items.find(id);
    return found != items.end() ? found->second : nullptr;
}

intptr_t CDialog::DoModal() {
    const DialogTemplate* dialogTemplate = FindTemplate(templateId);
    if (dialogTemplate == nullptr || GetWidget() != nullptr) return -1;
    QWidget* owner = parentWnd != nullptr ? parentWnd->GetWidget() : nullptr;
    if (owner == nullptr && AfxGetApp() != nullptr && AfxGetApp()->GetMainWnd() != nullptr) {
        owner = AfxGetApp()->GetMainWnd()->GetWidget();
    }
    auto* window = new DialogWidget(this, owner);
    window->setObjectName(QStringLiteral("dialog%1").arg(templateId));
    const DialogLayout layout =
        LayOutDialog(AfxGetResourceHandle(), *dialogTemplate, window,
                     [](const DialogControl& control, QWidget* parent) -> QWidget* {
                         QWidget* made = CreateControlWidget(ToQString(control.className),
                                                             control.style, 0, parent);
                         // The template's text of a list is its window text, which names it.
                         if (auto* list = qobject_cast<ListViewControl*>(made)) {
                             list->SetWindowText(ToQString(control.text));
                         }
                         return made;
                     });
    for (const auto& [id, item] : layout.byControl) {
        items[id] = item;
        if (auto* list = qobject_cast<ListViewControl*>(item)) list->SetDlgCtrlID(id);
    }
    AttachOwned(window);
    if (OnInitDialog()) {
        // The keyboard focus starts on the first control that Tab reaches.
        for (QWidget* control : layout.widgets) {
            if ((control->focusPolicy() & Qt::TabFocus) != 0 && control->isEnabled()) {
                control->setFocus();
                break;
            }
        }
    }
    // Centred over the owner as the single-window dialogs are: QDialog's own placement guesses
    // the new window's frame and lands off the centre under a window manager.
    CentreWindow(window, owner);
    const int result = window->exec();
    DestroyWindow();
    items.clear();
    return result;
}

void CDialog::EndDialog(int result) {
    if (QDialog* window = GetDialogWidget()) window->done(result);
}

bool CDialog::OnNotify(NotifyHeader& header, intptr_t& result) {
    if (ReflectNotification(header, result)) return true;
    return CWnd::OnNotify(header, result);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return true;
}

}  // namespace vexora::kit::docview
