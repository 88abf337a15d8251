// Lays a dialog template out on a QDialog: picks the template's font, converts dialog units to
// pixels with that font's metrics, and creates one widget per control in template order. Covered
// by tests/kit/resources/dialog_layout_test.cpp.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "kit/resources/dialog_template.h"
#include "kit/resources/resource_module.h"

namespace vexora::kit {

// The font the kit uses for a template's font name and size. A family this window system lacks
// ("MS Sans Serif" on Linux) falls back to its ordinary sans-serif face at the same size.
QFont DialogFont(std::string_view name, int32_t pointSize);

// A font's dialog base units in pixels: one dialog unit across is x / 4 pixels, one down y / 8.
struct DialogBaseUnits {
    int32_t x = 0;  // average width of the letters A to Z and a to z
    int32_t y = 0;  // character height
};
DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units as pixels. The edges are converted, not the sizes, so controls that
// touch in dialog units touch on the screen.
QRect DialogRectToPixels(const DialogRect& rect, DialogBaseUnits units);

// Makes the widget for a control, child of `parent`, or returns nullptr to let the kit make its
// own: push button or group box for "Button", label for "Static", an empty frame otherwise.
using ControlFactory = std::function<QWidget*(const DialogControl& control, QWidget* parent)>;

// The widgets of a laid-out dialog.
struct DialogLayout {
    DialogBaseUnits baseUnits;
    std::vector<QWidget*> widgets;          // one per control, in template order
    std::map<int32_t, QWidget*> byControl;  // controls that have a number
    QWidget* defaultButton = nullptr;       // the BS_DEFPUSHBUTTON, if any

    // The widget of control `id`, or nullptr.
    QWidget* Control(int32_t id) const;
};

// Gives `dialog` the template's caption, font and fixed client size, and creates its controls:
// geometry from the template (mirrored when the dialog lays out right to left), tab order in
// template order, WS_TABSTOP deciding whether Tab
// reaches a control, WS_VISIBLE and WS_DISABLED honoured. The default push button becomes the
// dialog's default; buttons numbered IDOK and IDCANCEL accept and reject the dialog. The dialog
// owns every widget. Icon statics show their icons from `module`.
DialogLayout LayOutDialog(const ResourceModule& module, const DialogTemplate& dialogTemplate,
                          QDialog* dialog, const ControlFactory& factory = {});

}  // namespace vexora::kit
