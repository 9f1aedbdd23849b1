#include <initializer_list>
#include <string>

#include "physics_support.h"

using namespace eng;
using namespace physics_test;

namespace {

TEST_F(PhysicsTest, TriggerEnterReportedOncePerOverlapToBothSides) {
    auto& gate = Box("Gate", {0, 1, 5}, {3, 3, 1}, true);
    LogEnters(gate.gameObject());
    auto& cc = Capsule("Player", {0, 0, 0});
    LogEnters(cc.gameObject());
    auto& run = cc.gameObject().AddComponent<Runner>();

    run.velocity = {0, 0, 5};
    Frames(60);  // into the gate, and standing in it
    run.velocity = {};
    Frames(30);
    EXPECT_EQ(enters, (std::vector<std::string>{"Gate<Player", "Player<Gate"}))
        << "the trigger's object first, then the other";

    run.velocity = {0, 0, -5};
    Frames(60);  // out again
    EXPECT_EQ(enters.size(), 2u);
    run.velocity = {0, 0, 5};
    Frames(60);
    EXPECT_EQ(Count("Gate<Player"), 2) << "a new overlap after leaving is a new enter";
    EXPECT_EQ(Count("Player<Gate"), 2);
}

TEST_F(PhysicsTest, ATurnMovesTheTriggersItSwingsRoundAndLeavesACentredSphere) {
    // Turned a quarter about the vertical once the world is filed, each lies on the runner's way
    // (x = 0); before the turn all but the centred coin were 3 to the side.
    auto& coin = Sphere("Coin", {0, 1, 10}, 0.5f, true);
    auto& tip = Sphere("Tip", {-3, 1, 20}, 0.5f, true);  // its centre off its object's
    tip.center = {0, 0, 3};
    auto& hand = GameObject::Create("Hand");
    hand.transform().SetLocalPosition({-3, 0, 30});
    auto& finger = Sphere("Finger", {0, 1, 3}, 0.5f, true);
    finger.transform().SetParent(&hand.transform(), false);
    auto& plank = Box("Plank", {3.5f, 1, 40}, {1, 1, 8}, true);
    for (Collider* c : std::initializer_list<Collider*>{&coin, &tip, &finger, &plank})
        LogEnters(c->gameObject());
    // A track's worth of others, so a step looks again only at what moved.
    for (int i = 0; i < 40; ++i) Box("Far", {50, 0, 10.0f * i}, {1, 1, 1});
    auto& cc = Capsule("Player", {0, 0, 0});
    auto& run = cc.gameObject().AddComponent<Runner>();
    Frames(2);
    for (Transform* t : {&coin.transform(), &tip.transform(), &hand.transform(), &plank.transform()})
        t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    run.velocity = {0, 0, 10};
    Frames(300);
    EXPECT_EQ(enters,
              (std::vector<std::string>{"Coin<Player", "Tip<Player", "Finger<Player", "Plank<Player"}));
}

TEST_F(PhysicsTest, FastControllerCannotPassAThinTriggerUnseen) {
    // Three times the runner's 14 u/s: 0.7 units a frame, up to 1.4 between two steps.
    auto& cc = Capsule("Player", {0, 0, 0});
    cc.radius = 0.3f;
    cc.gameObject().AddComponent<Runner>().velocity = {0, 0, 42};
    const int kGates = 24;
    for (int k = 0; k < kGates; ++k) {
        auto& gate = Box("T" + std::to_string(k), {0, 1, 5 + k * 2.93f}, {3, 3, 0.1f}, true);
        LogEnters(gate.gameObject());
    }
    Frames(120);
    for (int k = 0; k < kGates; ++k) EXPECT_EQ(Count("T" + std::to_string(k) + "<Player"), 1) << "gate " << k;

    // A frame clamped to a third of a second moves it 14 units in one go.
    float z = cc.transform().position().z;
    LogEnters(Box("Far1", {0, 1, z + 4}, {3, 3, 0.1f}, true).gameObject());
    LogEnters(Box("Far2", {0, 1, z + 11}, {3, 3, 0.1f}, true).gameObject());
    engine.Frame(0.5);
    Frames(2);
    EXPECT_EQ(Count("Far1<Player"), 1);
    EXPECT_EQ(Count("Far2<Player"), 1);
}

TEST_F(PhysicsTest, OnlyPairsWithAMovingSideReport) {
    auto& a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
    auto& b = Box("B", {0.5f, 0, 0}, {2, 2, 2}, true);
    auto& solid = Box("Solid", {0, 0, 0.5f}, {2, 2, 2});
    LogEnters(a.gameObject());
    LogEnters(b.gameObject());
    LogEnters(solid.gameObject());
    Frames(10);
    EXPECT_TRUE(enters.empty()) << "static triggers never report";

    b.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Frames(2);
    EXPECT_EQ(Count("A<B"), 1);
    EXPECT_EQ(Count("B<A"), 1);
    EXPECT_EQ(Count("B<Solid"), 1);
    EXPECT_EQ(Count("Solid<B"), 1);
    EXPECT_EQ(Count("A<Solid"), 0);
    EXPECT_EQ(enters.size(), 4u);
}

TEST_F(PhysicsTest, TriggersMovedByAnythingAreSeenWhereTheyAreNow) {
    Capsule("Player", {0, 0, 0});
    auto& tile = GameObject::Create("Tile");
    tile.transform().SetLocalPosition({0, 0, 100});
    auto& shifted = Box("Shifted", {0, 1, 0}, {1, 1, 1}, true);
    shifted.transform().SetParent(&tile.transform(), false);
    auto& turned = Box("Turned", {0, 1, 50}, {1, 1, 8}, true);  // along z, clear of the lane at x 0
    turned.transform().SetLocalPosition({4, 1, 0});
    auto& grown = Box("Grown", {0, 1, -30}, {1, 1, 1}, true);
    for (Collider* c : std::initializer_list<Collider*>{&shifted, &turned, &grown})
        LogEnters(c->gameObject());
    Frames(3);
    EXPECT_TRUE(enters.empty());

    tile.transform().SetLocalPosition({0, 0, 0});  // the parent carries it onto the runner
    Frames(2);
    EXPECT_EQ(enters, std::vector<std::string>{"Shifted<Player"});
    turned.transform().Rotate({0, 90, 0});  // now 8 wide across x: reaches the runner
    Frames(2);
    EXPECT_EQ(Count("Turned<Player"), 1);

    // Sizes are read when something moves, or when the world is synced.
    grown.transform().SetLocalPosition({0, 1, -5});
    Frames(2);
    grown.size = {1, 1, 12};
    world().SyncTransforms();
    Frames(2);
    EXPECT_EQ(Count("Grown<Player"), 1);

    // Off, away and back, on again: a new overlap.
    shifted.SetEnabled(false);
    Frames(2);
    tile.transform().SetLocalPosition({0, 0, 100});
    Frames(2);
    tile.transform().SetLocalPosition({0, 0, 0});
    shifted.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(Count("Shifted<Player"), 2);
}

TEST_F(PhysicsTest, CollidersCountOnlyWhileEnabledAndActive) {
    auto& cc = Capsule("Player", {0, 0, 0});
    auto& a = Box("A", {0, 1, 0}, {2, 2, 2}, true);
    auto& b = Box("B", {0, 1, 0}, {2, 2, 2}, true);
    auto& holder = GameObject::Create("Holder");
    b.transform().SetParent(&holder.transform());
    LogEnters(a.gameObject());
    LogEnters(b.gameObject());
    a.SetEnabled(false);
    holder.SetActive(false);
    Frames(5);
    EXPECT_TRUE(enters.empty());

    a.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(enters, std::vector<std::string>{"A<Player"});
    holder.SetActive(true);
    Frames(2);
    EXPECT_EQ(enters, (std::vector<std::string>{"A<Player", "B<Player"}));

    // Switching the controller off and on again is a new overlap with both.
    cc.SetEnabled(false);
    Frames(2);
    cc.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(Count("A<Player"), 2);
    EXPECT_EQ(Count("B<Player"), 2);
}

// A coin that is collected (and destroyed at once) by the runner's pickup volume.
class Coin : public Behaviour {
public:
    int* taken = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().tag != "Player Bubble") return;
        ++*taken;
        DestroyImmediate(gameObject());
    }
};

