// CAppModule: the program's module. It holds the program's resource module, which windows load
// their menus, strings, icons, accelerators and dialog templates from, and keeps the table of
// message loops, one per thread, under its own lock so that a thread can find its loop while others
// register theirs. PostQuitMessage ends the calling thread's loop. Covered by
// tests/kit/single_window/app_module_test.cpp.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/resources/resource_module.h"

namespace vexora::kit::single_window {

class CMessageLoop;

class CAppModule {
  public:
    CAppModule() = default;
    ~CAppModule();
    CAppModule(const CAppModule&) = delete;
    CAppModule& operator=(const CAppModule&) = delete;

    // Makes the table of loops and becomes the module that windows load resources through:
    // `resources`, the program's own, which must outlive the module's use. False when the
    // module is already initialised.
    bool Init(const ResourceModule& resources);
    // Drops the table; the loops themselves belong to their threads.
    void Term();
    bool IsInitialized() const;

    // The calling thread's loop. Adding fails when the thread has one or the module is not
    // initialised; removing fails when the thread has none.
    bool AddMessageLoop(CMessageLoop* loop);
    bool RemoveMessageLoop();
    CMessageLoop* GetMessageLoop() const;
    CMessageLoop* GetMessageLoop(std::thread::id thread) const;

    // The program's resources; the empty module before Init.
    const ResourceModule& GetResourceInstance() const { return *resources; }

    // The module that was initialised last and not yet terminated, or nullptr.
    static CAppModule* Current();

  private:
    mutable std::mutex lock;
    std::unique_ptr<std::map<std::thread::id, CMessageLoop*>> messageLoops;
    const ResourceModule* resources = &ResourceModule::Empty();
};

// Ends the calling thread's message loop with `exitCode` (once it has finished the event in
// hand). Without a loop for the thread nothing happens.
void PostQuitMessage(int exitCode);

}  // namespace vexora::kit::single_window
