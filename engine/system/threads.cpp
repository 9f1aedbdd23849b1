/*
 * Combines the build's thread support, a test override and an environment variable into one
 * answer; any of them can rule threads out.
 */
#include "engine/system/threads.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace eng::Threads {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kBuiltWithThreads = false;
#else
constexpr bool kBuiltWithThreads = true;
#endif

std::atomic<bool> forcedSingle{false};

bool AskedForNone() {
    // The environment is read once, on first use, so later changes to the variable have no effect.
    static const bool asked = [] {
        const char* v = std::getenv("TRILANE_NO_THREADS");
        return v && std::strcmp(v, "1") == 0;
    }();
    return asked;
}

}  // namespace

bool Available() {
    return kBuiltWithThreads && !forcedSingle.load() && !AskedForNone();
}

void SetSingleThreadedForTests(bool singleThreaded) {
    forcedSingle.store(singleThreaded);
}

}  // namespace eng::Threads
