// Run-time class records: the root record and the walk up the base classes.
#include "kit/docview/runtime_class.h"

namespace vexora::kit::docview {

const CRuntimeClass CObject::classCObject{"CObject", static_cast<int>(sizeof(CObject)), kNoSchema,
                                          nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* record = this; record != nullptr; record = record->baseClass) {
        if (record == base) return true;
    }
    return false;
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

}  // namespace vexora::kit::docview
