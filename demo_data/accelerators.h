// Accelerator table 128, the same in both programs. Keys are named independently of any window
// toolkit: each has a fixed code (the virtual-key code the table was first written with) and a
// name, and a kit turns key and modifiers into its own key sequences.
// Covered by tests/demo_data/resources_test.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vexora {

// The keys the accelerators use, numbered by their virtual-key codes.
enum class Key : uint16_t {
    Backspace = 0x08,
    Insert = 0x2D,
    Delete = 0x2E,
    C = 0x43,
    N = 0x4E,
    O = 0x4F,
    P = 0x50,
    S = 0x53,
    V = 0x56,
    X = 0x58,
    Z = 0x5A,
    F6 = 0x75,
};

// "N", "Backspace", "Insert", "Delete", "F6"; empty for a value outside the enumeration.
std::string_view KeyName(Key key);

// One entry of the table: a key with its modifiers, and the command it sends.
struct Accelerator {
    Key key;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    int32_t command = 0;
};

// The entries in table order.
std::span<const Accelerator> Accelerators();

// "Ctrl+N", "Shift+Delete", "Alt+Backspace": the modifiers in the order Ctrl, Shift, Alt, then
// the key name, joined by +.
std::string AcceleratorText(const Accelerator& accelerator);

}  // namespace vexora
