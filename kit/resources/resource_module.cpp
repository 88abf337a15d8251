// Lookups of a program's resource module and the text helpers of its resource types; see
// resource_module.h.
#include "kit/resources/resource_module.h"

#include <algorithm>

#include "kit/commands.h"

namespace vexora::kit {
namespace {

// Each lookup searches the module's spans and returns a pointer or view into the data they refer
// to, so a result is valid only as long as that data. Strings are found by binary search, the
// other resources by a scan from the front, where the first entry with the id wins.
// LoadStringResource puts the kit's standard text in place of a missing string. The splitting
// helpers return views too, while AcceleratorText builds a new string.
template <class Resource>
const Resource* FindById(std::span<const Resource> resources, int32_t id) {
    for (const Resource& resource : resources) {
        if (resource.id == id) return &resource;
    }
    return nullptr;
}

}  // namespace

CommandText SplitCommandString(std::string_view text) {
    const size_t lineFeed = text.find('\n');
    if (lineFeed == std::string_view::npos) return {text, {}};
    // "Open a file\nOpen" has its line feed at 11, so the tip starts at 12. A line feed at the
    // very end gives an empty tip.
    return {text.substr(0, lineFeed), text.substr(lineFeed + 1)};
}

MenuItem MenuCommand(std::string_view text, int32_t command, bool grayed) {
    MenuItem item;
    item.text = text;
    item.command = command;
    item.grayed = grayed;
    return item;
}

MenuItem MenuSeparator() {
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

MenuItem MenuPopup(std::string_view text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItem::Kind::Popup;
    item.text = text;
    item.items = std::move(items);
    return item;
}

MenuText SplitMenuText(std::string_view text) {
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

std::string_view KeyName(Key key) {
    switch (key) {
        case Key::Backspace:
            return "Backspace";
        case Key::Insert:
            return "Insert";
        case Key::Delete:
            return "Delete";
        case Key::C:
            return "C";
        case Key::N:
            return "N";
        case Key::O:
            return "O";
        case Key::P:
            return "P";
        case Key::Q:
            return "Q";
        case Key::S:
            return "S";
        case Key::V:
            return "V";
        case Key::X:
            return "X";
        case Key::Z:
            return "Z";
        case Key::F6:
            return "F6";
    }
    // Reached only by a value cast to Key that matches no enumerator.
    return {};
}

std::string AcceleratorText(const Accelerator& accelerator) {
    std::string text;
    if (accelerator.ctrl) text += "Ctrl+";
    if (accelerator.shift) text += "Shift+";
    if (accelerator.alt) text += "Alt+";
    text += KeyName(accelerator.key);
    return text;
}

int32_t ToolbarResource::ImageIndex(int32_t command) const {
    if (command == kToolbarSeparator) return -1;
    int32_t image = 0;
    for (int32_t entry : buttons) {
        // A separator has no image, so it must not advance the count: with buttons {10, 0, 11},
        // command 11 gets image 1, not 2.
        if (entry == kToolbarSeparator) continue;
        if (entry == command) return image;
        ++image;
    }
    return -1;
}

int32_t ToolbarResource::ButtonCount() const {
    return static_cast<int32_t>(std::count_if(
        buttons.begin(), buttons.end(), [](int32_t entry) { return entry != kToolbarSeparator; }));
}

std::optional<std::string_view> VersionValue(const VersionInfo& info, std::string_view key) {
    for (const VersionString& entry : info.strings) {
        if (entry.key == key) return entry.value;
    }
    return std::nullopt;
}

std::optional<std::string_view> ResourceModule::FindString(int32_t number) const {
    // The binary search relies on increasing numbers; in an unsorted table it can miss a string
    // that is there.
    const auto found = std::lower_bound(
        strings.begin(), strings.end(), number,
        [](const StringResource& entry, int32_t wanted) { return entry.number < wanted; });
    // The search stops at the first number not below the wanted one. With numbers {1, 5}, 3 stops
    // at 5 and must be rejected, while 9 gives end(), which must be tested before it is
    // dereferenced.
    if (found == strings.end() || found->number != number) return std::nullopt;
    return found->text;
}

const MenuResource* ResourceModule::FindMenu(int32_t id) const {
    return FindById(menus, id);
}

const AcceleratorResource* ResourceModule::FindAccelerators(int32_t id) const {
    return FindById(acceleratorTables, id);
}

const ToolbarResource* ResourceModule::FindToolbar(int32_t id) const {
    return FindById(toolbars, id);
}

const IconResource* ResourceModule::FindIcon(int32_t id) const {
    return FindById(icons, id);
}

const DialogTemplate* ResourceModule::FindDialog(int32_t id) const {
    for (const DialogTemplate* dialog : dialogs) {
        // The table holds pointers, and null entries are skipped.
        if (dialog != nullptr && dialog->id == id) return dialog;
    }
    return nullptr;
}

const ResourceModule& ResourceModule::Empty() {
    // Built on the first call and kept until the program exits, so a pointer to it can serve as a
    // default member value.
    static const ResourceModule empty;
    return empty;
}

std::string_view LoadStringResource(const ResourceModule& module, int32_t number) {
    // A string that is present but empty counts as found and keeps the standard text from being
    // used.
    if (const std::optional<std::string_view> text = module.FindString(number)) return *text;
    return StandardString(number);
}

}  // namespace vexora::kit
