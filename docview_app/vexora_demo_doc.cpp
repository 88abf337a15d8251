// CVexoraDemoDoc.
#include "docview_app/vexora_demo_doc.h"

namespace vexora {

using kit::docview::CDocument;

IMPLEMENT_DYNCREATE(CVexoraDemoDoc, CDocument)

BEGIN_MESSAGE_MAP(CVexoraDemoDoc, CDocument)
END_MESSAGE_MAP()

void CVexoraDemoDoc::Serialize(kit::docview::CArchive&) {
    // Nothing to store and nothing to load, in either direction.
}

bool CVexoraDemoDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

}  // namespace vexora
