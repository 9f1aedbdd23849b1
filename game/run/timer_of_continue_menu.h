#pragma once
// The continue offer's countdown, on the offer itself. It runs out through its slider: the slider's
// minimum is 1, so it reads exactly 1 in the frame the time left first drops to 1 or below; that
// frame opens the game-over panel and banks the run's coins, and the next one hides the offer.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class TimerOfContinueMenu : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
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
    // A continue under way (its ad showing) holds the clock from the frame it starts; a continue
    // that fails lets it go on from where it stood. Each offer starts unheld.
    void Hold() { held_ = true; }
    void Release() { held_ = false; }
    bool held() const { return held_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool held_ = false;
};

}  // namespace game
