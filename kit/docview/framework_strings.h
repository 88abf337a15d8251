// The kit's own texts: what the document/view framework says by itself, apart from the
// program's resources (the default document name, the file dialogs' titles and filter, and its
// messages when a file or a printer fails). Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QString>
#include <cstdint>

namespace vexora::kit::docview {

enum class FrameworkString : int32_t {
    Untitled,           // name of a document that has no file yet
    OpenFileTitle,      // caption of the open dialog
    SaveAsTitle,        // caption of the save dialog
    AllFilesFilter,     // the file dialogs' only filter
    FailedToOpenFile,   // %1 file name, %2 the system's reason
    FailedToSaveFile,   // %1 file name, %2 the system's reason
    FailedToCreateDoc,  // the document, frame or view could not be made
    FailedToPrint,      // the printer could not be started
    RecentFileEntry,    // %1 entry number, %2 file name: a recent-file menu item
    NameIsFolder,       // the reason given when a folder is opened as a file
    NameIsNoFile,       // the reason given for a named pipe, a device or a socket
};

QString LoadFrameworkString(FrameworkString id);

}  // namespace vexora::kit::docview
