// The module and its per-thread table of message loops; see app_module.h.
#include "kit/single_window/app_module.h"

#include <atomic>

#include "kit/single_window/message_loop.h"

namespace vexora::kit::single_window {
namespace {

// Keeps one process-wide pointer to the current module and, in each module, a locked map from
// thread id to message loop. Init has to run before loops can be added; PostQuitMessage then goes
// through the current module to the calling thread's loop. The pointer is atomic because it is
// read without a module's lock.
std::atomic<CAppModule*> currentModule{nullptr};

}  // namespace

CAppModule::~CAppModule() {
    Term();
}

bool CAppModule::Init(const ResourceModule& resourceSet) {
    std::lock_guard guard(lock);
    if (messageLoops) return false;
    messageLoops = std::make_unique<std::map<std::thread::id, CMessageLoop*>>();
    resources = &resourceSet;
    currentModule.store(this);
    return true;
}

void CAppModule::Term() {
    std::lock_guard guard(lock);
    messageLoops.reset();
    CAppModule* self = this;
    // Clears the pointer only while it still names this module: after A.Init, B.Init and A.Term, B
    // stays current. A failed exchange overwrites `self`, hence the local copy.
    currentModule.compare_exchange_strong(self, nullptr);
}

bool CAppModule::IsInitialized() const {
    std::lock_guard guard(lock);
    return messageLoops != nullptr;
}

bool CAppModule::AddMessageLoop(CMessageLoop* loop) {
    std::lock_guard guard(lock);
    if (!messageLoops || loop == nullptr) return false;
    // emplace keeps a loop already registered for this thread and reports false.
    return messageLoops->emplace(std::this_thread::get_id(), loop).second;
}

bool CAppModule::RemoveMessageLoop() {
    std::lock_guard guard(lock);
    return messageLoops && messageLoops->erase(std::this_thread::get_id()) == 1;
}

CMessageLoop* CAppModule::GetMessageLoop() const {
    return GetMessageLoop(std::this_thread::get_id());
}

CMessageLoop* CAppModule::GetMessageLoop(std::thread::id thread) const {
    std::lock_guard guard(lock);
    if (!messageLoops) return nullptr;
    auto it = messageLoops->find(thread);
    return it != messageLoops->end() ? it->second : nullptr;
}

CAppModule* CAppModule::Current() {
    return currentModule.load();
}

void PostQuitMessage(int exitCode) {
    CAppModule* module = CAppModule::Current();
    CMessageLoop* loop = module != nullptr ? module->GetMessageLoop() : nullptr;
    if (loop != nullptr) loop->Quit(exitCode);
}

}  // namespace vexora::kit::single_window
