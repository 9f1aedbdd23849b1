#include "game/pickups/coin_by_me.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/saturate.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/pickups/coin_move_by_me.h"
#include "game/run/coin_counter.h"

namespace game {

void CoinByMe::Start() {
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerTransform = &player->transform();
    coinMoveScript = GetComponent<CoinMoveByMe>();
}

void CoinByMe::OnEnable() {
    coinMove = false;
}

void CoinByMe::OnTriggerEnter(eng::Collider& other) {
    eng::Transform* parent = other.transform().parent();
    if (parent && parent->gameObject().CompareTag("Coin detector")) {
        coinMove = true;
        return;
    }
    if (!other.gameObject().CompareTag("Player Bubble")) return;
    // A coin touched twice in one step is still one coin.
    if (gameObject().destroyPending()) return;
    if (CoinCounter::Instance)
        CoinCounter::Instance->coins = eng::SaturatingAdd(CoinCounter::Instance->coins, 1);
    if (AudioManager::instance) AudioManager::instance->PlaySound("PickUp");
    eng::Destroy(gameObject());
}

void CoinByMe::Update() {
    if (coinMove) MoveTowardsPlayer();
}

void CoinByMe::MoveTowardsPlayer() {
    if (!playerTransform) return;
    eng::Transform& t = transform();
    t.SetPosition(eng::Vector3::MoveTowards(t.position(), playerTransform->position(),
                                            moveSpeed * eng::Time::deltaTime()));
}

}  // namespace game
