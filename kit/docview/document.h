// CDocument: the data side of the document/view pair, with the framework's file handling: a
// title and a file name, the modified flag, and Open and Save through Serialize over a CArchive.
// Every write goes through a temporary file that replaces the target only once it is complete
// (QSaveFile), and a document that is unmodified and already stands in a file is not written
// again, so saving never wipes out bytes that the document never read. File errors are reported
// with the kit's own message. The document template owns the document.
// Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QIODevice>
#include <QString>
#include <vector>

#include "kit/docview/message_map.h"

namespace vexora::kit::docview {

class CDocTemplate;
class CView;

// A document's stream while it is read from or written to a file.
class CArchive {
  public:
    enum Mode { load = 1, store = 2 };

    CArchive(QIODevice* file, Mode archiveMode) : device(file), mode(archiveMode) {}

    bool IsStoring() const { return mode == store; }
    bool IsLoading() const { return mode == load; }
    QIODevice* GetFile() const { return device; }

  private:
    QIODevice* device;
    Mode mode;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

  public:
    CDocument() = default;
    ~CDocument() override = default;

    const QString& GetTitle() const { return title; }
    virtual void SetTitle(const QString& newTitle);
    const QString& GetPathName() const { return pathName; }
    // Takes the file's name as the title; with `addToRecentFiles`, the application's
    // recent-file list gets the file at its top.
    virtual void SetPathName(const QString& path, bool addToRecentFiles = true);

    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool isModified = true) { modified = isModified; }

    CDocTemplate* GetDocTemplate() const { return docTemplate; }
    void SetDocTemplate(CDocTemplate* owner) { docTemplate = owner; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views; }
    void UpdateAllViews(CView* sender);
    // Gives every frame that shows this document its caption again.
    void UpdateFrameCounts();

    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents();
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Asked before the document is replaced or closed: true when it may go. An unmodified
    // document may always go.
    virtual bool SaveModified();
    virtual void OnCloseDocument();

    // Save under `path`, or ask for a name first when `path` is empty. Returns whether the
    // document now stands in a file.
    bool DoSave(const QString& path, bool replaceName = true);
    bool DoFileSave();

  protected:
    void OnFileSave();
    void OnFileSaveAs();

    DECLARE_MESSAGE_MAP()

  private:
    void ReportFileError(bool saving, const QString& path, const QString& reason);

    QString title;
    QString pathName;
    bool modified = false;
    CDocTemplate* docTemplate = nullptr;
    std::vector<CView*> views;
};

}  // namespace vexora::kit::docview
