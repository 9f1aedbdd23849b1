/*
 * Builds the small world the runner tests share and clears the static game state around each one.
 * The helpers create ground, runner and sounds in the engine that the fixture owns, and tests then
 * advance it with Frames or PressFor1Frame. MakeRunner and MakeSounds set their fields before
 * closing the build, so the objects are fully wired by then.
 */
#include "runner_support.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/animator.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/runner/swipe_manager.h"

namespace runner_test {

namespace {
// These values are static and outlive a test's engine, so a swipe or game over left by one test
// would leak into the next.
void ClearProcessState() {
    game::GameStateManager::ResetToProcessStart();
    game::SwipeManager::tap = game::SwipeManager::swipeLeft = game::SwipeManager::swipeRight = false;
    game::SwipeManager::swipeUp = game::SwipeManager::swipeDown = false;
    game::PlayerManager::gameOver = false;
    game::PlayerManager::isGameStarted = false;
}
}  // namespace

RunnerTest::RunnerTest() {
    ClearProcessState();
}

// The body runs before the engine member is destroyed, so the engine still exists during this
// reset.
RunnerTest::~RunnerTest() {
    ClearProcessState();
}

void RunnerTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
}

void RunnerTest::PressFor1Frame(eng::KeyCode k, double dt) {
    engine.input().KeyDown(k);
    engine.Frame(dt);
    // The release comes after the frame, so that frame sees the key held.
    engine.input().KeyUp(k);
}

eng::GameObject& RunnerTest::MakeGround() {
    auto& ground = eng::GameObject::Create("Ground");
    ground.tag = "Ground";
    ground.layer = kGroundLayer;
    ground.transform().SetLocalPosition({0, -0.5f, 900});
    // One unit thick and centred at -0.5, which puts the top at 0. In z it spans -100 to 1900, in
    // x -4.5 to 4.5, enough for lanes at -2.5, 0 and 2.5.
    ground.AddComponent<eng::BoxCollider>().size = {9, 1, 2000};
    return ground;
}

game::PlayerControllerV2& RunnerTest::MakeRunner(eng::Vector3 at) {
    engine.BeginBuild();
    auto& root = eng::GameObject::Create("Runner");
    root.tag = "Player";
    // Runner and ground share a layer, so the ground mask also matches the runner's own capsule.
    // The probe therefore sits 0.6 behind the centre, outside the radius of 0.4.
    root.layer = kGroundLayer;
    root.transform().SetLocalPosition(at);
    auto& cc = root.AddComponent<eng::CharacterController>();
    cc.height = 2;
    cc.radius = 0.4f;
    cc.center = {0, 1, 0};
    root.AddComponent<eng::Animator>();
    auto& probe = eng::GameObject::Create("groundCheck");
    probe.transform().SetParent(&root.transform(), false);
    probe.transform().SetLocalPosition({0, 0, -0.6f});  // clear of the runner's own capsule
    auto& glider = eng::GameObject::Create("Glider");
    glider.transform().SetParent(&root.transform(), false);
    // Starts hidden, so a test can see the controller switch it on.
    glider.SetActive(false);
    auto& pc = root.AddComponent<game::PlayerControllerV2>();
    pc.xValue = 2.5f;
    pc.slideDuration = 1.0f;
    pc.groundLayer = eng::LayerMask::Of(kGroundLayer);
    pc.groundCheck = &probe.transform();
    pc.gliderObject = &glider;
    engine.EndBuild();
    return pc;
}

game::AudioManager& RunnerTest::MakeSounds() {
    engine.BeginBuild();
    auto& obj = eng::GameObject::Create("AudioManager");
    auto& am = obj.AddComponent<game::AudioManager>();
    for (const char* name : {"Jump", "Roll", "GameOver"}) {
        game::Sound s;
        s.name = name;
        auto clip = std::make_shared<eng::AudioClip>();
        // Sound and clip carry the same name, which is what Started compares.
        clip->name = name;
        clip->samples.assign(100, 0.5f);
        s.clip = clip;
        am.sounds.push_back(s);
    }
    engine.EndBuild();
    return am;
}

int RunnerTest::Started(const std::string& sound) {
    int n = 0;
    for (const auto& s : engine.audio().started()) n += s.name == sound;
    return n;
}

}  // namespace runner_test
