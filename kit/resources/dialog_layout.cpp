// Dialog templates laid out on a QDialog; see dialog_layout.h.
#include "kit/resources/dialog_layout.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "kit/font_units.h"
#include "kit/qt_text.h"
#include "kit/resources/artwork_pixmaps.h"

namespace vexora::kit {
namespace {

// value * base / divisor, rounded to the nearest pixel.
int ScaleUnits(int32_t value, int32_t base, int32_t divisor) {
    // Integer arithmetic that rounds halves away from zero: 7 units at base 6 and divisor 4 are
    // 10.5 pixels, computed as (84 + 4) / 8 = 11, and -7 units give -11. Working in 64 bits keeps
    // the product from overflowing before the division.
    const int64_t scaled = static_cast<int64_t>(value) * base * 2;
    const int64_t rounded =
        scaled >= 0 ? (scaled + divisor) / (2 * divisor) : -((-scaled + divisor) / (2 * divisor));
    return static_cast<int>(rounded);
}

// A dialog's push button. It carries a focus frame inside its edge while it has the focus, as the
// platform's buttons do: Qt's styles draw the default button and the focused one alike, so that
// an OK button would look the same with the focus and without it.
class DialogPushButton final : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // The base class paints the whole button first, so the focus frame lands on top of it.
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus()) return;
        QStyleOptionButton button;
        initStyleOption(&button);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Some styles draw the frame only after keyboard navigation; setting both states asks for
        // it after a mouse click too.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
        focus.backgroundColor = palette().color(QPalette::Button);
        QStylePainter painter(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
};

QWidget* MakeButton(const DialogControl& control, QDialog* dialog) {
    // The kind is a number, not a set of flags: BS_GROUPBOX (7) contains the bit of
    // BS_DEFPUSHBUTTON (1), so the masked value must be compared whole. Any kind but a group box
    // becomes a push button.
    const uint32_t kind = control.style & BS_TYPEMASK;
    if (kind == BS_GROUPBOX) {
        auto* box = new QGroupBox(ToQString(control.text), dialog);
        return box;
    }
    auto* button = new DialogPushButton(ToQString(control.text), dialog);
    button->setAutoDefault(true);
    if (kind == BS_DEFPUSHBUTTON) button->setDefault(true);
    // Only buttons made here are connected; a widget from the caller's factory has to end the
    // dialog itself.
    if (control.id == IDOK)
        QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    if (control.id == IDCANCEL) {
        QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    }
    return button;
}

QWidget* MakeStatic(const ResourceModule& module, const DialogControl& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    const uint32_t kind = control.style & SS_TYPEMASK;
    if (kind == SS_ICON) {
        // An icon static shows the icon's largest image at its own size.
        const QIcon icon = ResourceIcon(module, control.iconId);
        // A default QSize is -1 wide, so the first available size always replaces it. With widths
        // 16 and 32 the result is 32. A null icon leaves the label empty but still in place.
        QSize size;
        for (const QSize& available : icon.availableSizes()) {
            if (available.width() > size.width()) size = available;
        }
        if (!icon.isNull()) label->setPixmap(icon.pixmap(size));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(control.text));
    label->setWordWrap(true);
    Qt::Alignment across = Qt::AlignLeft;
    if (kind == SS_CENTER) across = Qt::AlignHCenter;
    if (kind == SS_RIGHT) across = Qt::AlignRight;
    label->setAlignment(across | Qt::AlignTop);
    return label;
}

// A control of a class the kit does not know: an empty frame holding its place.
QWidget* MakePlaceholder(const DialogControl& control, QWidget* parent) {
    auto* frame = new QFrame(parent);
    if (control.style & WS_BORDER) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    return frame;
}

// Changes only whether Tab reaches the widget. One that already takes Tab keeps its own policy,
// and one that loses Tab keeps its other ways of getting the focus, such as a click.
void ApplyFocusStyle(QWidget* widget, uint32_t style) {
    const Qt::FocusPolicy policy = widget->focusPolicy();
    if (style & WS_TABSTOP) {
        if (!(policy & Qt::TabFocus)) widget->setFocusPolicy(Qt::StrongFocus);
    } else if (policy & Qt::TabFocus) {
        widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
    }
}

}  // namespace

