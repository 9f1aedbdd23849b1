/*
 * Checks how bodies gain velocity, move and meet triggers in fixed steps. Two tests call
 * world().Step directly, where the result of a single step matters; the other two run whole frames
 * and let the engine take the steps. The trigger tests read the enters list, filled through
 * LogEnters, to show that a body's whole way through a step counts and not just its end.
 */
#include "physics_support.h"

using namespace eng;
using namespace physics_test;

namespace {

constexpr float kStep = Engine::kFixedDeltaTime;

TEST_F(PhysicsTest, ForcesChangeVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        float mass;
        float right;    // velocity change at once
        float stepped;  // velocity after one step
    };
    // Impulse divides by the mass at once, -10 / 2 = -5; VelocityChange ignores it; Force leaves
    // the velocity alone until the step, which adds -10 * 0.02 / 2 = -0.1.
    const Case cases[] = {
        {ForceMode::Impulse, 2, -5, -5},
        {ForceMode::VelocityChange, 2, -10, -10},
        {ForceMode::Force, 2, 0, -10 * kStep / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& g = GameObject::Create("Body");
        auto& rb = g.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.mass = c.mass;
        rb.AddForce({0, 0, -10}, c.mode);
        EXPECT_FLOAT_EQ(rb.velocity.z, c.right);
        world().Step(kStep);
        EXPECT_FLOAT_EQ(rb.velocity.z, c.stepped);
        EXPECT_FLOAT_EQ(g.transform().position().z, c.stepped * kStep) << "moved in the step";
        world().Step(kStep);
        EXPECT_FLOAT_EQ(rb.velocity.z, c.stepped) << "a force acts for one step only";
        // Removed so that the next case steps only its own body.
        DestroyImmediate(g);
    }
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesOnly) {
    auto& falling = GameObject::Create("Falling").AddComponent<Rigidbody>();
    auto& floating = GameObject::Create("Floating").AddComponent<Rigidbody>();
    floating.useGravity = false;
    floating.velocity = {0, 0, 7};
    auto& held = GameObject::Create("Held").AddComponent<Rigidbody>();
    held.isKinematic = true;
    held.AddForce({0, 0, 100}, ForceMode::Impulse);
    Frames(60);  // 50 steps

    const int n = 50;
    EXPECT_NEAR(falling.velocity.y, -9.81f * kStep * n, 1e-3f);
    // A step changes the velocity before it moves the body, so step k moves it 9.81 * kStep *
    // kStep * k. Summed over 1 to 50 that is about 5.003 units, not the 4.905 of continuous fall.
    EXPECT_NEAR(falling.transform().position().y, -9.81f * kStep * kStep * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(floating.transform().position().z, 7.0f, 1e-4f);
    EXPECT_EQ(floating.transform().position().y, 0.0f);
    EXPECT_EQ(held.transform().position(), Vector3{});
    EXPECT_EQ(held.velocity, Vector3{}) << "a kinematic body takes no forces";
}

TEST_F(PhysicsTest, FastRigidbodyEntersAThinTriggerItFliesThrough) {
    LogEnters(Box("Gate", {0, 1, -20}, {3, 3, 0.1f}, true).gameObject());
    auto& bullet = Sphere("Bullet", {0, 1, 0}, 0.1f);
    LogEnters(bullet.gameObject());
    auto& rb = bullet.gameObject().AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.AddForce({0, 0, -300}, ForceMode::VelocityChange);  // 6 units a step
    // Steps end at z = -18 and -24, so no end position overlaps the gate at -20; only the way
    // between them does.
    Frames(30);
    EXPECT_LT(bullet.transform().position().z, -50.0f);
    EXPECT_EQ(enters, (std::vector<std::string>{"Gate<Bullet", "Bullet<Gate"}));
}

TEST_F(PhysicsTest, MovingBodiesMeetEachOtherOnTheirWays) {
    // Two bodies flying at each other fast enough to swap places between two steps.
    auto& a = Sphere("A", {0, 0, 0}, 0.2f, true);
    auto& b = Sphere("B", {0, 0, 5}, 0.2f);
    LogEnters(a.gameObject());
    a.gameObject().AddComponent<Rigidbody>().velocity = {0, 0, 150};
    b.gameObject().AddComponent<Rigidbody>().velocity = {0, 0, -150};
    for (auto* rb : {a.gameObject().GetComponent<Rigidbody>(), b.gameObject().GetComponent<Rigidbody>()})
        rb->useGravity = false;
    // A goes from 0 to 3 and B from 5 to 2, so they are apart before and after the step and meet
    // only within it.
    world().Step(kStep);
    EXPECT_GT(a.transform().position().z, b.transform().position().z);
    EXPECT_EQ(enters, std::vector<std::string>{"A<B"});
}

}  // namespace
