// Dialogs of the single-window kit. A dialog is described by a template as data (caption, font,
// size and controls in dialog units) and laid out on a QDialog by the shared dialog layout.
// CDialogImpl<T> runs it modally: WM_INITDIALOG when it is about to show, WM_COMMAND when a
// button is pressed (OK and Enter as IDOK, Esc as IDCANCEL), and the close box as WM_CLOSE,
// which unless the map takes it is IDCANCEL too, all through T's message map; EndDialog ends the
// modal run with a result. The dialog's controls are its children. Covered by
// tests/kit/single_window/dialog_test.cpp.
#pragma once

#include <QDialog>
#include <cstdint>

#include "kit/resources/dialog_layout.h"
#include "kit/resources/dialog_template.h"

namespace vexora::kit::single_window {

class CDialogImplBase : public QDialog {
  public:
    // Runs the dialog modally over `parent`; returns the EndDialog result, -1 when there is no
    // template to lay out.
    intptr_t DoModal(QWidget* parent = nullptr, intptr_t initParam = 0);
    bool EndDialog(int result);
    // Centres the dialog over `over`, or over the screen without one.
    bool CenterWindow(QWidget* over = nullptr);
    // The control numbered `id`, or nullptr (also before the dialog is laid out).
    QWidget* GetDlgItem(int id) const;
    // The pixels of one dialog unit across (x / 4) and down (y / 8), once laid out.
    kit::DialogBaseUnits GetBaseUnits() const { return layout.baseUnits; }

    intptr_t SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    virtual bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                      intptr_t& result, uint32_t mapId) = 0;

  protected:
    explicit CDialogImplBase(const DialogTemplate* dialogTemplate);

    void accept() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool Build();

    const DialogTemplate* dialogTemplate;
    kit::DialogLayout layout;
    bool built = false;
};

// T names its template with `static const DialogTemplate& GetTemplate()`.
template <class T>
class CDialogImpl : public CDialogImplBase {
  public:
    CDialogImpl() : CDialogImplBase(&T::GetTemplate()) {}
};

}  // namespace vexora::kit::single_window
