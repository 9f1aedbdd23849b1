/*
 * Hides all its items, then on a lucky draw shows a random one.
 */
#include "game/track/rare_item_holder.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void RareItemHolder::Start() {
    for (eng::GameObject* item : rareItems)
        if (item) item->SetActive(false);
    // The items are already hidden here, so the other five draws out of six leave the spot empty.
    if (eng::Random::Range(0, kOneIn) != 0 || rareItems.empty()) return;
    if (eng::GameObject* chosen = rareItems[eng::Random::Range(0, static_cast<int>(rareItems.size()))])
        chosen->SetActive(true);
}

}  // namespace game
