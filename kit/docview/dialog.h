// CDialog: a modal dialog laid out from a dialog template of the resources. Its controls can be
// bound to window objects of the dialog class by data exchange (DDX_Control), after which their
// reflected notifications reach those objects' message maps. OK, Enter, Esc and the close box
// end it through OnOK and OnCancel. Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QDialog>
#include <QPointer>
#include <map>

#include "kit/docview/wnd.h"

namespace vexora::kit::docview {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class CDialog;

// One run of a dialog's data exchange: to the controls when the dialog opens, back from them
// when it closes with OK.
class CDataExchange {
  public:
    CDataExchange(CDialog* dialog, bool saving) : dlgWnd(dialog), saveAndValidate(saving) {}

    CDialog* const dlgWnd;
    const bool saveAndValidate;
};

// Binds control `id` of the dialog to `control`, once: from then on the object speaks for the
// control. A control the dialog lacks leaves the object without a window.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

  public:
    // The dialog of template `templateId`; `parent` null lets the dialog run over the
    // application's main window.
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Makes the dialog, runs it modally and returns IDOK, IDCANCEL or the value given to
    // EndDialog; -1 when it could not be made.
    virtual intptr_t DoModal();
    void EndDialog(int result);
    // The widget of control `id` while the dialog exists, or null.
    QWidget* GetDlgItem(int id) const;
    QDialog* GetDialogWidget() const;

    // A notification of one of the dialog's controls: reflected back to it.
    bool OnNotify(NotifyHeader& header, intptr_t& result) override;

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

  protected:
    virtual void DoDataExchange(CDataExchange* dx);
    bool UpdateData(bool saveAndValidate = true);

    DECLARE_MESSAGE_MAP()

  private:
    int templateId;
    CWnd* parentWnd;
    std::map<int, QWidget*> items;
};

}  // namespace vexora::kit::docview
