// The kit's own texts.
#include "kit/docview/framework_strings.h"

namespace vexora::kit::docview {

// Maps each FrameworkString to a fixed English text through one switch; a value outside the
// enumeration falls past the switch and gives an empty string. Texts with %1 and %2 are templates
// for the caller to fill, so a reworded text must keep those numbers. RecentFileEntry filled with
// 1 and notes.txt gives "&1 notes.txt", where & makes the digit the menu item's shortcut key.
QString LoadFrameworkString(FrameworkString id) {
    switch (id) {
        case FrameworkString::Untitled:
            return QStringLiteral("Untitled");
        case FrameworkString::OpenFileTitle:
            return QStringLiteral("Open");
        case FrameworkString::SaveAsTitle:
            return QStringLiteral("Save As");
        case FrameworkString::AllFilesFilter:
            return QStringLiteral("All Files (*)");
        case FrameworkString::FailedToOpenFile:
            return QStringLiteral("The file %1 could not be opened.\n%2");
        case FrameworkString::FailedToSaveFile:
            return QStringLiteral("The file %1 could not be saved.\n%2");
        case FrameworkString::FailedToCreateDoc:
            return QStringLiteral("The document could not be created.");
        case FrameworkString::FailedToPrint:
            return QStringLiteral("The document could not be printed.");
        case FrameworkString::RecentFileEntry:
            return QStringLiteral("&%1 %2");
        case FrameworkString::NameIsFolder:
            return QStringLiteral("The name is that of a folder.");
        case FrameworkString::NameIsNoFile:
            return QStringLiteral("The name is not that of a file.");
    }
    return {};
}

}  // namespace vexora::kit::docview
