#pragma once
// The resume countdown: three seconds on its own panel, at whose end the stopwatch restarts and
// the run goes back to Gameplay. Used after a pause, a continue and the booster buy panels.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"
#include "game/run/game_state.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class Timer : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    static eng::Ref<Timer> Instance;

    eng::GameObject* timerPanel = nullptr;
    bool timerActive = false;
    float currentTime = 0;  // seconds left
    int startSeconds = 3;
    eng::Text* currentTimeText = nullptr;

    // Shows the panel and runs the countdown on from where it stands (it is reset at each end).
    void StartTimer();
    void StopTimer();
    // Holds a running countdown where it is, panel hidden, without its end: the pause button
    // uses it so that the run cannot resume behind the pause panel. StartTimer carries on.
    void HoldTimer();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    GameState newGameState = GameState::Gameplay;  // nothing changes it
    // The value the label was last written for: the label is written again only when it changes.
    float shownTime_ = 0;
    bool firstBeepOwed_ = false;  // started behind an ad: the first beep waits for the game
    eng::Text* shownOn_ = nullptr;
};

}  // namespace game
