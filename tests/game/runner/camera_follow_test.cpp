/*
 * Checks how two cameras trail a runner. CameraFollowByMe smooths all three axes by frame time,
 * while CameraController moves only in depth and by a fixed share per frame. The tests place a
 * target and a camera, run one frame so that the camera takes its offset, then move the target and
 * compare positions. That first frame has to come before the target moves, or the offset would be
 * taken from the wrong place.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/runner/camera_controller.h"
#include "game/runner/camera_follow_by_me.h"
#include "runner_support.h"

namespace {

class CameraFollowTest : public runner_test::RunnerTest {
protected:
    eng::GameObject& MakeTarget(eng::Vector3 at) {
        auto& t = eng::GameObject::Create("Runner");
        // The target is never handed to the camera; the tag is what marks this object as the
        // runner.
        t.tag = "Player";
        t.transform().SetLocalPosition(at);
        return t;
    }
    template <class Follow>
    Follow& MakeCamera(eng::Vector3 at) {
        auto& cam = eng::GameObject::Create("Main Camera");
        cam.transform().SetLocalPosition(at);
        return cam.AddComponent<Follow>();
    }
};

TEST_F(CameraFollowTest, FollowsSidewaysAndInDepthAndKeepsItsHeightOverAGroundedTarget) {
    auto& target = MakeTarget({0, 0, 0});
    auto& follow = MakeCamera<game::CameraFollowByMe>({0, 4, -6});
    eng::Quaternion rot = eng::Quaternion::Euler(14, 0, 0);
    follow.transform().SetLocalRotation(rot);
    Frames(1);
    EXPECT_EQ(follow.offset, (eng::Vector3{0, 4, -6}));

    target.transform().SetLocalPosition({2.5f, 0, 10});
    Frames(1);
    eng::Vector3 p = follow.transform().position();
    // The rate is 10 per second, so a frame of 1/60 s covers one sixth of the gap: x goes from 0
    // to about 0.417, and z from -6 towards 10 - 6 = 4.
    float s = 10.0f / 60;
    EXPECT_NEAR(p.x, 2.5f * s, 1e-4);
    EXPECT_NEAR(p.z, -6 + 10 * s, 1e-4);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    // Each frame leaves five sixths of the gap, so after 120 frames practically nothing remains.
    Frames(120);
    p = follow.transform().position();
    EXPECT_NEAR(p.x, 2.5f, 1e-3);
    EXPECT_NEAR(p.z, 4.0f, 1e-3);
    EXPECT_EQ(follow.transform().rotation(), rot);  // the camera never turns
}

TEST_F(CameraFollowTest, LongFramesClampTheSmoothingFactors) {
    auto& target = MakeTarget({0, 0, 0});
    auto& follow = MakeCamera<game::CameraFollowByMe>({0, 4, -6});
    Frames(1);
    // Expected after 0.1 s: depth is 30 - 6 = 24, and the smoothed height goes from 0 to 1, half
    // of the target's 2, which puts the camera at 4 + 1.
    target.transform().SetLocalPosition({-2.5f, 2, 30});
    // 0.1 s: sideways and depth clamp to 1 at once; the height, at 5 per second, goes half way.
    engine.Frame(0.1);
    eng::Vector3 p = follow.transform().position();
    EXPECT_FLOAT_EQ(p.x, -2.5f);
    EXPECT_FLOAT_EQ(p.z, 24.0f);
    EXPECT_FLOAT_EQ(p.y, 4 + 1.0f);
    // 0.25 s: both factors clamp.
    target.transform().SetLocalPosition({2.5f, 1, 40});
    // Unclamped, the sideways factor would be 0.25 * 10 = 2.5 and would throw the camera from -2.5
    // to 10 instead of stopping at 2.5.
    engine.Frame(0.25);
    p = follow.transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.z, 34.0f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
}

TEST_F(CameraFollowTest, RaisedTargetDropsTheCameraFirstThenItClimbsBack) {
    // The smoothed height starts at 0, not at the target's height.
    MakeTarget({0, 3, 0});
    auto& follow = MakeCamera<game::CameraFollowByMe>({0, 7, -6});
    Frames(1);
    EXPECT_FLOAT_EQ(follow.offset.y, 4.0f);
    // In the first frame the camera is at about start height - 3, rising at the height rate.
    float h = 5.0f / 60;
    // The offset is 7 - 3 = 4 and the smoothed height reaches 3 * 5 / 60 = 0.25, so the camera is
    // at 4.25, well below its starting 7.
    EXPECT_NEAR(follow.transform().position().y, 4 + 3 * h, 1e-4);
    Frames(180);
    EXPECT_NEAR(follow.transform().position().y, 7.0f, 1e-3);
}

TEST_F(CameraFollowTest, SimpleControllerTracksDepthOnlyAFifthPerFrame) {
    auto& target = MakeTarget({0, 0, 0});
    auto& cam = MakeCamera<game::CameraController>({1, 5, -8});
    Frames(1);
    target.transform().SetLocalPosition({2.5f, 3, 10});
    engine.Frame(0.25);  // not scaled by frame time
    eng::Vector3 p = cam.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    // The goal is 10 - 8 = 2, a gap of 10 from -8, and a fifth of that brings the camera to -6.
    // The target's moves in x and y are ignored.
    EXPECT_NEAR(p.z, -8 + 10 * 0.2f, 1e-4);
}

}  // namespace
