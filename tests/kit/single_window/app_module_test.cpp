// The module's per-thread table of message loops: each thread adds, finds and removes its own
// loop while others do the same, and the table follows the module's Init and Term.
#include "kit/single_window/app_module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kit/single_window/message_loop.h"
#include "kit/support/test_resources.h"

namespace vexora::kit::single_window {
namespace {

// Walks one module through its life on one thread; the calls build on each other, so their order
// is part of the test.
TEST(AppModuleTest, TableFollowsInitAndTerm) {
    CAppModule module;
    CMessageLoop loop;
    EXPECT_FALSE(module.AddMessageLoop(&loop));  // no table before Init
    EXPECT_TRUE(module.Init(test_support::ScribeFrameResources()));
    // A second Init without a Term in between is refused, and the first one stays in force:
    // Current() still names this module and the add below succeeds.
    EXPECT_FALSE(module.Init(test_support::ScribeFrameResources()));
    EXPECT_EQ(CAppModule::Current(), &module);
    EXPECT_TRUE(module.AddMessageLoop(&loop));
    EXPECT_EQ(module.GetMessageLoop(), &loop);
    // Term runs while `loop` is still registered, so the entry goes with the table: the lookup
    // gives null and the remove at the end has nothing to take out.
    module.Term();
    EXPECT_FALSE(module.IsInitialized());
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
    EXPECT_EQ(CAppModule::Current(), nullptr);
    EXPECT_FALSE(module.RemoveMessageLoop());
}

// The cases share one module and run in order, each starting from what the one before left. "add
// second while first is there" is refused just because "add first" came earlier, so moving a case
// changes what the others should expect.
TEST(AppModuleTest, AddFindAndRemoveOnOneThread) {
    CAppModule module;
    ASSERT_TRUE(module.Init(test_support::ScribeFrameResources()));
    CMessageLoop first;
    CMessageLoop second;
    struct Case {
        const char* step;
        bool (*run)(CAppModule&, CMessageLoop&, CMessageLoop&);
        bool expected;
        // Used as an index into the `expected` array in the loop below, so the numbers and the
        // order of that array must change together.
        int found;  // 0: none, 1: first, 2: second afterwards
    };
    const Case cases[] = {
        {"remove with none",
         [](CAppModule& m, CMessageLoop&, CMessageLoop&) { return m.RemoveMessageLoop(); }, false,
         0},
        {"add null",
         [](CAppModule& m, CMessageLoop&, CMessageLoop&) { return m.AddMessageLoop(nullptr); },
         false, 0},
        {"add first",
         [](CAppModule& m, CMessageLoop& a, CMessageLoop&) { return m.AddMessageLoop(&a); }, true,
         1},
        {"add second while first is there",
         [](CAppModule& m, CMessageLoop&, CMessageLoop& b) { return m.AddMessageLoop(&b); }, false,
         1},
        {"remove",
         [](CAppModule& m, CMessageLoop&, CMessageLoop&) { return m.RemoveMessageLoop(); }, true,
         0},
        {"add second",
         [](CAppModule& m, CMessageLoop&, CMessageLoop& b) { return m.AddMessageLoop(&b); }, true,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(module, first, second), c.expected);
        CMessageLoop* const expected[] = {nullptr, &first, &second};
        EXPECT_EQ(module.GetMessageLoop(), expected[c.found]);
        // Asking with the calling thread's id must give the same answer as asking without one.
        EXPECT_EQ(module.GetMessageLoop(std::this_thread::get_id()), expected[c.found]);
    }
}

// Many threads register, look up and remove their own loops at once; each only ever sees its
// own, and others' lookups from outside find the right one while it is there.
TEST(AppModuleTest, ThreadsKeepTheirOwnLoops) {
    struct Case {
        int threads;
        int rounds;
    };
    const Case cases[] = {{2, 200}, {8, 100}, {16, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threads);
        CAppModule module;
        ASSERT_TRUE(module.Init(test_support::ScribeFrameResources()));
        // Sized once and not resized afterwards, because the workers keep pointers into `loops`.
        // Each worker writes just its own element of `ids`, so the vectors need no lock.
        std::vector<CMessageLoop> loops(static_cast<size_t>(c.threads));
        std::vector<std::thread::id> ids(static_cast<size_t>(c.threads));
        // The workers only count mismatches; the main thread checks the sum once, after they have
        // all been joined.
        std::atomic<int> failures{0};
        std::atomic<int> ready{0};
        std::atomic<bool> checked{false};
        std::vector<std::thread> workers;
        for (int t = 0; t < c.threads; ++t) {
            // `t` is captured by value because the loop goes on changing it while the worker runs.
            // The rest is captured by reference, which holds because every worker is joined before
            // those locals go out of scope.
            workers.emplace_back([&, t] {
                CMessageLoop* mine = &loops[static_cast<size_t>(t)];
                ids[static_cast<size_t>(t)] = std::this_thread::get_id();
                for (int r = 0; r < c.rounds; ++r) {
                    if (!module.AddMessageLoop(mine)) ++failures;
                    if (module.GetMessageLoop() != mine) ++failures;
                    // Adding the very same loop again is refused too: a thread has room for one
                    // entry, whatever the pointer.
                    if (module.AddMessageLoop(mine)) ++failures;
                    if (!module.RemoveMessageLoop()) ++failures;
                    if (module.GetMessageLoop() != nullptr) ++failures;
                }
                // Once more, and stay registered until the main thread has looked.
                if (!module.AddMessageLoop(mine)) ++failures;
                // Comes after the id is written and the loop is added. Once the main thread reads
                // the full count from this atomic, it also sees those writes and can use `ids`
                // without a race.
                ++ready;
                while (!checked.load()) std::this_thread::yield();
                if (!module.RemoveMessageLoop()) ++failures;
            });
        }
        while (ready.load() < c.threads) std::this_thread::yield();
        for (int t = 0; t < c.threads; ++t) {
            EXPECT_EQ(module.GetMessageLoop(ids[static_cast<size_t>(t)]),
                      &loops[static_cast<size_t>(t)]);
        }
        EXPECT_EQ(module.GetMessageLoop(), nullptr);  // the main thread has none
        // Lets the workers go on to their last remove. It has to come after the lookups above,
        // which need the loops registered, and before the joins, which would otherwise wait
        // forever.
        checked = true;
        for (std::thread& worker : workers) worker.join();
        EXPECT_EQ(failures.load(), 0);
        for (int t = 0; t < c.threads; ++t) {
            EXPECT_EQ(module.GetMessageLoop(ids[static_cast<size_t>(t)]), nullptr);
        }
    }
}

// Both threads have a loop registered in the same module, and the codes 7 and 3 differ, so a quit
// that reached the wrong loop would show in the result.
TEST(AppModuleTest, PostQuitMessageEndsOnlyTheCallersLoop) {
    CAppModule module;
    ASSERT_TRUE(module.Init(test_support::ScribeFrameResources()));
    CMessageLoop mine;
    ASSERT_TRUE(module.AddMessageLoop(&mine));
    std::thread other([&] {
        CMessageLoop theirs;
        module.AddMessageLoop(&theirs);
        PostQuitMessage(7);  // ends `theirs`, which has not run yet
        EXPECT_EQ(theirs.Run(), 7);
        // `theirs` lives on this thread's stack, so it is taken out of the table before the lambda
        // ends and the pointer goes stale.
        module.RemoveMessageLoop();
    });
    other.join();
    PostQuitMessage(3);
    EXPECT_EQ(mine.Run(), 3);
    EXPECT_TRUE(module.RemoveMessageLoop());
}

}  // namespace
}  // namespace vexora::kit::single_window
