/*
 * On each enabling, switches the tile's gem containers, obstacles and power-up holders back on, so
 * a recycled tile is complete again.
 */
#include "game/track/tile.h"

#include "engine/core/game_object.h"

namespace game {

void Tile::OnEnable() {
    for (auto& gem : gemContainers)
        if (gem) gem->SetActive(true);
    for (auto& obstacle : obstacles)
        if (obstacle && !obstacle->activeInHierarchy()) obstacle->SetActive(true);
    for (auto& holder : powerUpHolders)
        if (holder) holder->SetActive(true);
}

}  // namespace game
