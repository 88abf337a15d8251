// VexoraDemo's resource module; see resource_module.h.
#include "docview_app/resource_module.h"

#include "demo_data/artwork.h"
#include "demo_data/program_module.h"

namespace vexora {

const kit::ResourceModule& VexoraDemoResources() {
    // Beside the program's icon, its documents' icon.
    static const ProgramModule resources(
        DemoProgram::DocView,
        {{kDocumentIconId, DocumentIcon(IconSize::Large), DocumentIcon(IconSize::Small)}});
    return resources.Module();
}

}  // namespace vexora
