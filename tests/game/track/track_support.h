#pragma once
// A bare engine for the track's components: a virtual clock, the game state back at Gameplay,
// and small builders for the objects the components expect to find.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"

namespace track_test {

class TrackTest : public ::testing::Test {
protected:
    TrackTest();
    ~TrackTest() override;

    void Frames(int n, double dt = 1.0 / 60);
    // The runner as the track sees it: tagged "Player", at a point.
    eng::GameObject& MakePlayer(eng::Vector3 at = {});
    // An inactive tile root (layer 9) with a Tile component, named after its kind and instance.
    eng::GameObject& MakeTile(const std::string& name);
    // A child object with a trigger box, tagged as asked.
    eng::GameObject& MakeChild(eng::GameObject& parent, const std::string& name,
                               const std::string& tag = "Untagged");
    int LogCount(const std::string& text) { return engine.log().Count(text); }
    // The sound registry with the named sounds; Started counts how often one began.
    void MakeSounds(const std::vector<std::string>& names);
    int Started(const std::string& name);

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

}  // namespace track_test
