#include "game/runner/frame_rate_manager.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

namespace {
constexpr double kSpinMargin = 0.01;  // the last 10 ms are spun, not slept
}

void FrameRateManager::Awake() {
    eng::QualitySettings::SetVSyncCount(0);
    eng::Application::SetTargetFrameRate(MaxRate);
    currentFrameTime = eng::Engine::Current().RealTime();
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
        double t = engine.RealTime();
        double sleepTime = currentFrameTime - t - kSpinMargin;
        if (sleepTime > 0) engine.clock().Sleep(std::floor(sleepTime * 1000.0) / 1000.0);
        if (t < currentFrameTime)
            while (t < currentFrameTime) t = engine.RealTime();
    }
}

}  // namespace game
