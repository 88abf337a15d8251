// The version blocks of both programs; see version_info.h.
#include "demo_data/version_info.h"

namespace vexora {
namespace {

// "OriginalFilename" is the name of the program file as it is built here.
constexpr VersionString kDocViewStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "VexoraDemo MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "VexoraDemo"},
    {"LegalCopyright", kCopyrightLine},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "VexoraDemo"},
    {"ProductName", "VexoraDemo Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

// Has no LegalTrademarks entry, unlike the document/view list, so the two lists cannot be matched
// by position after LegalCopyright.
constexpr VersionString kSingleWindowStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "WtlVexoraDemo Module"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "WtlVexoraDemo"},
    {"LegalCopyright", kCopyrightLine},
    {"OriginalFilename", "WtlVexoraDemo"},
    {"ProductName", "WtlVexoraDemo Module"},
    {"ProductVersion", "1, 0, 0, 1"},
};

// The two version quadruples repeat the FileVersion and ProductVersion texts above as numbers, and
// "040904B0" is 0x0409 and 0x04B0 written together, so a change to one form has to be made in the
// other too.
constexpr VersionInfo Block(uint32_t fileType, std::span<const VersionString> strings) {
    return {{1, 0, 0, 1}, {1, 0, 0, 1}, 0, 4, fileType, "040904B0", 0x0409, 0x04B0, strings};
}

constexpr VersionInfo kDocViewVersion = Block(1, kDocViewStrings);
constexpr VersionInfo kSingleWindowVersion = Block(2, kSingleWindowStrings);

}  // namespace

// The result refers to a constant at namespace scope, so its address may be kept, as ProgramModule
// does for its version pointer.
const VersionInfo& ProgramVersion(DemoProgram program) {
    return program == DemoProgram::DocView ? kDocViewVersion : kSingleWindowVersion;
}

}  // namespace vexora
