/*
 * Start hands the wait to a coroutine, which resumes after kOnFor and deactivates its own object.
 */
#include "game/pickups/coin_detector.h"

#include "engine/core/game_object.h"

namespace game {

void CoinDetector::Start() {
    StartCoroutine(SwitchOff());
}

eng::Coroutine CoinDetector::SwitchOff() {
    co_await eng::WaitForSeconds{kOnFor};
    gameObject().SetActive(false);
}

}  // namespace game
