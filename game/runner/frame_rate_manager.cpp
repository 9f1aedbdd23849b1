#include "game/runner/frame_rate_manager.h"

#include <cmath>

#include "engine/runtime/engine.h"

namespace game {

void FrameRateManager::Awake() {
    eng::QualitySettings::SetVSyncCount(0);
    eng::Application::SetTargetFrameRate(MaxRate);
    currentFrameTime = eng::Engine::Current().clock().Now();
    StartCoroutine(WaitForNextFrame());
}

eng::Coroutine FrameRateManager::WaitForNextFrame() {
    for (;;) {
        co_await eng::WaitForEndOfFrame{};
        eng::Engine& engine = eng::Engine::Current();
        // Deadlines advance from the moment of creation: after a slow frame they lie in the past
        // and the following frames run unpaced until the schedule is met again.
        currentFrameTime += 1.0 / TargetFrameRate;
        if (engine.clock().PacedByHost()) continue;
        double t = engine.clock().Now();
        // Sleep until the machine's usual worst oversleep before the deadline, spin the rest.
        double sleepTime = currentFrameTime - t - oversleep_.Margin();
        if (sleepTime > 0) {
            const double asked = std::floor(sleepTime * 1000.0) / 1000.0;
            engine.clock().Sleep(asked);
            const double woke = engine.clock().Now();
            oversleep_.Add(woke - t - asked);
            t = woke;
        }
        while (t < currentFrameTime) t = engine.clock().Now();
    }
}

}  // namespace game
