/*
 * Builds a see-through figure that replays a recorded run beside the player's, with a marker
 * giving the gap in metres. BuildGhost fetches the path, dresses the figure and hands GhostRunner
 * its player, origin and marker text. From then on LateUpdate samples the path at the player's own
 * run time, so the two runs are compared at equal times, and passes position, pose and pace on to
 * the figure. Recorded depths don't include the floating origin's shift, so it is taken off to
 * place the ghost and added back to measure the lead.
 */
#include "content/runner/ghost_runner.h"

#include <cmath>

#include "content/runner/character_animation.h"
#include "content/runner/characters.h"
#include "content/scenes/run_scene.h"
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/replay/ghost_race.h"
#include "game/runner/player_controller_v2.h"
#include "game/schema/pref_keys.h"
#include "game/track/floating_origin.h"

namespace content {

namespace {

// ---- Everything the ghost sets -----------------------------------------------------------------

const std::string kGhostName = "Ghost";
// The marker: at the top, between the score and the counters; under the in-run HUD, so it goes
// with it at game over.
const std::string kInRunHud = "InGameStuff";
constexpr eng::Vector2 kTopCentre{0.5f, 1};
constexpr ui::Place kMarkerCaption{0, -70, 300, 44, kTopCentre};
constexpr ui::Place kMarkerValue{0, -125, 300, 64, kTopCentre};
constexpr int kGhostCaptionSize = 32, kGhostValueSize = 50;
const std::string kGhostCaption = "Ghost";
constexpr eng::Color kAheadColour = ui::kPlayColor;
constexpr eng::Color kBehindColour = ui::kAdColor;

CharacterAnimation::Pose PoseOf(game::GhostPath::Doing d) {
    using Doing = game::GhostPath::Doing;
    using Pose = CharacterAnimation::Pose;
    switch (d) {
        case Doing::Run:
            return Pose::Run;
        case Doing::Air:
            return Pose::Jump;
        case Doing::Roll:
            return Pose::Roll;
        case Doing::Glide:
            return Pose::Glide;
        case Doing::Crashed:
            return Pose::Crash;
    }
    // Reached only by a value outside the enumerators; the figure then simply runs.
    return Pose::Run;
}

}  // namespace

// The sign goes into the wording and the number is a rounded magnitude: a lead of -12.6 reads "13
// m behind".
std::string GhostRunner::MarkerText(double lead) {
    if (std::fabs(lead) < kLevelMetres) return "level";
    const long metres = std::lround(std::fabs(lead));
    return std::to_string(metres) + (lead > 0 ? " m ahead" : " m behind");
}

void GhostRunner::Awake() {
    animation_ = GetComponent<CharacterAnimation>();
}

void GhostRunner::LateUpdate() {
    const game::PlayerControllerV2* runner = player.get();
    if (!runner || !path) return;
    // Without a floating origin, scene z and run depth are the same.
    const double shifted = origin ? origin->shiftedBack : 0;
    const double t = runner->runTime;
    const game::GhostPath::Sample at = path->At(t);
    transform().SetLocalPosition(
        {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.depth - shifted)});
    // Positive when the player leads. With a shift of 1000, a player at z 53 and a ghost at depth
    // 1050 give 53 + 1000 - 1050 = 3, "3 m ahead".
    lead_ = static_cast<double>(runner->transform().position().z) + shifted - at.depth;
    if (animation_) {
        using Pose = CharacterAnimation::Pose;
        const bool over = t > path->duration();
        Pose pose = PoseOf(at.doing);
        // A path that ended in a crash keeps that pose; any other ending falls back to idle.
        if (!runner->isGameOn || (over && pose != Pose::Crash)) pose = Pose::Idle;
        animation_->ghost.pose = pose;
        // Pace is the depth gained over the next step of the path, divided by that step's length.
        const double ahead = path->At(t + game::GhostPath::kStep).depth - at.depth;
        animation_->ghost.speed = static_cast<float>(ahead / game::GhostPath::kStep);
    }
    if (marker) {
        // Text and colour change together, only when the wording does, so the opening "level"
        // keeps the colour it was built with.
        const std::string text = MarkerText(lead_);
        if (marker->text != text) {
            marker->text = text;
            marker->color = lead_ >= 0 ? kAheadColour : kBehindColour;
        }
    }
}

void BuildGhost(RunSceneParts& parts) {
    std::shared_ptr<const game::GhostPath> path = game::GhostRace::ForThisRun();
    // Leaves before anything is created, so a run with no path gets neither figure nor marker.
    if (!path || !parts.player) return;
    auto* runner = parts.player->GetComponent<game::PlayerControllerV2>();
    if (!runner) return;
    eng::GameObject& ghost =
        BuildCharacterModel(game::keys::SelectedCharacterIn(CharacterCount()), kGhostName);
    // Scaling alpha, not setting it, keeps the parts' relative opacity.
    for (eng::Shape* shape : ghost.GetComponentsInChildren<eng::Shape>(true))
        shape->color.a *= GhostRunner::kSeeThrough;
    // Added ahead of GhostRunner, whose Awake looks this component up.
    ghost.AddComponent<CharacterAnimation>().ghost.on = true;
    auto& g = ghost.AddComponent<GhostRunner>();
    g.path = std::move(path);
    g.player = runner;
    g.origin = eng::FindObjectOfType<game::FloatingOrigin>();
    // With no canvas the ghost still runs, just without a marker.
    if (!parts.canvas) return;
    eng::Transform* hud = parts.canvas->gameObject().transform().Find(kInRunHud);
    eng::GameObject& under = hud ? hud->gameObject() : parts.canvas->gameObject();
    eng::Text& caption = ui::MakeText(under, "GhostCaption", kMarkerCaption, kGhostCaption, kGhostCaptionSize,
                                      ui::kLabelColor);
    eng::Text& value = ui::MakeText(under, "GhostLead", kMarkerValue, GhostRunner::MarkerText(0),
                                    kGhostValueSize, ui::kValueColor);
    for (eng::Text* t : {&caption, &value}) t->outline = ui::kOutline;  // over the moving world
    value.bold = true;
    g.marker = &value;
}

}  // namespace content
