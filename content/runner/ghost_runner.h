#pragma once
// The ghost: a see-through copy of the runner running a kept run again beside the player's, from
// that run's recorded path (game/replay/ghost_path.h), on the player's own run clock, so the two
// start together and a pause, a crash or a continue offer holds both. It has no collider, no tag
// and no sound: it touches nothing (no coin, no obstacle, no trigger, no mission) and nothing in
// the run can find it. The HUD's marker says how far ahead of it or behind it the player is.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/replay/ghost_path.h"

namespace eng {
class Text;
}
namespace game {
class FloatingOrigin;
class PlayerControllerV2;
}  // namespace game

namespace content {

struct RunSceneParts;
class CharacterAnimation;

class GhostRunner : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // How much of the figure shows: enough to follow, little enough to see the track through it.
    static constexpr float kSeeThrough = 0.35f;
    // Within this many metres the two run level.
    static constexpr double kLevelMetres = 0.5;

    std::shared_ptr<const game::GhostPath> path;
    eng::Ref<game::PlayerControllerV2> player;
    eng::Ref<game::FloatingOrigin> origin;
    eng::Text* marker = nullptr;  // "12 m ahead", "3 m behind", "level"

    void Awake() override;
    void LateUpdate() override;

    // Metres the player is ahead of the ghost (behind it when negative), as of the last frame.
    double lead() const { return lead_; }
    // The marker's words for a lead.
    static std::string MarkerText(double lead);

private:
    CharacterAnimation* animation_ = nullptr;
    double lead_ = 0;
};

// The ghost of this run, if it has one (the daily run's best, a race): built last, after the
// runner, the track and the HUD, so it shifts nothing they find or build.
void BuildGhost(RunSceneParts& parts);

}  // namespace content
