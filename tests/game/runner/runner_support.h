#pragma once
// A small run-like world for the runner tests: a flat ground on layer 9 and a runner standing on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/key_code.h"
#include "engine/runtime/engine.h"

namespace eng {
class GameObject;
}
namespace game {
class PlayerControllerV2;
class AudioManager;
}  // namespace game

namespace runner_test {

inline constexpr int kGroundLayer = 9;

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest();
    ~RunnerTest() override;

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};

    void Frames(int n, double dt = 1.0 / 60);
    // Holds the key down for exactly one frame.
    void PressFor1Frame(eng::KeyCode k, double dt = 1.0 / 60);
    // Ground top at y = 0, three lanes wide, long enough for any test.
    eng::GameObject& MakeGround();
    // A runner like the game's template: capsule 2 tall centred at y 1 on a feet origin, ground
    // probe at foot level behind the heel, a glider model; not yet started.
    game::PlayerControllerV2& MakeRunner(eng::Vector3 at = {0, 0, 0});
    // A registry holding "Jump", "Roll" and "GameOver", so the tests can see what played.
    game::AudioManager& MakeSounds();
    int Started(const std::string& sound);
};

}  // namespace runner_test
