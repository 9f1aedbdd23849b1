/*
 * Carries jobs from the calling thread to the one that drains, in queued order. Awake makes its
 * queue the target of Dispatch; Update or a direct Drain empties it. targetLock guards the choice
 * of queue, the queue's own lock its jobs.
 */
#include "game/ads/main_thread_dispatcher.h"

#include <utility>

namespace game {

eng::Ref<MainThreadDispatcher> MainThreadDispatcher::Instance;
std::mutex MainThreadDispatcher::targetLock;
std::weak_ptr<MainThreadDispatcher::JobQueue> MainThreadDispatcher::target;

void MainThreadDispatcher::Dispatch(Job job) {
    if (!job) return;
    std::shared_ptr<JobQueue> queue;
    {
        std::lock_guard hold(targetLock);
        // Holding a shared pointer keeps the queue alive after targetLock is released, even if its
        // dispatcher goes meanwhile.
        queue = target.lock();
    }
    // With no target the job is dropped, not kept for a later dispatcher.
    if (!queue) return;
    std::lock_guard hold(queue->lock);
    queue->jobs.push_back(std::move(job));
}

std::size_t MainThreadDispatcher::PendingJobs() const {
    std::lock_guard hold(jobs->lock);
    return jobs->jobs.size();
}

void MainThreadDispatcher::Awake() {
    Instance = this;
    std::lock_guard hold(targetLock);
    target = jobs;
}

void MainThreadDispatcher::Update() {
    Drain();
}

void MainThreadDispatcher::Drain() {
    // One job at a time, run outside the lock: a job may dispatch more, and those run in this
    // same drain.
    for (;;) {
        Job job;
        {
            std::lock_guard hold(jobs->lock);
            if (jobs->jobs.empty()) return;
            job = std::move(jobs->jobs.front());
            jobs->jobs.pop_front();
        }
        if (job) job();
    }
}

void MainThreadDispatcher::OnDestroy() {
    std::lock_guard hold(targetLock);
    // A newer dispatcher may already have taken over the target; an older one's end must not cut
    // it off.
    if (target.lock() == jobs) target.reset();
}

}  // namespace game
