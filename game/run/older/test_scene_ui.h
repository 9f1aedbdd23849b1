#pragma once
// Private to game/.
// The test scene's stand-in for the game-over flow: the same panel texts and high-score check.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class TestSceneUI : public eng::Behaviour {
public:
    static eng::Ref<TestSceneUI> Instance;

    eng::Text* playAgainCoinText = nullptr;
    eng::GameObject* gameOverPanel = nullptr;
    eng::Text* scoreAchieved = nullptr;
    eng::GameObject* highScorePanel = nullptr;

    void GameOverTest();
    void PlayAgainTest();
    void CheckIfThisIsHighScore(int currentScore);

    void Awake() override;
    void Update() override;
};

}  // namespace game
