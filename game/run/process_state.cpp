/*
 * Restores the statics that outlive a scene, through their owner's reset where there is one and by
 * plain assignment otherwise.
 */
#include "game/run/process_state.h"

#include "game/replay/ghost_race.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"
#include "game/runner/swipe_manager.h"
#include "game/settings/controls.h"

namespace game {

void ResetProcessState() {
    GameStateManager::ResetToProcessStart();
    RunSeeds::ResetToProcessStart();
    GhostRace::ResetToProcessStart();
    Score::stopWatchActive = false;
    // Clears only the whole-number count; the running time it is rounded from is zeroed by
    // Score::Start.
    Score::scoreCount = 0;
    PlayerManager::gameOver = false;
    PlayerManager::isGameStarted = false;
    Controls::UseDefaults();
    SwipeManager::tap = SwipeManager::swipeLeft = SwipeManager::swipeRight = SwipeManager::swipeUp =
        SwipeManager::swipeDown = false;
}

}  // namespace game
