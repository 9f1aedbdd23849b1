// The autopilot's planner on hand-made stretches of track: where it steers and when it jumps or rolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "content/autopilot/lane_planner.h"

namespace {

using content::CoinSpot;
using content::Decision;
using content::Hazard;
using content::HazardKind;
using content::LanePlanner;
using content::RunnerState;

constexpr std::uint8_t kLeft = 1, kMid = 2, kRight = 4, kAll = 7;

Hazard At(float s0, float s1, std::uint8_t lanes, HazardKind kind, float bottom = 0, float top = 3) {
    Hazard h;
    h.s0 = s0;
    h.s1 = s1;
    h.lanes = lanes;
    h.kind = kind;
    h.bottom = bottom;
    h.top = top;
    return h;
}

RunnerState InLane(int lane) {
    RunnerState r;
    r.lane = lane;
    r.x = lane * r.laneSpacing;
    return r;
}

struct SteerCase {
    const char* name;
    int from;
    std::vector<Hazard> hazards;
    std::vector<int> allowed;  // lanes it may head for now
};
void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class PlannerSteerTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(PlannerSteerTest, HeadsForALaneThatGetsThrough) {
    const SteerCase& c = GetParam();
    LanePlanner planner;
    Decision d = planner.Plan(InLane(c.from), c.hazards, {});
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), d.lane), c.allowed.end())
        << c.name << ": " << d.lane;
    EXPECT_FALSE(planner.trapped()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, PlannerSteerTest,
    ::testing::Values(
        SteerCase{"open road: stays", 0, {}, {0}},
        // A change that has to come is made early rather than at the last moment.
        SteerCase{"a block far ahead: leaves early", 0, {At(40, 45, kMid, HazardKind::Block)}, {-1, 1}},
        SteerCase{"a block close ahead: leaves the lane", 0, {At(4, 9, kMid, HazardKind::Block)}, {-1, 1}},
        SteerCase{"only the right is open", 0, {At(5, 9, kLeft | kMid, HazardKind::Block)}, {1}},
        // From the left, the far lane is reached through the middle.
        SteerCase{"the far lane through the middle", -1, {At(5, 9, kLeft | kMid, HazardKind::Block)}, {0}},
        // Walled in either side, the barrier is jumped.
        SteerCase{"stays to jump between walls",
                  0,
                  {At(8, 9, kMid, HazardKind::Jump, 0, 0.9f), At(2, 18, kLeft | kRight, HazardKind::Block)},
                  {0}},
        SteerCase{"a passing vehicle's stretch is a block", 1, {At(6, 12, kRight, HazardKind::Block)}, {0}}),
    [](const auto& test) {
        std::string n = test.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(LanePlannerTest, TakesTheCoinsWhenTheLanesAreOtherwiseAlike) {
    LanePlanner planner;
    std::vector<CoinSpot> coins;
    for (int i = 0; i < 8; ++i) coins.push_back({6.0f + 2 * i, 1, 0.9f});
    EXPECT_EQ(planner.Plan(InLane(0), {}, coins).lane, 1);
}

TEST(LanePlannerTest, JumpsSoTheFlightIsCentredOnTheBarrier) {
    // Barrier 0.9 high, its stretch (with the runner's reach) from 10 to 11.7 units ahead.
    Hazard barrier = At(10, 11.7f, kAll, HazardKind::Jump, 0, 0.9f);
    RunnerState r = InLane(0);
    float firstJump = -1;
    for (float travelled = 0; travelled < 11; travelled += 0.25f) {
        Hazard h = barrier;
        h.s0 -= travelled;
        h.s1 -= travelled;
        LanePlanner planner;
        if (planner.Plan(r, {h}, {}).jump) {
            firstJump = travelled;
            break;
        }
    }
    // The flight of a 1.5 jump at 14 units a second peaks 5.4 units on: take off about there.
    EXPECT_NEAR(firstJump, 10.85f - 5.42f, 0.3f);
}

TEST(LanePlannerTest, RollsJustBeforeAGateAndNotWhileAlreadyRolling) {
    Hazard gate = At(1.0f, 2.1f, kAll, HazardKind::Roll, 1.35f, 2.9f);
    RunnerState r = InLane(0);
    LanePlanner planner;
    EXPECT_TRUE(planner.Plan(r, {gate}, {}).roll);
    gate.s0 = 4;
    gate.s1 = 5.1f;
    EXPECT_FALSE(planner.Plan(r, {gate}, {}).roll);  // too early: the roll would end too soon
    gate.s0 = 1;
    r.sliding = true;
    EXPECT_FALSE(planner.Plan(r, {gate}, {}).roll);
    // In the air the roll drops the runner first, so it starts earlier.
    r.sliding = false;
    r.grounded = false;
    r.y = 1.2f;
    gate.s0 = 2.5f;
    gate.s1 = 3.6f;
    EXPECT_TRUE(planner.Plan(r, {gate}, {}).roll);
}

TEST(LanePlannerTest, ABarrierMetInTheAirCannotBeJumpedAgain) {
    // Coming down from a jump, feet at 0.3 and falling: a second barrier just ahead is a wall.
    RunnerState r = InLane(0);
    r.grounded = false;
    r.y = 0.3f;
    r.vy = -7;
    LanePlanner planner;
    planner.Plan(r, {At(0.5f, 2.2f, kMid, HazardKind::Jump, 0, 0.9f)}, {});
    EXPECT_EQ(planner.At(0, 2), LanePlanner::Cell::Block);
    // High enough over it, the same barrier is simply cleared.
    r.y = 1.3f;
    r.vy = 0.5f;
    planner.Plan(r, {At(0.5f, 2.2f, kMid, HazardKind::Jump, 0, 0.9f)}, {});
    EXPECT_EQ(planner.At(0, 2), LanePlanner::Cell::Free);
}

TEST(LanePlannerTest, NoWayThroughIsReported) {
    LanePlanner planner;
    planner.Plan(InLane(0), {At(3, 6, kAll, HazardKind::Block)}, {});
    EXPECT_TRUE(planner.trapped());
}

TEST(LanePlannerTest, AsTheRunnerComesCloserItKeepsItsWayAndSeesWhatComesIntoSight) {
    // Barriers fixed along the track, z = 20 to 22 in the left and middle lanes; the runner
    // comes a quarter unit a frame. At z = 10 a wall comes into sight at the far end of the
    // look-ahead in the right lane, with the middle open there.
    LanePlanner planner;
    RunnerState r = InLane(0);
    const float wallAt = 10 + content::TrackScan::kLookAhead - 4;
    for (int frame = 0; frame < 80; ++frame) {
        SCOPED_TRACE(frame);
        r.z = 0.25f * frame;
        std::vector<Hazard> seen{At(20 - r.z, 22 - r.z, kLeft | kMid, HazardKind::Block)};
        if (r.z >= 10) seen.push_back(At(wallAt - r.z, wallAt + 2 - r.z, kRight, HazardKind::Block));
        Decision d = planner.Plan(r, seen, {});
        ASSERT_FALSE(planner.trapped());
        const int atBarrier = static_cast<int>((20 - r.z) / LanePlanner::kCell) + 1;
        EXPECT_EQ(planner.path()[atBarrier], 1) << "around the barrier";
        r.lane = d.lane;
        if (r.z >= 10) {
            const int atWall = static_cast<int>((wallAt - r.z) / LanePlanner::kCell) + 1;
            EXPECT_NE(planner.path()[atWall], 1) << "out of the wall's lane";
        }
    }
}

TEST(LanePlannerTest, AtTwentyFramesASecondTheTwoLaneChangeThroughAGapBeginsAtAFrame) {
    // Wagons fixed along the track: the left and middle lanes up to z = 19.46, the middle and
    // right from 23.16 on. From the right the way on is the left lane, through the middle in the
    // 3.7 units between; coins in the right lane up to the wagons keep it there as long as it
    // can. A frame moves the runner 0.7 units, more than a step: a change the plan puts between
    // two frames comes a frame late, and the second one no longer fits.
    LanePlanner planner;
    RunnerState r = InLane(1);
    r.frameTime = 0.05f;
    for (int frame = 0; frame < 16; ++frame) {
        r.z = 15.2f + 0.7f * static_cast<float>(frame);
        SCOPED_TRACE("z " + std::to_string(r.z));
        const std::vector<Hazard> seen{At(13.16f - r.z, 19.46f - r.z, kLeft | kMid, HazardKind::Block),
                                       At(23.16f - r.z, 29.46f - r.z, kMid | kRight, HazardKind::Block)};
        std::vector<CoinSpot> coins;
        for (int i = 0; i < 6; ++i) coins.push_back({20.0f + 0.5f * static_cast<float>(i) - r.z, 1, 0.9f});
        const Decision d = planner.Plan(r, seen, coins);
        ASSERT_FALSE(planner.trapped());
        ASSERT_LE(std::abs(d.lane - r.lane), 1) << "one lane a press";
        r.lane = d.lane;
        if (r.z > 23.16f - 1) {
            ASSERT_EQ(r.lane, -1) << "in the left lane before the wagons";
        }
    }
}

}  // namespace
