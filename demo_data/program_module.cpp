// A program's resource module from the shared demonstration resources; see program_module.h.
#include "demo_data/program_module.h"

#include "demo_data/accelerators.h"
#include "demo_data/artwork.h"
#include "demo_data/dialog_templates.h"
#include "demo_data/menu.h"
#include "demo_data/string_table.h"
#include "demo_data/toolbar.h"
#include "demo_data/version_info.h"

namespace vexora {
namespace {

// Assembles a program's resource module: the constructor fills small tables with the shared
// resources and then points the module at them. The helper puts the program's own icon first and
// appends the caller's icons in the order given, so an empty list leaves just that one.
std::vector<kit::IconResource> ProgramIconAnd(std::initializer_list<kit::IconResource> more) {
    std::vector<kit::IconResource> icons{
        {kMainResourceId, ProgramIcon(IconSize::Large), ProgramIcon(IconSize::Small)}};
    icons.insert(icons.end(), more.begin(), more.end());
    return icons;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here,
// so `module` must stay declared last: it refers to the tables before it.
ProgramModule::ProgramModule(DemoProgram program,
                             std::initializer_list<kit::IconResource> moreIcons)
    : menus{{kMainResourceId, MainMenu(program)}},
      accelerators{{kMainResourceId, Accelerators()}},
      toolbars{{kMainResourceId, kToolbarResourceVersion, kToolbarImageWidth, kToolbarImageHeight,
                ToolbarLayout(program), ToolbarStrip()}},
      icons(ProgramIconAnd(moreIcons)),
      dialogs{&AboutDialogTemplate(program)},
      module{
          .strings = StringTable(program),
          .menus = menus,
          .acceleratorTables = accelerators,
          .toolbars = toolbars,
          .icons = icons,
          .dialogs = dialogs,
          .version = &ProgramVersion(program),
      } {}

}  // namespace vexora
