// The resource module of either program, assembled from the shared demonstration resources:
// the program's string table, menu 128, accelerator table 128, toolbar 128 with its strip,
// icon 128 and any further icons the program names, About dialog template 100 and version block.
// Each program's own resource module is one of these. Covered by
// tests/program_resources/resource_modules_test.cpp.
#pragma once

#include <initializer_list>
#include <vector>

#include "demo_data/program.h"
#include "kit/resources/resource_module.h"

namespace vexora {

// Holds the tables the module points into, so it neither copies nor moves; a program keeps its
// one in static storage, as the module's data must outlive every window.
class ProgramModule {
  public:
    // `moreIcons` follow the program's own icon 128.
    explicit ProgramModule(DemoProgram program,
                           std::initializer_list<kit::IconResource> moreIcons = {});
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    const kit::ResourceModule& Module() const { return module; }

  private:
    kit::MenuResource menus[1];
    kit::AcceleratorResource accelerators[1];
    kit::ToolbarResource toolbars[1];
    std::vector<kit::IconResource> icons;
    const kit::DialogTemplate* dialogs[1];
    kit::ResourceModule module;
};

}  // namespace vexora
