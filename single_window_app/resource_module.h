// WtlVexoraDemo's resources, the program's resource script in effect: its string table, menu
// 128, accelerator table 128, toolbar 128 with its strip, icon 128, About dialog template 100 and
// version block, drawn from the shared demonstration resources. The entry hands the module to
// the kit's module at start-up. Covered by
// tests/program_resources/resource_modules_test.cpp.
#pragma once

#include "kit/resources/resource_module.h"

namespace vexora::wtl_demo {

// The module lives as long as the program.
const kit::ResourceModule& WtlVexoraDemoResources();

}  // namespace vexora::wtl_demo
