/*
 * Builds the small worlds the track tests run in and steps them through time. A test makes its
 * objects with the builders, then calls Frames to advance the engine's virtual clock in equal
 * steps, so timing depends on frame counts and not on the machine. The game state sits outside the
 * engine object, which is why the fixture resets it itself.
 */
#include "tests/game/track/track_support.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_state_manager.h"
#include "game/track/tile.h"

namespace track_test {

TrackTest::TrackTest() {
    game::GameStateManager::ResetToProcessStart();
}

// The destructor body runs before the engine member is destroyed, so this reset happens while the
// engine still exists.
TrackTest::~TrackTest() {
    game::GameStateManager::ResetToProcessStart();
}

void TrackTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
}

eng::GameObject& TrackTest::MakePlayer(eng::Vector3 at) {
    auto& player = eng::GameObject::Create("Runner");
    player.tag = "Player";
    player.layer = 9;
    player.transform().SetLocalPosition(at);
    return player;
}

eng::GameObject& TrackTest::MakeTile(const std::string& name) {
    auto& tile = eng::GameObject::Create(name);
    tile.layer = 9;
    tile.AddComponent<game::Tile>();
    tile.SetActive(false);
    return tile;
}

eng::GameObject& TrackTest::MakeChild(eng::GameObject& parent, const std::string& name,
                                      const std::string& tag) {
    auto& child = eng::GameObject::Create(name);
    child.tag = tag;
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<eng::BoxCollider>().isTrigger = true;
    return child;
}

// The sound list is filled between BeginBuild and EndBuild, so it is complete when the build
// closes.
void TrackTest::MakeSounds(const std::vector<std::string>& names) {
    engine.BeginBuild();
    auto& registry = eng::GameObject::Create("AudioManager");
    auto& manager = registry.AddComponent<game::AudioManager>();
    for (const std::string& name : names) {
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = name;
        clip->samples.assign(100, 0.5f);
        manager.sounds.push_back({name, clip});
    }
    engine.EndBuild();
}

// Counts exact name matches over the whole list and clears nothing, so tests compare running
// totals.
int TrackTest::Started(const std::string& name) {
    auto& started = engine.audio().started();
    return static_cast<int>(std::count_if(started.begin(), started.end(),
                                          [&](const eng::StartedSound& s) { return s.name == name; }));
}

}  // namespace track_test
