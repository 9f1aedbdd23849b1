/*
 * Copies the state of the run in progress out of the game's static state and scene objects into
 * one plain struct. Score, seed and the daily flag are read directly. The multiplier, coins,
 * player, camera and ghost are looked up first, and one that is absent leaves the struct's
 * default, such as multiplier 5 or side "Mid".
 */
#include "content/run_snapshot.h"

#include "content/content.h"
#include "content/runner/character_animation.h"
#include "content/runner/ghost_runner.h"
#include "engine/runtime/engine.h"
#include "engine/scene/camera.h"
#include "game/run/coin_counter.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"

namespace content {

namespace {
const char* SideName(game::SIDE s) {
    switch (s) {
        case game::SIDE::Left:
            return "Left";
        case game::SIDE::Mid:
            return "Mid";
        case game::SIDE::Right:
            return "Right";
    }
    // A value outside the three lanes gets the same answer as the struct's default.
    return "Mid";
}
}  // namespace

std::optional<RunSnapshot> SnapshotRun() {
    eng::Engine& engine = eng::Engine::Current();
    if (!IsRunScene(engine.activeScene().name)) return std::nullopt;
    RunSnapshot run;
    run.score = game::Score::scoreCount;
    run.stopWatchActive = game::Score::stopWatchActive;
    run.seed = std::to_string(game::RunSeeds::runSeed());
    run.daily = game::RunSeeds::daily();
    if (game::Score::Instance) run.multiplier = game::Score::Instance->multiplier;
    if (game::CoinCounter::Instance) run.coins = game::CoinCounter::Instance->coins;
    if (eng::GameObject* player = engine.FindWithTag("Player")) {
        run.player = player->transform().position();
        if (auto* runner = player->GetComponent<game::PlayerControllerV2>())
            run.side = SideName(runner->m_Side);
        if (auto* anim = player->GetComponent<CharacterAnimation>()) {
            const CharacterAnimation::Limbs& l = anim->limbs();
            // The pose is the one being moved towards, while the angles are the current ones, so
            // during a blend they can differ: "Roll" with the legs still near a running stride.
            // The values are positional and must follow the order of RunnerLimbs' fields.
            run.limbs = RunnerLimbs{CharacterAnimation::PoseName(anim->target()),
                                    l.legL,
                                    l.legR,
                                    l.armL,
                                    l.armR,
                                    l.spread,
                                    l.lean,
                                    l.tilt,
                                    l.drop};
        }
    }
    if (eng::Camera* cam = eng::Camera::main()) run.cameraShake = cam->shake;
    if (auto* ghost = engine.FindObjectOfType<GhostRunner>()) {
        const auto* anim = ghost->GetComponent<CharacterAnimation>();
        // A ghost without an animation still reports its position and lead, with an empty pose.
        run.ghost = GhostSnapshot{ghost->transform().position(),
                                  anim ? CharacterAnimation::PoseName(anim->target()) : "", ghost->lead()};
    }
    return run;
}

}  // namespace content
