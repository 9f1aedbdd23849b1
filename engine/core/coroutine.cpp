#include "engine/core/coroutine.h"

#include <cstdio>
#include <exception>

#include "engine/core/engine.h"

namespace eng {

using Promise = Coroutine::promise_type;

void Promise::unhandled_exception() {
    std::fprintf(stderr, "trilane: an exception escaped a timed sequence\n");
    std::terminate();
}

static WaitState Begin(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    w.fromFrame = Engine::Current().frameCount();
    return w;
}

Promise::Awaiter Promise::await_transform(WaitForSeconds s) {
    wait = Begin(WaitKind::Seconds);
    wait.until = Engine::Current().time() + s.seconds;
    return {};
}

Promise::Awaiter Promise::await_transform(WaitForSecondsRealtime s) {
    wait = Begin(WaitKind::Realtime);
    wait.until = Engine::Current().RealTime() + s.seconds;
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
