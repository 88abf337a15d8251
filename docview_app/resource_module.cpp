// VexoraDemo's resource module; see resource_module.h.
#include "docview_app/resource_module.h"

#include "demo_data/accelerators.h"
#include "demo_data/artwork.h"
#include "demo_data/dialog_templates.h"
#include "demo_data/menu.h"
#include "demo_data/program.h"
#include "demo_data/string_table.h"
#include "demo_data/toolbar.h"
#include "demo_data/version_info.h"

namespace vexora {
namespace {

constexpr DemoProgram kProgram = DemoProgram::DocView;

struct Resources {
    kit::MenuResource menus[1] = {{kMainResourceId, MainMenu(kProgram)}};
    kit::AcceleratorResource accelerators[1] = {{kMainResourceId, Accelerators()}};
    kit::ToolbarResource toolbars[1] = {{kMainResourceId, kToolbarResourceVersion,
                                         kToolbarImageWidth, kToolbarImageHeight,
                                         ToolbarLayout(kProgram), ToolbarStrip()}};
    kit::IconResource icons[2] = {
        {kMainResourceId, ProgramIcon(IconSize::Large), ProgramIcon(IconSize::Small)},
        {kDocumentIconId, DocumentIcon(IconSize::Large), DocumentIcon(IconSize::Small)},
    };
    const kit::DialogTemplate* dialogs[1] = {&AboutDialogTemplate(kProgram)};
    kit::ResourceModule module{
        .strings = StringTable(kProgram),
        .menus = menus,
        .acceleratorTables = accelerators,
        .toolbars = toolbars,
        .icons = icons,
        .dialogs = dialogs,
        .version = &ProgramVersion(kProgram),
    };
};

}  // namespace

const kit::ResourceModule& VexoraDemoResources() {
    static const Resources resources;
    return resources.module;
}

}  // namespace vexora
