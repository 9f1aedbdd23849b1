/*
 * Supplies the memory for timed sequences and records what each one waits for. Freed frames go on
 * per-thread lists by size class and are handed out again before the heap is asked. Each
 * await_transform fills the promise's wait record with a kind, the current frame and, where
 * needed, a deadline, predicate or sequence id.
 */
#include "engine/core/coroutine.h"

#include <cstdio>
#include <exception>

#include "engine/core/world.h"

namespace eng {

using Promise = Coroutine::promise_type;

namespace {

// Frames up to kLargest bytes, in classes of kGrain; larger ones go to the heap as they come.
constexpr std::size_t kGrain = 64, kLargest = 2048, kClasses = kLargest / kGrain;

// A free frame's first bytes hold the pointer to the next one, so the lists need no memory of
// their own. What is left is released when the thread ends.
struct FreeFrames {
    void* lists[kClasses] = {};
    ~FreeFrames() {
        for (void*& head : lists)
            while (head) {
                void* next = *static_cast<void**>(head);
                ::operator delete(head);
                head = next;
            }
    }
};

thread_local FreeFrames t_frames;

// Rounds up: 64 bytes give class 0, 65 give class 1 and 2048 give class 31. Zero would wrap
// around, so callers keep it out.
std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Promise::operator new(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    std::size_t c = ClassOf(size);
    if (void* frame = t_frames.lists[c]) {
        t_frames.lists[c] = *static_cast<void**>(frame);
        return frame;
    }
    // Allocates the full class size, so the block fits any later frame of its class.
    return ::operator new((c + 1) * kGrain);
}

// The size must be the one given to operator new, since it alone decides between list and heap.
void Promise::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    std::size_t c = ClassOf(size);
    *static_cast<void**>(frame) = t_frames.lists[c];
    t_frames.lists[c] = frame;
}

void Promise::unhandled_exception() {
    std::fprintf(stderr, "trilane: an exception escaped a timed sequence\n");
    std::terminate();
}

static WaitState Begin(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    w.fromFrame = World::Current().frameCount();
    return w;
}

Promise::Awaiter Promise::await_transform(WaitForSeconds s) {
    wait = Begin(WaitKind::Seconds);
    wait.until = World::Current().time() + s.seconds;
    return {};
}

Promise::Awaiter Promise::await_transform(WaitForSecondsRealtime s) {
    wait = Begin(WaitKind::Realtime);
    wait.until = World::Current().RealTime() + s.seconds;
    return {};
}

Promise::Awaiter Promise::await_transform(WaitForEndOfFrame) {
    wait = Begin(WaitKind::EndOfFrame);
    return {};
}

Promise::Awaiter Promise::await_transform(NextFrame) {
    wait = Begin(WaitKind::NextFrame);
    return {};
}

Promise::Awaiter Promise::await_transform(WaitUntil u) {
    wait = Begin(WaitKind::Until);
    wait.predicate = std::move(u.predicate);
    return {};
}

Promise::Awaiter Promise::await_transform(CoroutineHandle h) {
    wait = Begin(WaitKind::Sequence);
    wait.sequence = h.id;
    return {};
}

}  // namespace eng
