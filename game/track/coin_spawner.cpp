#include "game/track/coin_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "game/track/object_pool_v2.h"

namespace game {

void CoinSpawner::OnEnable() {
    if (!ObjectPoolV2::instance) return;
    eng::GameObject* coins = ObjectPoolV2::instance->GetObjectFromPool();
    if (!coins) return;
    coins->transform().SetPosition(transform().position());
    coins->SetActive(true);
}

// A run scene has the coin pool; without it every spawn point stays empty.
void CoinSpawner::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(ObjectPoolV2::instance.get(), "CoinSpawner.ObjectPoolV2::instance");
}

}  // namespace game
