// The version block each program carries: fixed version numbers and one US English string table
// of descriptive texts. Covered by tests/demo_data/string_table_test.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "demo_data/program.h"

namespace vexora {

// The copyright line that the version block and the About dialogs show.
inline constexpr std::string_view kCopyrightLine = "Copyright (C) 2007";

// One key and value of the version block's string table.
struct VersionString {
    std::string_view key;
    std::string_view value;
};

// A program's version block. The numeric fields keep the values the block was first written
// with: operating system 4 is 32-bit Windows, file type 1 an application, 2 a library module.
struct VersionInfo {
    std::array<uint16_t, 4> fileVersion;
    std::array<uint16_t, 4> productVersion;
    uint32_t fileFlags;
    uint32_t fileOs;
    uint32_t fileType;
    std::string_view stringBlock;  // language and code page of the strings, as hex digits
    uint16_t language;
    uint16_t codePage;
    std::span<const VersionString> strings;  // in the order they are stored
};

const VersionInfo& ProgramVersion(DemoProgram program);

// The value of `key` in the block's strings; nothing when the key is absent (an empty value is
// present).
std::optional<std::string_view> VersionValue(const VersionInfo& info, std::string_view key);

}  // namespace vexora
