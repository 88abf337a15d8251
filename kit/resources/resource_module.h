// ResourceModule: one program's resources as plain data, the stand-in for the resources linked
// into a program's own image. A program describes its string table, menus, accelerator tables,
// toolbar layouts with their artwork, icons, dialog templates and version block with the types
// below, and hands the module to the kit at start-up; the kit loads every resource through that
// module and knows no program of its own. The module's data must outlive every window made from
// it (programs keep theirs in static storage). No Qt here.
// Covered by tests/kit/resources/resource_module_test.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/resources/dialog_template.h"

namespace vexora::kit {

// ---- strings

// One string of a string table.
struct StringResource {
    int32_t number;
    std::string_view text;
};

// A command string split at its first line feed: the status prompt before it and the tool tip
// after it. A text without a line feed is all prompt and has no tip.
struct CommandText {
    std::string_view statusPrompt;
    std::string_view toolTip;
};
CommandText SplitCommandString(std::string_view text);

// ---- menus

// One entry of a menu: a command item, a separator, or a popup holding further entries. The
// text marks the mnemonic with & and puts the accelerator's text after a tab, as menus show it.
struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    std::string_view text;
    int32_t command = 0;          // command items only
    bool grayed = false;          // shown disabled by the resource itself
    std::vector<MenuItem> items;  // popups only
};

// Menu entries as a menu resource lists them: a command item (greyed by the resource when
// `grayed` is set), a separator, and a popup holding `items`.
MenuItem MenuCommand(std::string_view text, int32_t command, bool grayed = false);
MenuItem MenuSeparator();
MenuItem MenuPopup(std::string_view text, std::vector<MenuItem> items);

// A menu text split at its tab: "&New\tCtrl+N" gives "&New" and "Ctrl+N"; no tab, no key text.
struct MenuText {
    std::string_view label;
    std::string_view acceleratorText;
};
MenuText SplitMenuText(std::string_view text);

// A menu bar resource: its popups, left to right.
struct MenuResource {
    int32_t id = 0;
    std::span<const MenuItem> items;
};

// ---- accelerators

// The keys accelerators can use, numbered by their virtual-key codes, so that a table reads the
// way it was first written; the kit turns key and modifiers into its own key sequences.
enum class Key : uint16_t {
    Backspace = 0x08,
    Insert = 0x2D,
    Delete = 0x2E,
    C = 0x43,
    N = 0x4E,
    O = 0x4F,
    P = 0x50,
    Q = 0x51,
    S = 0x53,
    V = 0x56,
    X = 0x58,
    Z = 0x5A,
    F6 = 0x75,
};

// "N", "Backspace", "Insert", "Delete", "F6"; empty for a value outside the enumeration.
std::string_view KeyName(Key key);

// One entry of an accelerator table: a key with its modifiers, and the command it sends.
struct Accelerator {
    Key key;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    int32_t command = 0;
};

// "Ctrl+N", "Shift+Delete", "Alt+Backspace": the modifiers in the order Ctrl, Shift, Alt, then
// the key name, joined by +.
std::string AcceleratorText(const Accelerator& accelerator);

struct AcceleratorResource {
    int32_t id = 0;
    std::span<const Accelerator> entries;  // in table order
};

// ---- pictures and toolbars

// An image as the lines of an XPM file: "width height colours 1", one line per colour, then one
// line of `width` characters per pixel row.
struct XpmImage {
    int32_t width = 0;
    int32_t height = 0;
    std::span<const char* const> xpm;
};

// An icon with the two sizes a window shows: 32 x 32 and 16 x 16.
struct IconResource {
    int32_t id = 0;
    XpmImage large;
    XpmImage small;
};

// A layout entry of 0 is a separator; every other entry is a button's command number.
inline constexpr int32_t kToolbarSeparator = 0;

// A toolbar resource: its buttons left to right and the strip of their images, one image of
// imageWidth x imageHeight per button in button order (separators have none).
struct ToolbarResource {
    int32_t id = 0;
    int32_t version = 1;
    int32_t imageWidth = 16;
    int32_t imageHeight = 15;
    std::span<const int32_t> buttons;
    XpmImage strip;

    // The strip image of the button that sends `command`, or -1 when no button sends it.
    int32_t ImageIndex(int32_t command) const;
    // Buttons, separators not counted.
    int32_t ButtonCount() const;
};

// ---- version block

// One key and value of a version block's string table.
struct VersionString {
    std::string_view key;
    std::string_view value;
};

// A version block. The numeric fields keep the values the block was first written with:
// operating system 4 is 32-bit Windows, file type 1 an application, 2 a library module.
struct VersionInfo {
    std::array<uint16_t, 4> fileVersion{};
    std::array<uint16_t, 4> productVersion{};
    uint32_t fileFlags = 0;
    uint32_t fileOs = 0;
    uint32_t fileType = 0;
    std::string_view stringBlock;  // language and code page of the strings, as hex digits
    uint16_t language = 0;
    uint16_t codePage = 0;
    std::span<const VersionString> strings;  // in the order they are stored
};

// The value of `key` in the block's strings; nothing when the key is absent (an empty value is
// present).
std::optional<std::string_view> VersionValue(const VersionInfo& info, std::string_view key);

// ---- the module

struct ResourceModule {
    std::span<const StringResource> strings = {};  // in increasing number order
    std::span<const MenuResource> menus = {};
    std::span<const AcceleratorResource> acceleratorTables = {};
    std::span<const ToolbarResource> toolbars = {};
    std::span<const IconResource> icons = {};
    std::span<const DialogTemplate* const> dialogs = {};
    const VersionInfo* version = nullptr;

    // Each lookup answers nothing (nullopt or nullptr) when the module has no such resource.
    std::optional<std::string_view> FindString(int32_t number) const;
    const MenuResource* FindMenu(int32_t id) const;
    const AcceleratorResource* FindAccelerators(int32_t id) const;
    const ToolbarResource* FindToolbar(int32_t id) const;
    const IconResource* FindIcon(int32_t id) const;
    const DialogTemplate* FindDialog(int32_t id) const;

    // The module with no resources at all: what the kit loads from before a program has handed
    // its own in.
    static const ResourceModule& Empty();
};

// String `number` of `module`, or the kit's own text for it (StandardString) when the module has
// none; empty when neither has it.
std::string_view LoadStringResource(const ResourceModule& module, int32_t number);

}  // namespace vexora::kit
