/*
 * Plays a run scene in an engine of its own and sums up what happened, so that several track tests
 * can share one loop. Each turn lets the autopilot set its input, advances the engine by one
 * frame, measures the runner, hands the engine to the caller's callback and then looks for a
 * crash, which ends the loop. Process-wide state is made fresh before the engine exists and
 * cleared after it is gone. A separate helper narrows the streamer's catalogue to two kinds and
 * has to be applied before the first frame.
 */
#include "tests/content/track/track_run_support.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/ads/ad_network_link.h"
#include "game/run/coin_counter.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/obstacle.h"
#include "game/track/tile_manager.h"
#include "tests/support/fresh_run.h"

namespace track_run {

namespace {

// What was near the runner when it crashed: the obstacles within a few units, including those the
// crash has just switched off.
std::string DescribeCrash(eng::Engine& engine, eng::GameObject& runner) {
    std::ostringstream out;
    eng::Vector3 p = runner.transform().position();
    out << "runner at (" << p.x << ", " << p.y << ", " << p.z << ")";
    for (eng::GameObject* g : engine.objects()) {
        if (!g->GetComponent<game::Obstacle>()) continue;
        eng::Transform* parent = g->transform().parent();
        // A child obstacle is judged by its parent's state, not its own: one that the crash
        // switched off still shows up, while those on inactive tiles are left out.
        if (!(parent ? parent->gameObject().activeInHierarchy() : g->activeSelf())) continue;
        auto* c = g->GetComponent<eng::Collider>();
        if (!c) continue;
        auto b = c->WorldBounds();
        // Keeps whatever overlaps the stretch from 3 behind to 3 ahead: with the runner at 50, an
        // obstacle from 30 to 48 is listed, one ending at 46 is not.
        if (b.max.z < p.z - 3 || b.min.z > p.z + 3) continue;
        std::string tile = g->transform().root()->gameObject().name;
        out << "; " << g->name << " of " << tile << " x " << b.min.x << ".." << b.max.x << " y " << b.min.y
            << ".." << b.max.y << " z " << b.min.z << ".." << b.max.z;
    }
    return out.str();
}

}  // namespace

RunReport PlayWithAutopilot(const std::string& scene, std::uint64_t seed, double seconds,
                            const std::function<void(eng::Engine&)>& eachFrame,
                            const std::function<void(eng::Engine&)>& prepare, double dt) {
    testsupport::StartFreshRun();
    RunReport report;
    {
        // Lives in an inner block so that it is destroyed before `EndRun` is called.
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        game::AdNetworkLink::Attach(engine);
        content::RegisterScenes(engine);
        game::RunSeeds::SetBase(seed);  // the first run of the process plays the base seed's track
        engine.LoadSceneNow(scene);
        if (prepare) prepare(engine);
        auto powerUpsTaken = [] {
            return eng::PlayerPrefs::GetInt("MagnetTakeNum", 0) +
                   eng::PlayerPrefs::GetInt("GliderTakeNum", 0) +
                   eng::PlayerPrefs::GetInt("ScoreMultiplierTakenNum", 0);
        };
        // The counts are kept in the prefs, so only the difference at the end belongs to this run.
        const int powerUpsBefore = powerUpsTaken();
        content::Autopilot pilot;
        // Rounded, because a quotient a hair under a whole number would lose a frame when cut off,
        // and callers compare `frames` exactly.
        const int frames = static_cast<int>(seconds / dt + 0.5);
        float lastZ = 0;
        for (int i = 0; i < frames; ++i) {
            pilot.Play(engine);
            engine.Frame(dt);
            ++report.frames;
            eng::GameObject* runner = engine.FindWithTag("Player");
            // Such a frame is counted, but it is neither measured nor passed to `eachFrame`.
            if (!runner) continue;
            auto* controller = runner->GetComponent<game::PlayerControllerV2>();
            eng::Vector3 p = runner->transform().position();
            // Stays true once set, so measuring goes on whatever the controller reports later.
            if (controller && controller->isGameOn) report.started = true;
            if (report.started) {
                float dz = p.z - lastZ;
                if (dz < -50) {
                    ++report.shifts;
                    // Undoes the shift for the distance: from 121 to 1.2 is -119.8, which becomes
                    // 0.2 travelled.
                    dz += 120;  // the world moved back by about four tiles
                }
                // Drops steps too large or backward to be running.
                if (dz > 0 && dz < 10) report.travelled += dz;
                // Height is left out, so jumps do not count as distance from the origin.
                report.farthest = std::max(report.farthest, std::sqrt(p.x * p.x + p.z * p.z));
                if (controller && controller->isGrounded == false && controller->velocity.y == -1)
                    ++report.groundGaps;
            }
            lastZ = p.z;
            // Comes before the crash check, so the callback sees the crash frame too.
            if (eachFrame) eachFrame(engine);
            // A pause before the run has started is not taken for a crash.
            if (report.started &&
                game::GameStateManager::Instance().CurrentGameState == game::GameState::Paused) {
                ++report.crashes;
                report.crash = DescribeCrash(engine, *runner);
                break;
            }
        }
        if (game::CoinCounter::Instance) report.coins = game::CoinCounter::Instance->coins;
        report.powerUps = powerUpsTaken() - powerUpsBefore;
    }
    testsupport::EndRun();
    return report;
}

void LimitKinds(eng::Engine& engine, int a, int b) {
    auto* streamer = engine.FindObjectOfType<game::TileManager>();
    if (!streamer) return;
    // Same size as the full list, so the instance offsets stay valid. With a = 2 and b = 5, slots
    // 0 and 1 of each instance block get kinds 2 and 5 and the rest stay null.
    std::vector<eng::GameObject*> all = streamer->tilePrefabs, limited(all.size(), nullptr);
    for (int offset : {0, game::TileManager::kSecondInstance, game::TileManager::kThirdInstance}) {
        limited[offset] = all[a + offset];
        limited[1 + offset] = all[b + offset];
    }
    streamer->tilePrefabs = limited;
    // Has to match the two slots filled in each block, since the slots after them are now null.
    streamer->totalNumOfTiles = 2;
}

}  // namespace track_run