QFont DialogFont(std::string_view name, int32_t pointSize) {
    QFont font(ToQString(name), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    return {AverageLetterWidth(font), QFontMetrics(font).height()};
}

QRect DialogRectToPixels(const DialogRect& rect, DialogBaseUnits units) {
    // With a base of 6, a control at x 3 and width 3 runs from 5 (4.5 rounded) to 9, so it is 4
    // pixels wide. Converting the width alone would give 5 and overlap a neighbour starting at
    // unit 6, pixel 9.
    const int left = ScaleUnits(rect.x, units.x, 4);
    const int top = ScaleUnits(rect.y, units.y, 8);
    const int right = ScaleUnits(rect.x + rect.width, units.x, 4);
    const int bottom = ScaleUnits(rect.y + rect.height, units.y, 8);
    return QRect(left, top, right - left, bottom - top);
}

QWidget* DialogLayout::Control(int32_t id) const {
    auto found = byControl.find(id);
    return found == byControl.end() ? nullptr : found->second;
}

DialogLayout LayOutDialog(const ResourceModule& module, const DialogTemplate& dialogTemplate,
                          QDialog* dialog, const ControlFactory& factory) {
    DialogLayout layout;
    const QFont font = DialogFont(dialogTemplate.fontName, dialogTemplate.fontPointSize);
    // Child widgets inherit this font, so their text matches the units their rectangles are
    // measured in.
    dialog->setFont(font);
    layout.baseUnits = BaseUnitsOf(font);

    dialog->setWindowTitle(ToQString(dialogTemplate.caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is two bits, one of them WS_BORDER, so a plain nonzero test would give a merely
    // bordered dialog a title.
    if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (dialogTemplate.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    // Changing window flags hides a visible widget, so the dialog should be shown after it is laid
    // out.
    dialog->setWindowFlags(flags);
    const QRect client =
        DialogRectToPixels({0, 0, dialogTemplate.width, dialogTemplate.height}, layout.baseUnits);
    dialog->setFixedSize(client.size());

    std::vector<QWidget*> groupBoxes;
    for (const DialogControl& control : dialogTemplate.controls) {
        // The factory is tested first because calling an empty std::function throws.
        QWidget* widget = factory ? factory(control, dialog) : nullptr;
        if (widget == nullptr) {
            if (control.className == kButtonClass) {
                widget = MakeButton(control, dialog);
                if ((control.style & BS_TYPEMASK) == BS_GROUPBOX) groupBoxes.push_back(widget);
                if ((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    layout.defaultButton = widget;
                }
            } else if (control.className == kStaticClass) {
                widget = MakeStatic(module, control, dialog);
            } else {
                widget = MakePlaceholder(control, dialog);
            }
        }
        // Geometry is relative to the parent and tab order needs both widgets in one window, so a
        // factory widget with another parent is moved to the dialog first.
        if (widget->parentWidget() != dialog) widget->setParent(dialog);
        QRect geometry = DialogRectToPixels(control.rect, layout.baseUnits);
        // A right-to-left dialog is the template's mirror image, as its controls are.
        if (dialog->layoutDirection() == Qt::RightToLeft) {
            // In a client area 300 wide, a control at 10 with width 50 moves to 240, leaving the
            // same 10 pixels at the right edge.
            geometry.moveLeft(client.width() - geometry.left() - geometry.width());
        }
        widget->setGeometry(geometry);
        ApplyFocusStyle(widget, control.style);
        if (control.style & WS_DISABLED) widget->setEnabled(false);
        // An explicit hide persists when the dialog is shown; the other controls appear along with
        // it.
        if (!(control.style & WS_VISIBLE)) widget->hide();
        if (!layout.widgets.empty()) QWidget::setTabOrder(layout.widgets.back(), widget);
        layout.widgets.push_back(widget);
        // When a number repeats, emplace keeps the first control; later ones are found only in the
        // widgets list.
        if (control.id != IDC_STATIC) layout.byControl.emplace(control.id, widget);
    }
    // A group box only frames the controls around it, so it stays beneath them.
    for (QWidget* box : groupBoxes) box->lower();
    // The layout holds plain pointers to widgets the dialog owns, so they are valid only while
    // those widgets exist.
    return layout;
}

}  // namespace vexora::kit
