// The main-thread queue: order, drain rules, the slot, and dispatches from other threads.
#include "game/ads/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"

namespace game {
namespace {

// Each test owns an engine and one dispatcher; jobs go in through the static Dispatch and run when
// a frame drains the queue. The ran list records their order.
class MainThreadDispatcherTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    // Declared after engine, since members are built in order and the object needs an engine to
    // live in.
    MainThreadDispatcher& dispatcher =
        eng::GameObject::Create("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    std::vector<std::string> ran;
};

TEST_F(MainThreadDispatcherTest, RunsJobsInDispatchOrderAtTheNextDrainAndIgnoresMissingOnes) {
    engine.Frame(1.0 / 60);
    MainThreadDispatcher::Dispatch([this] { ran.push_back("a"); });
    MainThreadDispatcher::Dispatch(nullptr);
    MainThreadDispatcher::Dispatch([this] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty()) << "jobs wait for the frame loop";
    EXPECT_EQ(dispatcher.PendingJobs(), 2u) << "a missing job is not queued";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dispatcher.PendingJobs(), 0u);
}

TEST_F(MainThreadDispatcherTest, JobsQueuedByAJobRunInTheSameDrain) {
    MainThreadDispatcher::Dispatch([this] {
        ran.push_back("outer");
        // Queued while the drain is under way, yet run by it, so one frame is enough for both.
        MainThreadDispatcher::Dispatch([this] { ran.push_back("inner"); });
    });
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadDispatcherTest, TheNewestDispatcherTakesTheSlotAndADestroyedOneTakesNothing) {
    engine.Frame(1.0 / 60);
    auto& newer = eng::GameObject::Create("Second").AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(MainThreadDispatcher::Instance.get(), &newer);
    MainThreadDispatcher::Dispatch([this] { ran.push_back("x"); });
    EXPECT_EQ(newer.PendingJobs(), 1u);
    EXPECT_EQ(dispatcher.PendingJobs(), 0u);

    // Takes effect at once. The slot stays empty: it does not fall back to the first dispatcher,
    // which is still alive.
    eng::DestroyImmediate(newer.gameObject());
    EXPECT_FALSE(MainThreadDispatcher::Instance);
    MainThreadDispatcher::Dispatch([this] { ran.push_back("dropped"); });
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(ran.empty()) << "with no live dispatcher a job has nowhere to go";
}

// Under ThreadSanitizer this is the proof that the queue is guarded: four threads dispatch while
// the main thread drains, and every job runs once, on the main thread, each thread's in order.
TEST_F(MainThreadDispatcherTest, DispatchFromOtherThreadsWhileTheMainThreadDrains) {
    constexpr int kThreads = 4, kJobs = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Sized before the workers start. It and offMain are touched by the jobs, which run on the
    // main thread, so neither needs a lock.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    // Atomic because the workers raise it while the main thread reads it.
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kJobs; ++i)
                MainThreadDispatcher::Dispatch([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            // Raised after a worker's last dispatch, so a count of 4 means all 2000 jobs are
            // queued.
            ++finished;
        });
    while (finished < kThreads) engine.Frame(1.0 / 60);
    for (auto& w : workers) w.join();
    // Runs the jobs that arrived after the loop's last drain.
    engine.Frame(1.0 / 60);

    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        // A size of 500 rules out lost jobs, and the values below rule out doubles and show each
        // thread's order. The threads may interleave freely.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kJobs)) << "thread " << t;
        for (int i = 0; i < kJobs; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

}  // namespace
}  // namespace game
