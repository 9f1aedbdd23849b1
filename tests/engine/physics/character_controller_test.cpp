/*
 * Moves a capsule controller against boxes and balls and checks the returned collision flags, the
 * resting position and the hits that a HitLog on the same object collects. Most tests call Move
 * directly, so the result can be read at once; the last leaves the motion to a Runner while frames
 * pass. The expected positions rest on a capsule whose origin is at its foot, with radius 0.5 and
 * height 2 at scale 1.
 */
#include <cmath>
#include <functional>

#include "physics_support.h"

using namespace eng;
using namespace physics_test;

namespace {

// The gap the controller keeps from what stops it. The expected resting positions are built from
// it, so it must agree with the skin of the capsules under test.
constexpr float kSkin = 0.01f;

TEST_F(PhysicsTest, ControllerLandsAndSlidesAlongTheGroundAcrossSeams) {
    Box("Ground", {0, -0.5f, 15}, {9, 1, 30});
    Box("Ground2", {0, -0.5f, 44.9f}, {9, 1, 30});  // overlaps the first, as track tiles do
    auto& cc = Capsule("Player", {0, 3, 0});
    auto& log = cc.gameObject().AddComponent<HitLog>();

    EXPECT_EQ(cc.Move({0, -10, 0}), CollidedBelow);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, kSkin, 1e-5f) << "lands a skin width above the ground";

    const float dt = 1.0f / 60;
    for (int i = 0; i < 120; ++i) {
        // Each step goes 14/60 forward and 1/60 down, so 120 steps cover 28 units while pressing
        // on the ground in every one.
        EXPECT_EQ(cc.Move(Vector3{0, -1, 14} * dt), CollidedBelow) << "frame " << i;
        engine.Frame(dt);
    }
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.z, 28.0f, 1e-3f) << "the forward motion is never cut by the ground or its seam";
    EXPECT_NEAR(p.y, kSkin, 1e-5f);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    // The landing gives one hit and the 120 steps one each.
    ASSERT_EQ(log.hits.size(), 121u) << "every move down onto the ground reports it";
    EXPECT_EQ(log.hits.front().gameObject->name, "Ground");
    EXPECT_EQ(log.hits.front().collider->gameObject().name, "Ground");
    EXPECT_NEAR(log.hits.front().normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(log.hits.front().point.y, 0.0f, 1e-5f);
    // The direction is the normalised motion: (0, -1, 14) has length sqrt(197), whatever the time
    // step.
    EXPECT_NEAR(log.hits.back().moveDirection.z, 14 / std::sqrt(197.0f), 1e-4f);

    EXPECT_EQ(cc.Move({0, 0.5f, 0}), CollidedNone);
    EXPECT_FALSE(cc.isGrounded());

    // Put a little into the ground (a teleport, a ground shifted by a hair), it sinks no further.
    cc.transform().SetPosition({0, -0.05f, 20});
    EXPECT_EQ(cc.Move({0, -1, 0}), CollidedBelow);
    EXPECT_NEAR(cc.transform().position().y, -0.05f, 1e-6f);
    // Even while slightly sunk into the ground, a level move is neither blocked nor reported as a
    // contact.
    EXPECT_EQ(cc.Move({0, 0, 1}), CollidedNone);
}

