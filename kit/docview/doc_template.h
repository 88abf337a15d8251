// The document templates: which document, frame and view classes make up one kind of document,
// and the template string with its fields. CSingleDocTemplate keeps one document at a time and
// reuses it, its frame and its view for every New and Open. The application owns its
// templates; a template owns its document and frame. Covered by
// tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QString>
#include <memory>

#include "kit/docview/message_map.h"

namespace vexora::kit::docview {

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)

  public:
    // The fields of the template string, separated by line feeds, in this order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(int resourceId, const CRuntimeClass* documentClass,
                 const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);

    int GetResourceId() const { return resourceId; }
    // Field `index` of the template string; empty for a field the string leaves out.
    QString GetDocString(DocStringIndex index) const;

    // A new document for `path`, or a new untitled one for an empty path; null when it could
    // not be made or opened (reported). The frame is shown when `makeVisible`.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true) = 0;
    virtual void CloseAllDocuments(bool endSession) = 0;
    virtual bool SaveAllModified() = 0;
    virtual CDocument* GetDocument() const = 0;
    virtual CFrameWnd* GetFrame() const = 0;
    // The default name of an untitled document: the template's document name, or the kit's.
    void SetDefaultTitle(CDocument* document) const;

  protected:
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* document);

    const int resourceId;
    const CRuntimeClass* const documentClass;
    const CRuntimeClass* const frameClass;
    const CRuntimeClass* const viewClass;
    QString docStrings;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)

  public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true) override;
    void CloseAllDocuments(bool endSession) override;
    bool SaveAllModified() override;
    CDocument* GetDocument() const override { return document.get(); }
    CFrameWnd* GetFrame() const override { return frame.get(); }

  private:
    std::unique_ptr<CDocument> document;
    std::unique_ptr<CFrameWnd> frame;
};

}  // namespace vexora::kit::docview
