#pragma once
// Private to game/.
// The runner's lane.
#include <cstdint>

namespace game {

enum class SIDE : std::int32_t { Left = 0, Mid = 1, Right = 2 };

}  // namespace game
