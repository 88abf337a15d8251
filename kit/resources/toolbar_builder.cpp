// Toolbar 128 as a QToolBar; see toolbar_builder.h.
#include "kit/resources/toolbar_builder.h"

#include <QSize>

#include "demo_data/toolbar.h"

namespace vexora::kit {

QToolBar* BuildToolBar(const CommandActions& actions, QWidget* parent) {
    auto* toolbar = new QToolBar(parent);
    toolbar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int32_t entry : ToolbarLayout(actions.Program())) {
        if (entry == kToolbarSeparator) {
            toolbar->addSeparator();
        } else if (QAction* action = actions.Action(entry)) {
            toolbar->addAction(action);
        }
    }
    return toolbar;
}

}  // namespace vexora::kit
