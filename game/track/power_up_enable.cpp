/*
 * Makes one draw at start and, when it hits, switches off the listed power-ups before showing one
 * of them.
 */
#include "game/track/power_up_enable.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/wiring.h"

namespace game {

void PowerUpEnable::Start() {
    // On the other two outcomes the objects keep the state the scene gave them.
    if (eng::Random::Range(0, kOneIn) != 0) return;
    for (eng::GameObject* p : powerUps)
        if (p) p->SetActive(false);
    if (powerUps.empty()) return;
    // A null entry can be drawn too, and the spot then shows none of them.
    if (eng::GameObject* chosen = powerUps[eng::Random::Range(0, static_cast<int>(powerUps.size()))])
        chosen->SetActive(true);
}

void PowerUpEnable::CheckWiring(eng::Wiring& wiring) const {
    wiring.RequireAll(powerUps, "PowerUpEnable.powerUps");
}

}  // namespace game
