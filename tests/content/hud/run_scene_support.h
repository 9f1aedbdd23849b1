#pragma once
// A real run scene in-process, tied to a fresh simulated ads network, driven the way a player
// drives it: taps and button presses through the input layer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/runtime/engine.h"

namespace eng {
class GameObject;
}
namespace game {
class PlayerControllerV2;
}

namespace content::testing {

class RunSceneTest : public ::testing::Test {
protected:
    // Quick loads, five-second ads that close by themselves, as in headless runs.
    virtual eng::ads::AdSettings AdSettings() const;
    // Preferences in place before the scene loads.
    virtual void Prepare() {}

    void SetUp() override;
    void TearDown() override;

    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames of 1/60 s until the predicate holds; false if it never did within the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000);

    // A press at the screen's centre held for `holdFrames`, released, and two frames more.
    void Tap(int holdFrames = 1);
    // A player's press on the button bound to `binding` (released the next frame). False, and
    // nothing pressed, when a player could not press it now (inactive, not interactable, covered).
    bool Click(const std::string& binding);
    // What an obstacle does when the runner touches it. The track's own obstacles are made
    // harmless at each scene load, so a run crashes exactly when a test says.
    void Crash();

    eng::GameObject* Find(const std::string& path);
    bool Shown(const std::string& path);
    game::PlayerControllerV2* Runner();
    int Pref(const std::string& key);
    void SetPref(const std::string& key, int value);
    int Logged(const std::string& line) { return engine.log().Count(line); }
    int SoundsStarted(const std::string& name);

    std::string scene = "SceneRoad";
    int disarmFrames_ = 0;
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::ads::AdNetwork* net = nullptr;
};

}  // namespace content::testing
