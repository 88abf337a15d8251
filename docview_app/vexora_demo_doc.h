// CVexoraDemoDoc: the program's document. It holds nothing: it reads and writes nothing and is
// never modified, so the framework's file commands run over it without asking to save.
#pragma once

#include "kit/docview/document.h"

namespace vexora {

class CVexoraDemoDoc : public kit::docview::CDocument {
    DECLARE_DYNCREATE(CVexoraDemoDoc)

  public:
    void Serialize(kit::docview::CArchive& ar) override;
    bool OnNewDocument() override;

  protected:
    DECLARE_MESSAGE_MAP()
};

}  // namespace vexora
