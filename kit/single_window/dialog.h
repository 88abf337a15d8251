// Dialogs of the single-window kit. A dialog is described by a template as data (caption, font,
// size and controls in dialog units) and laid out on a QDialog, with dialog units converted by
// the font's average character width and height. CDialogImpl<T> runs it modally: WM_INITDIALOG
// when it is about to show, WM_COMMAND when a button is pressed, and Esc or the close box as
// WM_COMMAND IDCANCEL, all through T's message map; EndDialog ends the modal run with a result.
// The dialog's controls are its children. Covered by tests/kit/single_window/dialog_test.cpp.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>

namespace vexora::kit::single_window {

// One control of a dialog template; positions and sizes are dialog units.
struct DialogControl {
    enum class Kind {
        PushButton,
        DefPushButton,  // the button Enter presses
        TextLeft,
        TextCenter,
        Icon,  // shows the program icon
        GroupBox,
    };
    Kind kind;
    int id;  // -1 for a control nobody addresses
    std::string_view text;
    int x;
    int y;
    int cx;
    int cy;
    bool tabStop;
};

struct DialogTemplate {
    int32_t id;
    std::string_view caption;
    std::string_view fontName;
    int pointSize;
    int cx;
    int cy;
    std::span<const DialogControl> controls;  // in creation and tab order
};

// Pixels per dialog unit of `font`: horizontal units are a quarter of the average character
// width, vertical ones an eighth of the character height.
struct DialogBaseUnits {
    int x;
    int y;
};
DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);

class CDialogImplBase : public QDialog {
  public:
    // Runs the dialog modally over `parent`; returns the EndDialog result, -1 when the
    // template could not be laid out.
    intptr_t DoModal(QWidget* parent = nullptr, intptr_t initParam = 0);
    bool EndDialog(int result);
    // Centres the dialog over `over`, or over the screen without one.
    bool CenterWindow(QWidget* over = nullptr);
    QWidget* GetDlgItem(int id) const;

    intptr_t SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    virtual bool ProcessWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                      intptr_t& result, uint32_t mapId) = 0;

  protected:
    explicit CDialogImplBase(const DialogTemplate* dialogTemplate);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool Build();

    const DialogTemplate* dialogTemplate;
    std::map<int, QWidget*> items;
    bool built = false;
};

// T names its template with `static const DialogTemplate& GetTemplate()`.
template <class T>
class CDialogImpl : public CDialogImplBase {
  public:
    CDialogImpl() : CDialogImplBase(&T::GetTemplate()) {}
};

}  // namespace vexora::kit::single_window
