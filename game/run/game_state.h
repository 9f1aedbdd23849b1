#pragma once
// Private to game/.
// The run's single two-valued state.
#include <cstdint>

namespace game {

enum class GameState : std::int32_t { Gameplay = 0, Paused = 1 };

}  // namespace game
