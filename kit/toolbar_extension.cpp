// Naming a toolbar's extension button; see toolbar_extension.h.
#include "kit/toolbar_extension.h"

#include <QToolBar>
#include <QToolButton>

#include "kit/commands.h"
#include "kit/qt_text.h"

namespace vexora::kit {

void NameToolBarExtension(QToolBar* toolbar) {
    if (toolbar == nullptr) return;
    // Qt's name for the button among the toolbar's children.
    auto* extension = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (extension == nullptr) return;
    const QString name = KitText(kToolbarExtensionString);
    extension->setAccessibleName(name);
    extension->setToolTip(name);
}

}  // namespace vexora::kit
