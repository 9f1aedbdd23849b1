// The runner's part of a run scene: the spawner with one template per character, the camera that
// follows the runner, the swipe input, the start control, the frame pacing and the guard that
// turns a fall below the track into a crash.
#include "content/juice/landing_dust.h"
#include "content/juice/power_up_glow.h"
#include "content/juice/speed_view.h"
#include "content/runner/characters.h"
#include "content/runner/start_control.h"
#include "content/scenes/run_scene.h"
#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "game/run/player_fall_guard.h"
#include "game/run/player_manager.h"
#include "game/runner/camera_follow_by_me.h"
#include "game/runner/enable_player.h"
#include "game/runner/frame_rate_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/runner/swipe_manager.h"

namespace content {

namespace {

using eng::Vector3;

// ---- Everything the runner's part of the scene sets -----------------------------------------------

// The runner starts in the middle lane at the track's start, a mover's skin width above the ground,
// where it comes to rest after a fall: standing exactly on the ground's top, it would catch on the
// front face of the next tile's ground.
constexpr Vector3 kSpawnPoint{0, 0.01f, 0};
// Behind and above the runner, looking down the track.
constexpr Vector3 kCameraPosition{0, 4.2f, -6.5f};
constexpr float kCameraPitch = 14.0f;  // degrees down
constexpr float kCameraFieldOfView = 62.0f;
constexpr float kCameraFar = 260.0f;
constexpr int kCameraLayer = 9;  // shifted with the world by the floating origin
constexpr int kTargetFrameRate = 60;

}  // namespace

void BuildRunner(RunSceneParts& parts) {
    auto& spawner = eng::GameObject::Create("PlayerManager");
    spawner.transform().SetLocalPosition(kSpawnPoint);
    auto& playerManager = spawner.AddComponent<game::PlayerManager>();
    spawner.AddComponent<game::PlayerFallGuard>();
    playerManager.characterPrefabs = RunnerPrefabs();
    parts.playerManager = &spawner;
    // Spawned now rather than in Awake, so the rest of the scene can be handed the runner.
    parts.player = playerManager.SpawnSelectedCharacter();
    game::PlayerControllerV2* runner = nullptr;
    if (parts.player) {
        juice::PowerUpGlow::AddTo(*parts.player);
        parts.player->AddComponent<juice::LandingDust>();
        runner = parts.player->GetComponent<game::PlayerControllerV2>();
    }

    auto& camera = eng::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.layer = kCameraLayer;
    camera.transform().SetLocalPosition(kCameraPosition);
    camera.transform().SetLocalRotation(eng::Quaternion::Euler(kCameraPitch, 0, 0));
    auto& cam = camera.AddComponent<eng::Camera>();
    cam.fieldOfView = kCameraFieldOfView;
    cam.farClipPlane = kCameraFar;
    camera.AddComponent<game::CameraFollowByMe>();
    camera.AddComponent<juice::SpeedView>().runner = runner;
    parts.camera = &camera;

    auto& input = eng::GameObject::Create("SwipeManager");
    input.AddComponent<game::SwipeManager>();

    // The scene spawns through PlayerManager, so EnablePlayer places no models: it only relays
    // the start control to the runner.
    auto& enabler = eng::GameObject::Create("EnablePlayer");
    parts.enablePlayer = &enabler.AddComponent<game::EnablePlayer>();

    BuildStartControl(parts);

    auto& pacing = eng::GameObject::Create("FrameRateManager");
    pacing.AddComponent<game::FrameRateManager>().TargetFrameRate = kTargetFrameRate;
}

}  // namespace content
