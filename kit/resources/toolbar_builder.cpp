// Toolbar 128 as a QToolBar; see toolbar_builder.h.
#include "kit/resources/toolbar_builder.h"

#include <QSize>

#include "kit/toolbar_extension.h"

namespace vexora::kit {

// Looks up the layout under the registry's own resource id and fills a QToolBar with the
// registry's shared actions, so a change to an action shows on its button. An entry for which the
// registry returns no action gets no button.
QToolBar* BuildToolBar(const CommandActions& actions, QWidget* parent) {
    const ToolbarResource* resource = actions.Module().FindToolbar(actions.ResourceId());
    if (resource == nullptr) return nullptr;
    auto* toolbar = new QToolBar(parent);
    NameToolBarExtension(toolbar);
    toolbar->setIconSize(QSize(resource->imageWidth, resource->imageHeight));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int32_t entry : resource->buttons) {
        if (entry == kToolbarSeparator) {
            toolbar->addSeparator();
        } else if (QAction* action = actions.Action(entry)) {
            toolbar->addAction(action);
        }
    }
    return toolbar;
}

}  // namespace vexora::kit
