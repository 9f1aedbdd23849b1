#pragma once
// Runs work on the main thread, once per frame. The ads network calls back from its own thread;
// its handlers queue their work here so that scene objects and the store are only ever touched
// from the frame loop.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class MainThreadDispatcher : public eng::Behaviour {
public:
    using Job = std::function<void()>;

    // The queue that Dispatch feeds: the newest dispatcher always takes the slot.
    static eng::Ref<MainThreadDispatcher> Instance;

    // Safe from any thread. A missing job is ignored; with no dispatcher alive the job is dropped
    // (nothing would ever run it).
    static void Dispatch(Job job);

    // Jobs waiting for the next drain.
    std::size_t PendingJobs() const;
    // Runs every waiting job now (Update does this each frame; the ads link does it while an ad
    // holds the game, so what the network reports is dealt with as it happens).
    void Drain();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Guarded by its own lock, so Dispatch and the drain can meet from different threads.
    struct JobQueue {
        mutable std::mutex lock;
        std::deque<Job> jobs;
    };
    std::shared_ptr<JobQueue> jobs = std::make_shared<JobQueue>();

    // The queue Dispatch feeds. Held weakly under its own lock: other threads read it while the
    // main thread replaces it (the Ref slot above is main-thread only).
    static std::mutex targetLock;
    static std::weak_ptr<JobQueue> target;
};

}  // namespace game