TEST_F(PhysicsTest, ControllerStopsAtWallsAndCeilingsAndSlidesAlongThem) {
    Box("Wall", {0, 2, 5}, {9, 4, 1});          // front face at z = 4.5
    Box("Ceiling", {0, 3.5f, -10}, {9, 1, 4});  // underside at y = 3, over z -12..-8
    auto& cc = Capsule("Player", {0, 0, 0});
    auto& log = cc.gameObject().AddComponent<HitLog>();

    EXPECT_EQ(cc.Move({0, 0, 10}), CollidedSides);
    // The wall's face less the radius and the skin: 4.5 - 0.5 - 0.01 = 3.99.
    EXPECT_NEAR(cc.transform().position().z, 4.5f - 0.5f - kSkin, 1e-5f);
    ASSERT_EQ(log.names, std::vector<std::string>{"Wall"});
    EXPECT_NEAR(log.hits[0].normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(log.hits[0].point.z, 4.5f, 1e-5f);

    // Pushing diagonally into the wall slides along it.
    EXPECT_EQ(cc.Move({3, 0, 1}), CollidedSides);
    // Only the part of the motion into the wall is lost; the 3 units sideways are covered in full.
    EXPECT_NEAR(cc.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(cc.transform().position().z, 4.5f - 0.5f - kSkin, 1e-5f);

    cc.transform().SetLocalPosition({0, 0, -10});
    EXPECT_EQ(cc.Move({0, 5, 0}), CollidedAbove);
    // The underside at 3 less the height of 2 and the skin leaves the foot at 0.99.
    EXPECT_NEAR(cc.transform().position().y, 3.0f - 2.0f - kSkin, 1e-5f)
        << "the head stops under the ceiling";
    EXPECT_FALSE(cc.isGrounded());
}

TEST_F(PhysicsTest, ControllerContactsWithRoundShapesAreExact) {
    // Falling next to a ball: the bottom of the capsule meets it where the radii add up.
    Sphere("Ball", {0.6f, 0, 0}, 0.5f);
    // The radii add up to 1.0 and the ball is 1.01 to the side, so a fall past it must not touch.
    // The skin therefore may not widen the capsule sideways.
    Sphere("Beside", {1.01f, 0, 20}, 0.5f);
    auto& cc = Capsule("Player", {0, 3, 0});
    auto& log = cc.gameObject().AddComponent<HitLog>();

    EXPECT_EQ(cc.Move({0, -5, 0}), CollidedBelow);
    // Bottom sphere centre: 0.6 to the side, 1.0 from the ball's centre, so 0.8 above it.
    EXPECT_NEAR(cc.transform().position().y, 0.8f - 0.5f + kSkin, 1e-4f);
    ASSERT_EQ(log.hits.size(), 1u);
    // The normal points from the ball to the capsule, (-0.6, 0.8). The contact point is the ball's
    // centre plus 0.5 times that: x = 0.6 - 0.3 and y = 0.4.
    EXPECT_NEAR(log.hits[0].normal.x, -0.6f, 1e-3f);
    EXPECT_NEAR(log.hits[0].normal.y, 0.8f, 1e-3f);
    EXPECT_NEAR(log.hits[0].point.x, 0.3f, 1e-3f);
    EXPECT_NEAR(log.hits[0].point.y, 0.4f, 1e-3f);

    cc.transform().SetLocalPosition({0, 3, 20});
    EXPECT_EQ(cc.Move({0, -5, 0}), CollidedNone) << "a ball just out of reach is passed";
    EXPECT_NEAR(cc.transform().position().y, -2.0f, 1e-5f);
}

// The block spans z 2.5 to 3.5, right across the path of a 6 unit move. Each case changes one
// thing about it after it is built, and the move must then go through untouched.
TEST_F(PhysicsTest, ControllerIsNotBlockedByWhatDoesNotCount) {
    struct Case {
        const char* what;
        std::function<void(PhysicsTest&, CharacterController&, BoxCollider&)> setUp;
    };
    const Case cases[] = {
        {"a trigger", [](PhysicsTest&, CharacterController&, BoxCollider& b) { b.isTrigger = true; }},
        {"a disabled collider",
         [](PhysicsTest&, CharacterController&, BoxCollider& b) { b.SetEnabled(false); }},
        {"an inactive object",
         [](PhysicsTest&, CharacterController&, BoxCollider& b) { b.gameObject().SetActive(false); }},
        {"an object below an inactive one",
         [](PhysicsTest&, CharacterController&, BoxCollider& b) {
             auto& parent = GameObject::Create("Parent");
             b.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"the controller's own child", [](PhysicsTest&, CharacterController& cc,
                                          BoxCollider& b) { b.transform().SetParent(&cc.transform()); }},
        {"a collider the controller is already inside",
         [](PhysicsTest&, CharacterController&, BoxCollider& b) {
             // Brings the block around the capsule's starting place, so the move starts in overlap
             // and has to be able to leave.
             b.transform().SetLocalPosition({0, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& cc = Capsule("Player", {0, 0, 0});
        auto& box = Box("Block", {0, 1, 3}, {3, 3, 1});
        c.setUp(*this, cc, box);
        EXPECT_EQ(cc.Move({0, 0, 6}), CollidedNone);
        EXPECT_NEAR(cc.transform().position().z, 6.0f, 1e-5f);
        // Both go at once, so the next case's capsule and block do not share the world with the
        // old ones.
        DestroyImmediate(box.gameObject());
        DestroyImmediate(cc.gameObject());
    }
}

TEST_F(PhysicsTest, ControllerHitsComeInTheOrderTheCollidersBeginAlongZ) {
    // Floors of very different lengths, made in another order than they begin: one move down onto
    // all of them reports them by where they begin, those longer than any scan last.
    auto& shortest = Box("Short", {0, -0.5f, 0}, {9, 1, 1});  // from z -0.5
    Box("Medium", {1, -0.5f, 1}, {9, 1, 8});                  // from -3
    Box("Long", {-1, -0.5f, 0}, {9, 1, 30});                  // from -15
    Box("Longest", {0, -0.5f, 0}, {9, 1, 200});               // from -100
    auto& cc = Capsule("Player", {0, 3, 0});
    auto& log = cc.gameObject().AddComponent<HitLog>();
    Frames(2);
    struct Case {
        float shortLength;
        std::vector<std::string> order;
    };
    // At length 40 the short floor begins at -20, ahead of Long at -15. At 300 it begins at -150
    // but joins the very long ones, which follow the others, and there it precedes Longest at
    // -100. The last row returns to the first length to check that the order is restored after
    // shrinking.
    const Case cases[] = {
        {1, {"Long", "Medium", "Short", "Longest"}},
        {40, {"Short", "Long", "Medium", "Longest"}},  // from -20
        {300, {"Long", "Medium", "Short", "Longest"}},
        {1, {"Long", "Medium", "Short", "Longest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortLength);
        shortest.size.z = c.shortLength;
        // The size was written straight into the collider, so the world is synchronised before the
        // next move relies on it.
        world().SyncTransforms();
        Frames(2);
        // Drops the names from earlier moves, so that the comparison sees this drop alone.
        log.names.clear();
        EXPECT_EQ(cc.Move({0, -5, 0}), CollidedBelow);
        EXPECT_EQ(log.names, c.order);
        // Lifts the capsule clear of the floors again, so that the next row's 5 unit drop lands
        // anew.
        EXPECT_EQ(cc.Move({0, 3, 0}), CollidedNone);
    }
}

TEST_F(PhysicsTest, DisabledControllerStaysPut) {
    auto& cc = Capsule("Player", {0, 0, 0});
    cc.SetEnabled(false);
    // The path is empty, so only the disabled state can hold the controller at the origin.
    EXPECT_EQ(cc.Move({0, 0, 5}), CollidedNone);
    EXPECT_EQ(cc.transform().position(), Vector3{});
}

TEST_F(PhysicsTest, ControllerFollowsItsScaleAndCentre) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& cc = Capsule("Player", {0, 5, 0});
    cc.transform().SetLocalScale({2, 2, 2});  // radius 1, height 4, centre 2 above the origin
    cc.Move({0, -10, 0});
    EXPECT_NEAR(cc.transform().position().y, kSkin, 1e-5f);
    // The bounds must follow the scale as well: from the foot at 0.01 up to 4.01, and 1 to each
    // side.
    Collider::Bounds b = cc.WorldBounds();
    EXPECT_NEAR(b.min.y, kSkin, 1e-5f);
    EXPECT_NEAR(b.max.y, 4 + kSkin, 1e-5f);
    EXPECT_NEAR(b.max.x, 1.0f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ControllerKeepsItsFootingThroughAWorldShiftBetweenSteps) {
    // The world is moved back by 90 units from an Update, after the step has seen it.
    struct Shift : Behaviour {
        bool done = false;
        void Update() override {
            // Runs once, when the player, starting at 90, has reached 96. The tagged player must
            // exist before the first frame, because the lookup's result is used unchecked.
            if (done || GameObject::FindWithTag("Player")->transform().position().z < 96) return;
            for (GameObject* g : Engine::Current().objects())
                if (g->layer == 9 && !g->transform().parent()) g->transform().Translate({0, 0, -90});
            done = true;
        }
    };
    auto& shifter = GameObject::Create("Shifter").AddComponent<Shift>();
    // Tiles 30.2 long at a spacing of 30 overlap by 0.2, which leaves no gap under the runner
    // before or after the shift.
    for (int k = 0; k < 3; ++k) Box("Tile", {0, -0.5f, 75.0f + 30 * k}, {9, 1, 30.2f}, false, 9);
    auto& cc = Capsule("Player", {0, kSkin, 90});
    cc.gameObject().tag = "Player";
    // Puts the player among the objects that Shift moves, so it keeps its place relative to the
    // tiles.
    cc.gameObject().layer = 9;
    cc.gameObject().AddComponent<Runner>().velocity = {0, -1, 14};
    Frames(60);
    ASSERT_TRUE(shifter.done);
    EXPECT_NEAR(cc.transform().position().y, kSkin, 1e-4f);
    EXPECT_TRUE(cc.isGrounded());
    // The shift leaves the player a little past 96 - 90 = 6, so exceeding 10 shows that it kept
    // running afterwards.
    EXPECT_GT(cc.transform().position().z, 10.0f);
}

}  // namespace
