// Accelerator table 128, the same in both programs, written with the kit's accelerator type.
// Covered by tests/demo_data/resources_test.cpp.
#pragma once

#include <span>

#include "kit/resources/resource_module.h"

namespace vexora {

using kit::Accelerator;
using kit::AcceleratorText;
using kit::Key;
using kit::KeyName;

// The entries in table order.
std::span<const Accelerator> Accelerators();

}  // namespace vexora
