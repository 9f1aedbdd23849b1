// The glider's look: the model follows the runner's flight, the ground takes it away, and the
// bubble comes a second into the flight and goes with the model.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/pickups/glider_bubble_enabler.h"
#include "game/pickups/glider_disable_manager.h"
#include "game/pickups/glider_enabler.h"
#include "game/runner/player_controller_v2.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

// Builds a small scene in which a player object carries the flight flag and the enabler, and the
// glider hangs below the player with the bubble below it. One test drives the flag and runs
// frames, so the enabler and bubble component act through their normal updates. The other calls
// the trigger handler directly, without frames or physics.
class GliderLookTest : public TrackTest {
protected:
    void SetUp() override {
        engine.BeginBuild();
        eng::GameObject& player = MakePlayer();
        runner = &player.AddComponent<game::PlayerControllerV2>();
        runner->SetEnabled(false);  // only its flag matters here
        glider = &eng::GameObject::Create("Glider");
        glider->transform().SetParent(&player.transform(), false);
        bubble = &eng::GameObject::Create("Bubble");
        bubble->transform().SetParent(&glider->transform(), false);
        bubble->SetActive(false);
        glider->AddComponent<game::GliderBubbleEnabler>().gliderBubble = bubble;
        glider->AddComponent<game::GliderDisableManager>().gliderObj = glider;
        glider->SetActive(false);
        // The enabler sits on the player, not on the model it switches, so hiding the model does
        // not deactivate the enabler too.
        auto& look = player.AddComponent<game::GliderEnabler>();
        look.playerController = runner;
        look.gliderObj = glider;
        ground = &MakeChild(eng::GameObject::Create("Road"), "Ground", "Ground");
        other = &MakeChild(eng::GameObject::Create("Stuff"), "Stuff");
        engine.EndBuild();
        Frames(1);
    }
    game::PlayerControllerV2* runner = nullptr;
    eng::GameObject *glider = nullptr, *bubble = nullptr, *ground = nullptr, *other = nullptr;
};

TEST_F(GliderLookTest, TheModelAndItsBubbleFollowTheFlight) {
    runner->onGlider = true;
    Frames(1);
    EXPECT_TRUE(glider->activeSelf());
    Frames(55);
    // 56 frames have run since the flag was set, and 62 by the next check, so the one-second mark
    // must fall between those two counts.
    EXPECT_FALSE(bubble->activeSelf()) << "not within the first second";
    Frames(6);
    EXPECT_TRUE(bubble->activeSelf());
    runner->onGlider = false;
    Frames(1);
    EXPECT_FALSE(glider->activeSelf());
    EXPECT_FALSE(bubble->activeSelf()) << "the bubble goes with the model at once";
}

TEST_F(GliderLookTest, OnlyTheGroundTakesTheModelAway) {
    // No frame runs in this test, so the enabler gets no chance to hide the model because onGlider
    // is still false.
    glider->SetActive(true);
    auto* manager = glider->GetComponent<game::GliderDisableManager>();
    manager->OnTriggerEnter(*other->GetComponent<eng::Collider>());
    EXPECT_TRUE(glider->activeSelf());
    manager->OnTriggerEnter(*ground->GetComponent<eng::Collider>());
    EXPECT_FALSE(glider->activeSelf());
    EXPECT_EQ(LogCount("Ground"), 1) << "the ground's name goes to the log";
}

}  // namespace
}  // namespace track_test