TEST_F(PhysicsTest, VolumesBelowTheControllerMoveWithItAndIgnoreIt) {
    auto& cc = Capsule("Player", {0, 0, 0});
    LogEnters(cc.gameObject());
    cc.gameObject().AddComponent<Runner>().velocity = {0, 0, 14};
    auto& bubble = GameObject::Create("Bubble");
    bubble.tag = "Player Bubble";
    bubble.transform().SetParent(&cc.transform(), false);
    bubble.transform().SetLocalPosition({0, 1, 0});
    auto& volume = bubble.AddComponent<SphereCollider>();
    volume.radius = 1.2f;
    volume.isTrigger = true;
    LogEnters(bubble);

    int taken = 0;
    auto& marker = Sphere("Marker", {0, 1, 5}, 0.3f, true);
    LogEnters(marker.gameObject());
    for (int k = 0; k < 3; ++k) {
        auto& coin = Sphere("Coin", {0, 1, 10.0f + k}, 0.3f, true);
        coin.gameObject().AddComponent<Coin>().taken = &taken;
    }
    Frames(90);
    EXPECT_EQ(Count("Marker<Bubble"), 1);
    EXPECT_EQ(Count("Bubble<Marker"), 1);
    EXPECT_EQ(Count("Marker<Player"), 1);
    EXPECT_EQ(Count("Player<Bubble") + Count("Bubble<Player"), 0) << "a body's own volumes never meet";
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(GameObject::Find("Coin"), nullptr);
}

