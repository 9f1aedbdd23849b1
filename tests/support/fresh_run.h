#pragma once
// The process-wide state a run leaves behind (the game state, the run's static flags, the simulated
// ads network), put back as a fresh process has it, so one test's run cannot leak into the next.
// Header only: the support sources are linked into every test program, this needs game/.
#include "engine/ads/ad_network.h"
#include "game/run/game_state_manager.h"
#include "game/run/process_state.h"

namespace testsupport {

// Before a run: a fresh game state and run flags, and a fresh ads network with these settings.
inline eng::ads::AdNetwork& StartFreshRun(eng::ads::AdSettings ads = {}) {
    game::ResetProcessState();
    return eng::ads::AdNetwork::Reset(ads);
}

// After a run: drops the completions still pending on the network (they point into the run's
// objects) and the game state the run left.
inline void EndRun() {
    eng::ads::AdNetwork::Reset();
    game::GameStateManager::ResetToProcessStart();
}

}  // namespace testsupport
