// CDocument: title, file name, and the framework's open and save flows.
#include "kit/docview/document.h"

#include "kit/commands.h"
#include "kit/docview/doc_template.h"
#include "kit/docview/file_names.h"
#include "kit/docview/frame_wnd.h"
#include "kit/docview/view.h"
#include "kit/docview/win_app.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

void CDocument::SetTitle(const QString& newTitle) {
    title = newTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles) {
    // The name keeps its bytes; the title shows them as far as they are text.
    pathName = AbsoluteFileName(path);
    SetTitle(DisplayFileName(FileNamePart(pathName)));
    if (addToRecentFiles) {
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(pathName);
    }
}

void CDocument::AddView(CView* view) {
    views.push_back(view);
    view->document = this;
}

void CDocument::RemoveView(CView* view) {
    std::erase(views, view);
    if (view->document == this) view->document = nullptr;
}

void CDocument::UpdateAllViews(CView* sender) {
    for (CView* view : views) {
        if (view != sender) view->OnUpdate(sender);
    }
}

void CDocument::UpdateFrameCounts() {
    for (CView* view : views) {
        if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(true);
    }
}

void CDocument::Serialize(CArchive&) {}

void CDocument::DeleteContents() {}

bool CDocument::OnNewDocument() {
    DeleteContents();
    pathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    QString reason;
    const std::unique_ptr<QFile> file = OpenForReading(path, reason);
    if (file == nullptr) {
        ReportFileError(false, path, reason);
        return false;
    }
    DeleteContents();
    CArchive archive(file.get(), CArchive::load);
    Serialize(archive);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    // The bytes go to a temporary file first, which replaces the target only when all of them
    // are written: a failure leaves the old file as it was.
    ReplacingFile file(path);
    if (!file.Open()) {
        ReportFileError(true, path, file.ErrorString());
        return false;
    }
    CArchive archive(file.Device(), CArchive::store);
    Serialize(archive);
    if (!file.Commit()) {
        ReportFileError(true, path, file.ErrorString());
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified() {
    return !IsModified() || DoFileSave();
}

void CDocument::OnCloseDocument() {
    for (CView* view : std::vector<CView*>(views)) RemoveView(view);
    DeleteContents();
}

bool CDocument::DoSave(const QString& path, bool replaceName) {
    QString newName = path;
    if (newName.isEmpty()) {
        newName = pathName.isEmpty() ? title : pathName;
        CWinApp* app = AfxGetApp();
        if (app == nullptr || !app->DoPromptFileName(newName, false)) return false;
    }
    // A document that has not changed since it was read from this very file has nothing new
    // to put there; writing what it holds would replace bytes it never read.
    const bool unchangedInPlace =
        !IsModified() && !pathName.isEmpty() && SameFile(newName, pathName);
    if (!unchangedInPlace && !OnSaveDocument(newName)) return false;
    if (replaceName) SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave() {
    if (pathName.isEmpty() || KindOfFile(pathName) == FileKind::Missing) return DoSave(QString());
    return DoSave(pathName);
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(QString());
}

void CDocument::ReportFileError(bool saving, const QString& path, const QString& reason) {
    const int32_t which = saving ? kFailedToSaveFileString : kFailedToOpenFileString;
    AfxMessageBox(KitText(which).arg(DisplayFileName(path), reason));
}

}  // namespace vexora::kit::docview
