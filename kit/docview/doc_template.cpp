// The document templates.
#include "kit/docview/doc_template.h"

#include "kit/commands.h"
#include "kit/docview/document.h"
#include "kit/docview/frame_wnd.h"
#include "kit/docview/win_app.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(int id, const CRuntimeClass* document, const CRuntimeClass* frame,
                           const CRuntimeClass* view)
    : resourceId(id), documentClass(document), frameClass(frame), viewClass(view) {
    // An id without a string leaves docStrings empty, and GetDocString then gives an empty field
    // for each index.
    if (const auto text = AfxGetResourceHandle().FindString(id)) {
        docStrings = ToQString(*text);
    }
}

QString CDocTemplate::GetDocString(DocStringIndex index) const {
    // Fields count from 0: in "A\nB\nC", docName (1) gives "B", and an index past the last field
    // gives an empty string.
    return docStrings.section(QLatin1Char('\n'), index, index);
}

void CDocTemplate::SetDefaultTitle(CDocument* document) const {
    QString title = GetDocString(docName);
    if (title.isEmpty()) title = KitText(kUntitledString);
    document->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* object = documentClass != nullptr ? documentClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(object);
    if (document == nullptr) {
        // The object is still owned here when it exists but is not a CDocument; deleting null does
        // nothing.
        delete object;
        return nullptr;
    }
    document->SetDocTemplate(this);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
    CObject* object = frameClass != nullptr ? frameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.newViewClass = viewClass;
    context.currentDoc = document;
    context.newDocTemplate = this;
    if (!frame->LoadFrame(resourceId, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

CSingleDocTemplate::~CSingleDocTemplate() {
    // Runs in the destructor body, while the document and frame members still exist.
    CSingleDocTemplate::CloseAllDocuments(true);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    bool created = false;
    if (document == nullptr) {
        document.reset(CreateNewDocument());
        if (document == nullptr) {
            AfxMessageBox(KitText(kFailedToCreateDocString));
            return nullptr;
        }
        created = true;
    } else if (!document->SaveModified()) {
        // SaveModified is asked before anything is replaced, so a refusal leaves the document, its
        // name and its frame untouched.
        return nullptr;
    }
    bool frameCreated = false;
    if (frame == nullptr) {
        frame.reset(CreateNewFrame(document.get()));
        if (frame == nullptr) {
            document.reset();
            AfxMessageBox(KitText(kFailedToCreateDocString));
            return nullptr;
        }
        frameCreated = true;
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->GetMainWnd() == nullptr) app->SetMainWnd(frame.get());

    if (path.isEmpty()) {
        // The title is set before OnNewDocument, which clears the path name but leaves the title
        // alone in CDocument's version.
        SetDefaultTitle(document.get());
        if (!document->OnNewDocument()) {
            if (created) CloseAllDocuments(false);
            return nullptr;
        }
    } else if (!document->OnOpenDocument(path)) {
        // The file could not be read: a document made for it goes again; one that was
        // there keeps what it had, name and all.
        if (created) CloseAllDocuments(false);
        return nullptr;
    } else {
        // The name changes only after the file has been read, so a failed open alters neither the
        // title nor the recent-file list.
        document->SetPathName(path);
    }
    // Only a frame made by this call can be asked to show; a reused one is passed false whatever
    // makeVisible says.
    frame->InitialUpdateFrame(document.get(), makeVisible && frameCreated);
    return document.get();
}

void CSingleDocTemplate::CloseAllDocuments(bool) {
    CWinApp* app = AfxGetApp();
    // The application's pointer is cleared first, as the frame it refers to is about to be
    // deleted.
    if (app != nullptr && frame != nullptr && app->GetMainWnd() == frame.get()) {
        app->SetMainWnd(nullptr);
    }
    // Closing the document writes into its views to detach them, so it comes before the frame
    // window is destroyed.
    if (document != nullptr) document->OnCloseDocument();
    if (frame != nullptr) frame->DestroyWindow();
    frame.reset();
    document.reset();
}

bool CSingleDocTemplate::SaveAllModified() {
    return document == nullptr || document->SaveModified();
}

}  // namespace vexora::kit::docview
