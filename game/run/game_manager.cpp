#include "game/run/game_manager.h"

namespace game {

eng::Ref<GameManager> GameManager::Instance;

void GameManager::GameOver() {}

}  // namespace game
