/*
 * Touching the player places a pooled effect where the gem is, raises the stored gem total and
 * hides the gem.
 */
#include "game/pickups/gem.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/prefs/player_prefs.h"
#include "game/schema/pref_keys.h"
#include "game/track/object_pool.h"

namespace game {

void Gem::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // With every effect in use the gem still counts, unseen.
    if (eng::GameObject* effect = ObjectPool::instance ? ObjectPool::instance->GetPooledObject() : nullptr) {
        effect->transform().SetPosition(transform().position());
        effect->SetActive(true);
    }
    eng::PlayerPrefs::AddInt(keys::TotalGems, 1);
    // Switched off, not destroyed, so the same object can be enabled again.
    gameObject().SetActive(false);
}

}  // namespace game
