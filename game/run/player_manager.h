#pragma once
// Puts the selected character into the run scene; also the run's first-tap and game-over watcher.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"
#include "engine/runtime/engine.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class PlayerManager : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // Process-wide run flags; every run scene clears them before its first frame.
    static bool gameOver;
    static bool isGameStarted;
    static eng::Ref<PlayerManager> Instance;

    // One template per character, in the shop's order.
    std::vector<eng::Prefab> characterPrefabs;

    eng::GameObject* continueMenu = nullptr;  // the continue offer
    eng::Text* gemsText = nullptr;
    eng::Text* loveCoinText = nullptr;

    eng::GameObject* player = nullptr;       // tagged "Player", found before the first frame
    eng::GameObject* inGameStuff = nullptr;  // the in-run HUD, hidden at game over
    // The tap prompt, destroyed at the first tap; its button (the run's start control) acts then.
    eng::GameObject* startingText = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The game-over watcher: while gameOver is set, holds the run paused with the HUD hidden and
    // the obstacles near the runner off. Harmless to repeat every frame.
    void GameOver();

    // Copies the selected character's template to this object's position, once: Awake does it
    // unless the scene builder already did (to hand the runner to the other scene pieces).
    eng::GameObject* SpawnSelectedCharacter();
    eng::GameObject* spawnedCharacter() const { return spawned_.get(); }

private:
    eng::Ref<eng::GameObject> spawned_;
    bool hasSpawned_ = false;
};

}  // namespace game
