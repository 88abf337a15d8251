// The state of the lock keys for the status bar's indicators, as far as the window system
// tells it: on X11 from the keyboard's indicator lights; elsewhere it is unknown.
// Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <optional>

#include "kit/commands.h"

namespace vexora::kit::docview {

// Indicator panes, numbered by their texts' string numbers (CAP, NUM, SCRL).
using kit::ID_INDICATOR_CAPS;
using kit::ID_INDICATOR_NUM;
using kit::ID_INDICATOR_SCRL;

// Whether the lock key of indicator `indicatorId` is on; nothing when the window system does not
// say, or for any other number.
std::optional<bool> LockKeyState(int indicatorId);

}  // namespace vexora::kit::docview
