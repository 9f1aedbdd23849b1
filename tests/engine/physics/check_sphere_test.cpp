/*
 * Checks the sphere query, which tells whether a sphere touches a collider on the layers of a
 * mask. The first test sets colliders 10 units apart along x and runs a table of points against
 * them without a frame in between, so each row can reach only one object. The second moves objects
 * between steps and checks which moves a query sees at once and which wait for SyncTransforms.
 */
#include "engine/physics/capsule_collider.h"
#include "physics_support.h"

using namespace eng;
using namespace physics_test;

namespace {

TEST_F(PhysicsTest, CheckSphereSeesEveryCountingColliderOnTheMask) {
    Box("Ground", {0, -0.5f, 0}, {2, 1, 2}, false, 9);  // top at y = 0
    Box("Trigger", {10, 0, 0}, {1, 1, 1}, true, 9);
    Box("OtherLayer", {20, 0, 0}, {1, 1, 1}, false, 3);
    Box("Disabled", {30, 0, 0}, {1, 1, 1}, false, 9).SetEnabled(false);
    // Its own collider stays enabled; only the inactive parent takes it out of the query.
    auto& hidden = Box("Hidden", {40, 0, 0}, {1, 1, 1}, false, 9);
    auto& off = GameObject::Create("Off");
    hidden.transform().SetParent(&off.transform());
    off.SetActive(false);
    auto& scaled = GameObject::Create("Scaled");
    scaled.transform().SetLocalPosition({50, 0, 0});
    scaled.transform().SetLocalScale({2, 2, 2});
    auto& ball = Sphere("Ball", {0, 0, 0}, 0.5f, false, 9);  // radius 1 in the world
    // Passing false keeps the local position, so the ball lands at x = 50 and its radius becomes
    // 0.5 * 2 = 1. A query at 51.1 is 0.1 from its surface and hits with radius 0.17; at 51.2 the
    // gap is 0.2 and it misses.
    ball.transform().SetParent(&scaled.transform(), false);
    Box("Offset", {60, 0, 0}, {1, 1, 1}, false, 9).center = {0, 0, 3};
    auto& turned = Box("Turned", {70, 0, 0}, {4, 1, 1}, false, 9);
    // Both rows at x = 70 flip if the turn is ignored: (70, 0, 1.9) would miss and (70.7, 0, 0)
    // would hit.
    turned.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // now 1 wide, 4 deep
    auto& capsule = GameObject::Create("Capsule");
    capsule.layer = 9;
    capsule.transform().SetLocalPosition({80, 0, 0});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.height = 4;  // ends at y = ±2
    auto& player = Capsule("Player", {90, 0, 0});
    player.gameObject().layer = 9;

    struct Case {
        Vector3 at;
        float radius;
        std::uint32_t mask;
        bool hit;
    };
    const std::uint32_t nine = LayerMask::Of(9);
    const Case cases[] = {
        {{0, 0.1f, 0}, 0.17f, nine, true},
        {{0, 0.17f, 0}, 0.17f, nine, true},  // touching counts
        {{0, 0.18f, 0}, 0.17f, nine, false},
        {{0, 0.1f, 0}, 0.17f, LayerMask::Of(3), false},
        {{10, 0, 0}, 0.17f, nine, true},  // triggers count
        {{20, 0, 0}, 0.17f, nine, false},
        {{20, 0, 0}, 0.17f, LayerMask::Of(3), true},
        {{20, 0, 0}, 0.17f, LayerMask::Everything, true},
        {{30, 0, 0}, 0.17f, nine, false},
        {{40, 0, 0}, 0.17f, nine, false},
        {{51.1f, 0, 0}, 0.17f, nine, true},
        {{51.2f, 0, 0}, 0.17f, nine, false},
        {{60, 0, 3}, 0.17f, nine, true},
        {{60, 0, 0}, 0.17f, nine, false},
        {{70, 0, 1.9f}, 0.17f, nine, true},
        {{70.7f, 0, 0}, 0.17f, nine, false},
        {{80, 2.1f, 0}, 0.17f, nine, true},
        {{80, 2.2f, 0}, 0.17f, nine, false},
        {{80.6f, 0, 0}, 0.17f, nine, true},
        {{90, -0.1f, 0}, 0.17f, nine, true},  // a character controller is a collider too
    };
    for (const Case& c : cases)
        EXPECT_EQ(world().CheckSphere(c.at, c.radius, c.mask), c.hit)
            << "at (" << c.at.x << ", " << c.at.y << ", " << c.at.z << ") mask " << c.mask;

    EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 0}, 0.17f));
    GameObject::Find("Ground")->SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.17f));
}

TEST_F(PhysicsTest, QueriesBetweenStepsSeeMovesAtOnceAndTeleportsAfterASync) {
    const std::uint32_t nine = LayerMask::Of(9);
    auto& ground = Box("Ground", {0, -0.5f, 0}, {2, 1, 2}, false, 9);
    // Two frames last 0.033 s, enough for a step of 0.02 s, so the world has seen the ground
    // before it moves.
    Frames(2);
    ground.transform().SetLocalPosition({0, -1.5f, 0});
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.17f, nine))
        << "a move near where the step saw it counts";

    ground.transform().SetLocalPosition({0, -0.5f, -100});
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, -100}, 0.17f, nine)) << "a teleport waits for the step";
    world().SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, -100}, 0.17f, nine));

    // A tile placed while inactive and then switched on is seen where it is at once.
    auto& tile = GameObject::Create("Tile");
    auto& floor = Box("Floor", {0, -0.5f, 0}, {2, 1, 2}, false, 9);
    floor.transform().SetParent(&tile.transform());
    tile.SetActive(false);
    Frames(2);
    tile.transform().SetLocalPosition({0, 0, 200});
    tile.SetActive(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 200}, 0.17f, nine));
    // From y = 3 the move would end at -2; CollidedBelow shows that Move also finds the floor,
    // whose top is at y = 0, with no step since the tile came on.
    auto& cc = Capsule("Player", {0, 3, 200});
    EXPECT_EQ(cc.Move({0, -5, 0}), CollidedBelow);
}

}  // namespace
