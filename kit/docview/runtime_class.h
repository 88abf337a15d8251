// Run-time class records: each class that declares one can say its name, its base class, its
// schema number and, when it is dynamically creatable, make a new object of itself. The
// document template creates the document, the frame and the view from these records.
// Covered by tests/kit/docview/runtime_class_test.cpp.
#pragma once

#include <cstdint>

namespace vexora::kit::docview {

class CObject;

// The schema number of a class that keeps no versioned stored form.
inline constexpr uint32_t kNoSchema = 0xFFFF;

struct CRuntimeClass {
    const char* className;
    int objectSize;
    uint32_t schema;
    CObject* (*createObject)();  // null for a class that is not dynamically creatable
    const CRuntimeClass* baseClass;

    // A new object of the class, or null when the class cannot be created dynamically. The
    // caller owns the object.
    CObject* CreateObject() const { return createObject != nullptr ? createObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// The root of every class that has a run-time class record.
class CObject {
  public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

    static const CRuntimeClass classCObject;
};

}  // namespace vexora::kit::docview

// The record of `className`, usable where a class's record is asked for.
#define RUNTIME_CLASS(className) (&className::class##className)

#define DECLARE_DYNAMIC(className)                                       \
  public:                                                                \
    static const ::vexora::kit::docview::CRuntimeClass class##className; \
    const ::vexora::kit::docview::CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className) \
    DECLARE_DYNAMIC(className)       \
    static ::vexora::kit::docview::CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(className, baseClassName, schemaNumber, createFunction)   \
    const ::vexora::kit::docview::CRuntimeClass className::class##className {            \
#className, static_cast < int>(sizeof(className)), schemaNumber, createFunction, \
            RUNTIME_CLASS(baseClassName)                                                 \
    };                                                                                   \
    const ::vexora::kit::docview::CRuntimeClass* className::GetRuntimeClass() const {    \
        return RUNTIME_CLASS(className);                                                 \
    }

#define IMPLEMENT_DYNAMIC(className, baseClassName) \
    IMPLEMENT_RUNTIMECLASS(className, baseClassName, ::vexora::kit::docview::kNoSchema, nullptr)

#define IMPLEMENT_DYNCREATE(className, baseClassName)                                   \
    ::vexora::kit::docview::CObject* className::CreateObject() {                        \
        return new className;                                                           \
    }                                                                                   \
    IMPLEMENT_RUNTIMECLASS(className, baseClassName, ::vexora::kit::docview::kNoSchema, \
                           &className::CreateObject)
