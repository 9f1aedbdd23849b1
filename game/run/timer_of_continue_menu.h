#pragma once
// The continue offer's countdown, on the offer itself. It runs out through its slider: the slider's
// minimum is 1, so it reads exactly 1 in the frame the time left first drops to 1 or below; that
// frame opens the game-over panel and banks the run's coins, and the next one hides the offer.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class TimerOfContinueMenu : public eng::Behaviour {
public:
    static eng::Ref<TimerOfContinueMenu> Instance;

    eng::Slider* timeSlider = nullptr;
    eng::Text* currentTimeText = nullptr;
    eng::GameObject* continueMenu = nullptr;
    eng::GameObject* gameOverPanel = nullptr;
    bool timerActive = false;
    float currentTime = 3;
    int startSeconds = 3;

    void StartTimer() { timerActive = true; }
    void StopTimer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace game
