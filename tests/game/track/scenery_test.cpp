// The world bend, the sky turners, the spinner and the timed switch-off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "game/track/disable_after.h"
#include "game/track/rotator.h"
#include "game/track/skybox_rotation.h"
#include "game/track/skybox_rotator.h"
#include "game/track/world_curver.h"
#include "tests/game/track/track_support.h"

namespace track_test {
namespace {

TEST_F(TrackTest, TheWorldBendStaysInItsRangesAndIsDrawnAnewOnEachActivation) {
    auto& holder = eng::GameObject::Create("World curver");
    auto& curver = holder.AddComponent<game::WorldCurver>();
    bool negative = false, positive = false;
    // A start value outside the range of curveStrength makes the first activation count as a new
    // draw.
    float previous = -1;
    int redrawn = 0;
    for (int i = 0; i < 2000; ++i) {
        // Switching on is what draws new values, so each round switches off first.
        holder.SetActive(false);
        holder.SetActive(true);
        EXPECT_GE(curver.curveStrength, 0.0008f - 1e-9f);
        EXPECT_LE(curver.curveStrength, 0.002f + 1e-9f);
        EXPECT_GE(curver.curveStrength2, -0.0015f - 1e-9f);
        EXPECT_LE(curver.curveStrength2, 0.0015f + 1e-9f);
        negative |= curver.curveStrength2 < 0;
        positive |= curver.curveStrength2 > 0;
        redrawn += curver.curveStrength != previous;
        previous = curver.curveStrength;
    }
    EXPECT_TRUE(negative && positive);
    // Nearly all of the 2000 rounds must differ from the one before; the few left over allow for
    // equal draws in a row.
    EXPECT_GT(redrawn, 1990);
    // The shader values are read after a frame, and must then equal the fields of the last draw.
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(engine.shaderGlobals().at("_CurveStrength"), curver.curveStrength);
    EXPECT_FLOAT_EQ(engine.shaderGlobals().at("_CurveStrength2"), curver.curveStrength2);
    EXPECT_EQ(curver.m_CurveStrengthID, game::WorldCurver::PropertyToID("_CurveStrength"));
    EXPECT_NE(curver.m_CurveStrengthID, curver.m_CurveStrengthID2);
}

TEST_F(TrackTest, TheSkyAngleFollowsGameTime) {
    auto& sky = eng::GameObject::Create("Sky");
    sky.AddComponent<game::SkyboxRotation>();
    // 360 frames of 0.25 s make 90 s of game time, and the default speed turns one degree per
    // second.
    Frames(90 * 4, 0.25);
    EXPECT_NEAR(engine.skyMaterial().at("_Rotation"), 90, 1e-3);
    // The second turner writes twice the angle with its default.
    sky.GetComponent<game::SkyboxRotation>()->SetEnabled(false);
    // Both turners write the same _Rotation, so the first is disabled before this one is added.
    // After one more second the game time is 91 s, and twice that is 182.
    sky.AddComponent<game::SkyboxRotator>();
    Frames(4, 0.25);
    EXPECT_NEAR(engine.skyMaterial().at("_Rotation"), 182, 1e-3);
}

TEST_F(TrackTest, TheRotatorSpinsAboutItsOwnAxes) {
    auto& coin = eng::GameObject::Create("Coin");
    coin.AddComponent<game::Rotator>().rotationSpeed = {0, 90, 0};
    Frames(4, 0.25);  // a quarter turn about y
    // Forward starts at +z, and 90 degrees about y bring it to +x.
    eng::Vector3 f = coin.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    EXPECT_NEAR(f.z, 0, 1e-4);
}

TEST_F(TrackTest, DisableAfterSwitchesOffAtSevenTenthsAndCountsAgainWhenBackOn) {
    auto& effect = eng::GameObject::Create("Pickup effect");
    auto& timer = effect.AddComponent<game::DisableAfter>();
    // Six frames reach 0.6 s, one frame short of the limit.
    Frames(6, 0.1);
    EXPECT_TRUE(effect.activeSelf());
    Frames(1, 0.1);  // 0.7 s
    EXPECT_FALSE(effect.activeSelf());
    effect.SetActive(true);
    // Had the timer kept its old value, the effect would go off again in its first frame.
    EXPECT_FLOAT_EQ(timer.timer, 0);
    Frames(6, 0.1);
    EXPECT_TRUE(effect.activeSelf());
    Frames(1, 0.1);
    EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
}  // namespace track_test
