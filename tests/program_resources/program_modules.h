// The two programs' resource modules, picked by program, for the tests that check how the kit
// turns each program's real resources into widgets.
#pragma once

#include "demo_data/program.h"
#include "docview_app/resource_module.h"
#include "kit/resources/resource_module.h"
#include "single_window_app/resource_module.h"

namespace vexora {

inline const kit::ResourceModule& ModuleOf(DemoProgram program) {
    return program == DemoProgram::DocView ? VexoraDemoResources()
                                           : wtl_demo::WtlVexoraDemoResources();
}

// Toolbar 128 with its strip, the same pictures in both programs.
inline const kit::ToolbarResource& MainToolbar() {
    return *ModuleOf(DemoProgram::DocView).FindToolbar(kMainResourceId);
}

}  // namespace vexora
