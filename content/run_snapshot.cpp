#include "content/run_snapshot.h"

#include "content/content.h"
#include "engine/core/engine.h"

namespace content {

std::optional<RunSnapshot> SnapshotRun() {
    eng::Engine& engine = eng::Engine::Current();
    if (!IsRunScene(engine.activeScene().name)) return std::nullopt;
    RunSnapshot run;
    eng::GameObject* player = engine.FindWithTag("Player");
    if (player) run.player = player->transform().position();
    // score, multiplier and stopWatchActive come from game::Score, coins from game::CoinCounter and
    // side from the PlayerControllerV2 on `player`; until those are wired they keep their defaults.
    return run;
}

}  // namespace content
