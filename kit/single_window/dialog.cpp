// Laying out and running template dialogs; see dialog.h.
#include "kit/single_window/dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "demo_data/program.h"
#include "kit/resources/artwork_pixmaps.h"
#include "kit/single_window/window_messages.h"

namespace vexora::kit::single_window {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average over the 52 letters, rounded to the nearest pixel.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    return {x * units.x / 4, y * units.y / 8, cx * units.x / 4, cy * units.y / 8};
}

CDialogImplBase::CDialogImplBase(const DialogTemplate* dialogTemplate)
    : dialogTemplate(dialogTemplate) {}

bool CDialogImplBase::Build() {
    if (built) return true;
    if (dialogTemplate == nullptr) return false;
    built = true;
    QFont font(FromUtf8(dialogTemplate->fontName), dialogTemplate->pointSize);
    setFont(font);
    const DialogBaseUnits units = BaseUnitsOf(font);
    setWindowTitle(FromUtf8(dialogTemplate->caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const QRect size = DialogUnitsToPixels(units, 0, 0, dialogTemplate->cx, dialogTemplate->cy);
    setFixedSize(size.width(), size.height());

    QWidget* previous = nullptr;
    for (const DialogControl& control : dialogTemplate->controls) {
        QWidget* widget = nullptr;
        const QString text = FromUtf8(control.text);
        switch (control.kind) {
            case DialogControl::Kind::PushButton:
            case DialogControl::Kind::DefPushButton: {
                auto* button = new QPushButton(text, this);
                button->setDefault(control.kind == DialogControl::Kind::DefPushButton);
                const int id = control.id;
                connect(button, &QPushButton::clicked, this,
                        [this, id] { SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
                widget = button;
                break;
            }
            case DialogControl::Kind::TextLeft:
            case DialogControl::Kind::TextCenter: {
                auto* label = new QLabel(text, this);
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignTop | (control.kind == DialogControl::Kind::TextCenter
                                                        ? Qt::AlignHCenter
                                                        : Qt::AlignLeft));
                widget = label;
                break;
            }
            case DialogControl::Kind::Icon: {
                auto* label = new QLabel(this);
                label->setPixmap(kit::ResourceIcon(kMainResourceId).pixmap(32, 32));
                widget = label;
                break;
            }
            case DialogControl::Kind::GroupBox: {
                auto* box = new QGroupBox(text, this);
                widget = box;
                break;
            }
        }
        widget->setGeometry(
            DialogUnitsToPixels(units, control.x, control.y, control.cx, control.cy));
        widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        if (control.tabStop) {
            if (previous != nullptr) setTabOrder(previous, widget);
            previous = widget;
        }
        if (control.kind == DialogControl::Kind::GroupBox) widget->lower();
        if (control.id >= 0) items[control.id] = widget;
    }
    return true;
}

intptr_t CDialogImplBase::DoModal(QWidget* parent, intptr_t initParam) {
    if (!Build()) return -1;
    const Qt::WindowFlags flags = windowFlags();
    setParent(parent, flags);
    setModal(true);
    SendMessage(WM_INITDIALOG, 0, initParam);
    return exec();
}

bool CDialogImplBase::EndDialog(int result) {
    done(result);
    return true;
}

bool CDialogImplBase::CenterWindow(QWidget* over) {
    QRect area;
    if (over != nullptr) {
        area = over->window()->geometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return false;
    }
    // Client areas centre on each other: the frames' sizes are known only once shown.
    QRect client = geometry();
    client.moveCenter(area.center());
    setGeometry(client);
    return true;
}

QWidget* CDialogImplBase::GetDlgItem(int id) const {
    auto it = items.find(id);
    return it != items.end() ? it->second : nullptr;
}

intptr_t CDialogImplBase::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    intptr_t result = 0;
    if (ProcessWindowMessage(message, wParam, lParam, result, 0)) return result;
    // What the system's dialog handling does with what the map left: closing is Cancel.
    if (message == WM_CLOSE) return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return 0;
}

void CDialogImplBase::reject() {
    // Esc: the Cancel command, which the dialog's map answers.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
}

void CDialogImplBase::closeEvent(QCloseEvent* event) {
    event->ignore();
    SendMessage(WM_CLOSE);
}

}  // namespace vexora::kit::single_window
