#pragma once
// Private to content/.
// What the pieces of a run scene hand each other while it is built.
#include "content/scenes/scenes.h"
#include "content/ui/hud_palette.h"

namespace eng {
class GameObject;
class Canvas;
}  // namespace eng
namespace game {
class EnablePlayer;
class PlayerControllerV2;
}  // namespace game

namespace content {

// Root objects on this layer follow the world when the floating origin shifts it (the runner,
// the camera, the tiles).
inline constexpr int kWorldLayer = 9;
// The tiles' ground pieces (children of the tiles, so they move with them): the only layer the
// runner's ground probe looks at, so the probe never finds the runner itself.
inline constexpr int kGroundLayer = 8;

struct RunSceneParts {
    MapKind map = MapKind::Road;
    eng::GameObject* player = nullptr;  // the spawned runner, tagged "Player"
    eng::GameObject* playerManager = nullptr;
    eng::GameObject* camera = nullptr;
    game::EnablePlayer* enablePlayer = nullptr;
    eng::Canvas* canvas = nullptr;  // the HUD's canvas
    ui::HudPalette hud;             // the HUD's surfaces, for the map's light
};

// Each piece adds its objects to the scene being built and fills in what it made.
void BuildSoundRegistry();               // content/audio
void BuildRunner(RunSceneParts& parts);  // content/runner: spawn, camera, input, pacing
void BuildTrack(RunSceneParts& parts);   // content/track: tiles, streamer, scenery, pools
void BuildRunHud(RunSceneParts& parts);  // content/hud: HUD, start control, panels

}  // namespace content
