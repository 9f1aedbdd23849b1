#include "game/run/timer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/text/number_format.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"

namespace game {

eng::Ref<Timer> Timer::Instance;

void Timer::Awake() {
    if (!Instance) Instance = this;
}

void Timer::Start() {
    timerActive = false;
    currentTime = static_cast<float>(startSeconds);
}

void Timer::StartTimer() {
    timerActive = true;
    if (timerPanel) timerPanel->SetActive(true);
    // A reward that continues the run comes while its ad still covers the silenced game: the
    // first beep waits for the game to go on, or the player would never hear it.
    const eng::Engine& engine = eng::Engine::Current();
    if (engine.isSuspended && engine.isSuspended())
        firstBeepOwed_ = true;
    else
        AudioManager::Play("Countdown");
}

void Timer::StopTimer() {
    timerActive = false;
    if (timerPanel) timerPanel->SetActive(false);
    currentTime = static_cast<float>(startSeconds);
    AudioManager::Play("CountdownGo");
    Score::stopWatchActive = true;
    GameStateManager::Instance().SetState(newGameState);
}

void Timer::HoldTimer() {
    if (!timerActive) return;
    timerActive = false;
    if (timerPanel) timerPanel->SetActive(false);
}

void Timer::Update() {
    if (firstBeepOwed_) {
        firstBeepOwed_ = false;
        if (timerActive) AudioManager::Play("Countdown");
    }
    if (timerActive) {
        const float before = currentTime;
        currentTime -= eng::Time::deltaTime();
        // A beep whenever the number shown changes; a higher one as the run goes on.
        if (currentTime > 1.0f && std::lround(before) != std::lround(currentTime))
            AudioManager::Play("Countdown");
        // Ends with one second still on the counter: the player sees 3, 2, 1.
        if (currentTime <= 1.0f) StopTimer();
    }
    if (currentTimeText && (currentTimeText != shownOn_ || currentTime != shownTime_)) {
        currentTimeText->text = eng::FormatF0(currentTime);
        shownOn_ = currentTimeText;
        shownTime_ = currentTime;
    }
}

void Timer::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(timerPanel, "Timer.timerPanel");
}

}  // namespace game