TEST_F(PhysicsTest, WorldShiftsAndTeleportsAreNotSweptThrough) {
    // A world shift moves the runner and the track together, as a floating origin does from a
    // physics step: nothing between the old and the new place may count as passed.
    struct Shift : Behaviour {
        bool done = false;
        void FixedUpdate() override {
            auto* player = GameObject::FindWithTag("Player");
            if (done || player->transform().position().z < 96) return;
            for (GameObject* g : Engine::Current().objects())
                if (g->layer == 9 && !g->transform().parent()) g->transform().Translate({0, 0, -90});
            done = true;
        }
    };
    auto& shifter = GameObject::Create("Shifter").AddComponent<Shift>();
    auto& cc = Capsule("Player", {0, 0, 90});
    cc.gameObject().tag = "Player";
    cc.gameObject().layer = 9;
    cc.gameObject().AddComponent<Runner>().velocity = {0, 0, 14};
    LogEnters(Box("Ahead", {0, 1, 100}, {3, 3, 0.1f}, true, 9).gameObject());

    while (!shifter.done) engine.Frame(1.0 / 60);
    Frames(3);
    EXPECT_TRUE(enters.empty()) << "the shift itself passes nothing";
    EXPECT_LT(cc.transform().position().z, 9.5f);
    Frames(30);
    EXPECT_EQ(enters, std::vector<std::string>{"Ahead<Player"}) << "the gate ahead is still met, once";

    // A teleport across a gate does not pass it either.
    auto& gate = Box("Gate", {0, 1, 30}, {3, 3, 0.1f}, true, 9);
    LogEnters(gate.gameObject());
    Frames(1);
    cc.transform().SetPosition({0, 0, 40});
    Frames(5);
    EXPECT_EQ(Count("Gate<Player"), 0);
}

}  // namespace
