// WtlVexoraDemo's resource module; see resource_module.h.
#include "single_window_app/resource_module.h"

#include "demo_data/program_module.h"

namespace vexora::wtl_demo {

const kit::ResourceModule& WtlVexoraDemoResources() {
    static const ProgramModule resources(DemoProgram::SingleWindow);
    return resources.Module();
}

}  // namespace vexora::wtl_demo
