#pragma once
// Timed sequences: C++20 coroutines owned by a Behaviour and resumed by the engine's frame loop.
//
//   Coroutine Blink() {
//       co_await WaitForSeconds{0.5f};
//       co_await NextFrame{};
//   }
//   StartCoroutine(Blink());
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/coro_compat.h"

namespace eng {

struct WaitForSeconds {
    float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

// Identifies a started sequence; 0 is "none".
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

enum class WaitKind { None, Seconds, Realtime, EndOfFrame, NextFrame, Until, Sequence };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;            // Seconds: scaled time; Realtime: real time
    std::int64_t fromFrame = 0;  // the frame the wait began in: never resumes in that frame
    std::function<bool()> predicate;
    std::uint64_t sequence = 0;  // Sequence: the id waited for
};

class Coroutine {
public:
    struct promise_type {
        // Frames come from free lists by size, kept per thread: starting a sequence every few
        // seconds (a blink, a countdown) should not go to the heap each time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        WaitState wait;
        Coroutine get_return_object() { return Coroutine{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitUntil w);
        // Waits until another sequence (started with StartCoroutine) has finished.
        Awaiter await_transform(CoroutineHandle h);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

}  // namespace eng
