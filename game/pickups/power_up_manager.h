#pragma once
// Runs the three power-ups of a run: the magnet, the glider and the score multiplier, each for a
// time set by its upgrade level, with a countdown slider and a mission counter each.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class PlayerControllerV2;

class PowerUpManager : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // The first manager keeps the slot.
    static eng::Ref<PowerUpManager> Instance;

    int scoreMultiplierTakenNum = 0, magnetTakeNum = 0, gliderTakeNum = 0;
    eng::Text* scoreMultiplierTakenNumText = nullptr;
    eng::Text* magnetTakeNumText = nullptr;
    eng::Text* gliderTakeNumText = nullptr;

    float durationOnGlider = 5, durationOfMagnet = 5, durationOfScoreMultiplier = 5;

    eng::GameObject* player = nullptr;
    PlayerControllerV2* playerController = nullptr;
    eng::GameObject* coinDetector = nullptr;  // its first child is the magnet's volume

    bool magnetOn = false;
    bool scoreMultiplierStatus = false;
    eng::CoroutineHandle activateCoinRoutine, scoreMultiplyRoutine;

    eng::Slider* gliderPowerUpSlider = nullptr;
    eng::Slider* magnetSlider = nullptr;
    eng::Slider* scoreMultiplierSlider = nullptr;
    bool gliderSliderOn = false, magnetSliderOn = false, scoreMultSliderOn = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The glider's wind stops (its time ran out, the runner crashed, the run is left).
    static void StopWind();

    void PlayerOnGlider();
    void MagnetPowerOn();
    void MagnetPowerOff();
    void ScoreMultiplierOn();
    void ScoreMultiplierOff();

    eng::Coroutine GliderOn();
    eng::Coroutine ActivateCoin();
    eng::Coroutine ScoreMultiply();

private:
    eng::GameObject* DetectorVolume() const;
};

}  // namespace game
