// Message maps: small static tables that bind a window message, a command number or a reflected
// notification code to a member function of the class that declares the table. A class's map is
// searched first, then its base class's map, up to CCmdTarget's, which is empty. Each row holds
// a plain function (made by the ON_... macro) that calls the member on the right class, so no
// member pointers are cast. Covered by tests/kit/docview/runtime_class_test.cpp.
#pragma once

#include <QString>
#include <cstdint>

#include "kit/docview/runtime_class.h"
#include "kit/notification.h"

class QAction;

namespace vexora::kit::docview {

class CCmdTarget;
class CCmdUI;

// The creation parameters of a window, which PreCreateWindow may change before the window is
// made: its window class name (which kind of widget stands behind it), styles and child number.
struct CREATESTRUCT {
    QString className;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int id = 0;
    void* createParams = nullptr;  // what the creator hands to the creation handler
};

enum class MessageKind {
    End,              // closes a table
    Command,          // a command number
    UpdateCommandUI,  // asks for the enabled/checked state of a command number
    Create,           // the window has just been made: int OnCreate(CREATESTRUCT*)
    Destroy,          // the window is about to go: void OnDestroy()
    NotifyReflect,    // a notification the parent reflected back: void Fn(NotifyHeader*, intptr_t*)
};

// What a row's function receives; only the fields of its kind are set.
struct MessageArgs {
    CCmdUI* cmdUI = nullptr;
    CREATESTRUCT* create = nullptr;
    NotifyHeader* notify = nullptr;
    intptr_t* result = nullptr;
};

using MessageThunk = intptr_t (*)(CCmdTarget* target, const MessageArgs& args);

struct MessageMapEntry {
    MessageKind kind;
    int id;  // command number or notification code; 0 for window messages
    MessageThunk thunk;
};

struct MessageMap {
    const MessageMap* (*getBaseMap)();  // null for the root map
    const MessageMapEntry* entries;     // ends with a MessageKind::End row
};

// The first row of `kind` and `id` in `map` or its base maps, or null.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, MessageKind kind, int id);

// The enabled state, check mark and text of one command's user-interface items (its menu item
// and toolbar button share one QAction). The frame asks the command route for each command it
// shows; whoever handles the command may answer through this object.
class CCmdUI {
  public:
    CCmdUI(int commandId, QAction* commandAction) : id(commandId), action(commandAction) {}

    void Enable(bool enable = true);
    // 0 clears the mark, 1 sets it.
    void SetCheck(int check = 1);
    void SetText(const QString& text);

    const int id;
    QAction* const action;
    bool enableChanged = false;
};

// Base of every class that handles commands and messages through a message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

  public:
    // With `ui` null: carries out command `id` when this object's map has it. With `ui` set:
    // answers the command's user-interface state when the map has an update row, or enables it
    // when the map handles it. Returns whether this object dealt with the command. Classes
    // that pass commands on (views to their document, frames to their view and the
    // application) extend this.
    virtual bool OnCmdMsg(int id, CCmdUI* ui);

    // Sends a window message of `kind` to this object's map; `handled` tells whether a row
    // took it. Returns the row's result, 0 when none did.
    intptr_t SendMapMessage(MessageKind kind, int id, const MessageArgs& args, bool* handled);

    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();
};

}  // namespace vexora::kit::docview

#define DECLARE_MESSAGE_MAP()                                             \
  protected:                                                              \
    static const ::vexora::kit::docview::MessageMap* GetThisMessageMap(); \
    const ::vexora::kit::docview::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
    const ::vexora::kit::docview::MessageMap* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                                             \
    }                                                                           \
    const ::vexora::kit::docview::MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;                            \
        using TheBaseClass = baseClass;                                         \
        static const ::vexora::kit::docview::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                                 \
    { ::vexora::kit::docview::MessageKind::End, 0, nullptr }                              \
    }                                                                                     \
    ;                                                                                     \
    static const ::vexora::kit::docview::MessageMap map{&TheBaseClass::GetThisMessageMap, \
                                                        entries};                         \
    return &map;                                                                          \
    }

#define ON_COMMAND(commandId, memberFunction)                     \
    {::vexora::kit::docview::MessageKind::Command, commandId,     \
     [](::vexora::kit::docview::CCmdTarget* target,               \
        const ::vexora::kit::docview::MessageArgs&) -> intptr_t { \
         static_cast<ThisClass*>(target)->memberFunction();       \
         return 0;                                                \
     }},

#define ON_UPDATE_COMMAND_UI(commandId, memberFunction)                \
    {::vexora::kit::docview::MessageKind::UpdateCommandUI, commandId,  \
     [](::vexora::kit::docview::CCmdTarget* target,                    \
        const ::vexora::kit::docview::MessageArgs& args) -> intptr_t { \
         static_cast<ThisClass*>(target)->memberFunction(args.cmdUI);  \
         return 0;                                                     \
     }},

#define ON_WM_CREATE()                                                  \
    {::vexora::kit::docview::MessageKind::Create, 0,                    \
     [](::vexora::kit::docview::CCmdTarget* target,                     \
        const ::vexora::kit::docview::MessageArgs& args) -> intptr_t {  \
         return static_cast<ThisClass*>(target)->OnCreate(args.create); \
     }},

#define ON_WM_DESTROY()                                           \
    {::vexora::kit::docview::MessageKind::Destroy, 0,             \
     [](::vexora::kit::docview::CCmdTarget* target,               \
        const ::vexora::kit::docview::MessageArgs&) -> intptr_t { \
         static_cast<ThisClass*>(target)->OnDestroy();            \
         return 0;                                                \
     }},

#define ON_NOTIFY_REFLECT(notifyCode, memberFunction)                               \
    {::vexora::kit::docview::MessageKind::NotifyReflect, notifyCode,                \
     [](::vexora::kit::docview::CCmdTarget* target,                                 \
        const ::vexora::kit::docview::MessageArgs& args) -> intptr_t {              \
         static_cast<ThisClass*>(target)->memberFunction(args.notify, args.result); \
         return 0;                                                                  \
     }},
