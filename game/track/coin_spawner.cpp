/*
 * Each time it is enabled, the spawner takes one object from ObjectPoolV2, moves it to its own
 * position and activates it.
 */
#include "game/track/coin_spawner.h"

#include "engine/core/game_object.h"
#include "game/track/object_pool_v2.h"

namespace game {

void CoinSpawner::OnEnable() {
    if (!ObjectPoolV2::instance) return;
    eng::GameObject* coins = ObjectPoolV2::instance->GetObjectFromPool();
    if (!coins) return;
    coins->transform().SetPosition(transform().position());
    coins->SetActive(true);
}

}  // namespace game
