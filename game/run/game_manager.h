#pragma once
// The run's referee: the crash opens the continue offer, a continue (paid or watched) resumes the
// run, and the game-over panel shows the run's result and records the high score.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class PlayerControllerV2;

class GameManager : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    static eng::Ref<GameManager> Instance;

    // Activated at the run's start and again 2 s after each continue (the booster offers).
    std::vector<eng::GameObject*> objectsToEnableWhenGameStarts;
    eng::Text* text = nullptr;  // test display of the glider upgrade level
    PlayerControllerV2* playerController = nullptr;

    eng::Button* playAgainButton = nullptr;  // continue with play-again coins
    eng::Text* playAgainCoinNumText = nullptr;
    eng::Text* playAgainPriceText = nullptr;
    int playAgainPrice = 1;  // doubles with each paid continue of the run
    eng::GameObject* continueMenu = nullptr;

    eng::GameObject* gameOverPanel = nullptr;
    eng::Text* scoreAchieved = nullptr;
    eng::Text* coinCollected = nullptr;
    eng::GameObject* highScorePanel = nullptr;
    eng::Text* highScoreText = nullptr;

    // The crash. Safe to repeat for one crash: only the first call changes the state.
    void GameOver();
    // The run is over (the offer ran out, or End run): true the first time only, so its coins
    // are banked once. No continue resumes a run that is over.
    bool EndRun();
    bool runOver() const { return runOver_; }
    void SecondChance();
    void SecondChanceReward();
    void PlayAgain();
    void ToMenu();
    void StartButtonEvents();
    void CheckIfThisIsHighScore(int currentScore);
    // The game-over panel's score and coins, written as it opens (an interstitial may cover the
    // game in that same frame, and the panel must not wait behind it with a zero) and each frame.
    void FillGameOverPanel();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    eng::Coroutine StartButtonEventsLater();
    bool runOver_ = false;
};

}  // namespace game
