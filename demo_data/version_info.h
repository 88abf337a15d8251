// The version block each program carries: fixed version numbers and one US English string table
// of descriptive texts. Covered by tests/demo_data/string_table_test.cpp.
#pragma once

#include <string_view>

#include "demo_data/program.h"
#include "kit/resources/resource_module.h"

namespace vexora {

// The copyright line that the version block and the About dialogs show.
inline constexpr std::string_view kCopyrightLine = "Copyright (C) 2007";

using kit::VersionInfo;
using kit::VersionString;
using kit::VersionValue;

const VersionInfo& ProgramVersion(DemoProgram program);

}  // namespace vexora
