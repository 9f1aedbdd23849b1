#include "content/autopilot/lane_planner.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// ---- What the planner weighs -------------------------------------------------------------------

constexpr float kCrash = 1000;         // a step into an obstacle it cannot pass
constexpr float kActionCost = 0.6f;    // each jump or roll: fine, but a clear lane is better
constexpr float kChangeCost = 0.25f;   // each lane change
constexpr float kLateChange = 0.002f;  // per step of delay: a needed change is best made early
constexpr float kCoinValue = 0.35f;
constexpr float kSideBias = 0.0005f;  // per step off the middle lane, to keep options open
constexpr int kChangeCells = 3;       // a lane change crosses both lanes over this many steps
constexpr float kGliderAltitude = 6.5f;
constexpr float kGliderClimb = 6.5f;     // units per second
constexpr float kDropSpeed = -10;        // of a roll in the air, as the autopilot lands a flight
constexpr float kAirborne = 0.05f;       // feet above this count as off the ground
constexpr float kRollLeadGround = 1.2f;  // roll when the gate is this close (units of travel)
constexpr float kRollLeadAir = 2.8f;     // in the air the roll first drops the runner
constexpr float kFrameTravel = 0.25f;    // about one frame of the runner's travel
constexpr float kReachable = 2.5f;       // coins above this need the glider
constexpr float kNearLane = 1.6f;        // a lane this close to the runner's x still matters

// The step a point s ahead of the runner lies in, phase being how far into its cell the runner is.
int CellOf(float s, float phase) {
    return static_cast<int>(std::floor((s + phase) / LanePlanner::kCell));
}

// When the feet of a jump started now pass the height h going up and coming down.
bool JumpWindow(const RunnerState& r, float h, float& up, float& down) {
    float g = -r.gravity, v0 = std::sqrt(2 * g * r.jumpHeight);
    float disc = v0 * v0 - 2 * g * h;
    if (disc <= 0) return false;
    up = (v0 - std::sqrt(disc)) / g;
    down = (v0 + std::sqrt(disc)) / g;
    return true;
}

}  // namespace

void LanePlanner::Profile(const RunnerState& r) {
    float u = std::max(r.speed, 1e-3f);
    for (int i = 0; i < kCells; ++i) {
        float t = std::max(0.0f, (i + 0.5f) * kCell - phase_) / u;
        float y = 0;
        if (r.gliding && t < r.glideLeft)
            y = std::min(kGliderAltitude, r.y + kGliderClimb * t);
        else if (r.gliding) {
            // The flight ends on the way, and a roll drops the runner from where it got to.
            float fall = t - r.glideLeft;
            y = std::max(0.0f, std::min(kGliderAltitude, r.y + kGliderClimb * r.glideLeft) +
                                   kDropSpeed * fall + 0.5f * r.gravity * fall * fall);
        } else if (!r.grounded)
            y = std::max(0.0f, r.y + r.vy * t + 0.5f * r.gravity * t * t);
        // Once down it stays down: a bounce is not a plan.
        if (!r.gliding && i > 0 && feet_[i - 1] <= kAirborne) y = 0;
        feet_[i] = y;
    }
}

void LanePlanner::Mark(const RunnerState& r, const std::vector<Hazard>& hazards) {
    for (auto& lane : cells_) lane.fill(Cell::Free);
    float u = std::max(r.speed, 1e-3f);
    for (const Hazard& h : hazards) {
        int c0 = std::max(0, CellOf(h.s0, phase_)), c1 = std::min(kCells - 1, CellOf(h.s1, phase_));
        if (c1 < c0) continue;
        Cell groundKind = h.kind == HazardKind::Jump   ? Cell::Jump
                          : h.kind == HazardKind::Roll ? Cell::Roll
                                                       : Cell::Block;
        // A roll under way that ends inside the gate leaves no time for a new one: no roll can
        // start before the last ends.
        const float rollEnds = r.rollLeft * u;
        const bool rollRunsOut = h.kind == HazardKind::Roll && r.sliding &&
                                 rollEnds > h.s0 - kRollLeadGround && rollEnds < h.s1 + kFrameTravel;
        if (rollRunsOut) groundKind = Cell::Block;
        if (h.kind == HazardKind::Jump) {
            // A jump has to start on the ground, early enough to clear the near edge.
            float up = 0, down = 0;
            bool ok = JumpWindow(r, h.top + 0.05f, up, down);
            float latest = h.s0 - u * up;
            float earliest = h.s1 - u * down;
            if (!ok || latest < earliest || latest < -kFrameTravel || (r.gliding && latest < 0))
                groundKind = Cell::Block;
            else {
                // Somewhere in the window of take-off points the runner must be on the ground.
                int p0 = CellOf(std::max(0.0f, earliest), phase_),
                    p1 = std::min(kCells - 1, CellOf(std::max(0.0f, latest), phase_));
                bool grounded = false;
                for (int i = p0; i <= p1; ++i) grounded |= feet_[i] <= kAirborne;
                if (!grounded) groundKind = Cell::Block;
            }
        }
        for (int i = c0; i <= c1; ++i) {
            Cell kind = groundKind;
            float y = feet_[i];
            if (y > kAirborne) {
                bool hit = y < h.top && y + r.height > h.bottom;
                // A flight already under way clears it or not: no second jump, but a roll drops.
                kind = !hit                                         ? Cell::Free
                       : h.kind == HazardKind::Roll && !rollRunsOut ? Cell::Roll
                                                                    : Cell::Block;
            }
            for (int lane = 0; lane < 3; ++lane)
                if (h.lanes & (1u << lane)) cells_[lane][i] = std::max(cells_[lane][i], kind);
        }
    }
}

bool LanePlanner::StillHolds() const {
    if (!solved_) return false;
    long long k = base_ - solvedBase_;
    if (k < 0 || k >= kCells) return false;
    const int seen = kCells - static_cast<int>(k);
    for (int lane = 0; lane < 3; ++lane) {
        for (int i = 0; i < seen; ++i)
            if (cells_[lane][i] != solvedCells_[lane][i + k] ||
                coinValue_[lane][i] != solvedCoins_[lane][i + k])
                return false;
        // What came into sight since is open track.
        for (int i = seen; i < kCells; ++i)
            if (cells_[lane][i] != Cell::Free || coinValue_[lane][i] != 0) return false;
    }
    return true;
}

void LanePlanner::Solve(const RunnerState& r) {
    if (!StillHolds()) {
        SolveTables();
        solvedCells_ = cells_;
        solvedCoins_ = coinValue_;
        solvedBase_ = base_;
        solved_ = true;
    }
    offset_ = static_cast<int>(base_ - solvedBase_);
    int lane = r.lane + 1;
    trapped_ = cost_[lane][offset_] >= kCrash * 0.5f;
    for (int i = 0; i < kCells; ++i) {
        // Beyond the tables' reach the track is open: stay in the lane.
        if (i + offset_ < kCells) lane = next_[lane][i + offset_];
        path_[i] = lane - 1;
    }
}

void LanePlanner::SolveTables() {
    // Cheapest way from each step and lane to the end of the look-ahead, worked backwards.
    for (auto& lane : cost_) lane[kCells] = 0;
    // Free steps in a row from each step on: a lane change needs the next kChangeCells of both
    // lanes free (or free up to the end of the look-ahead).
    std::array<std::array<int, kCells + 1>, 3> freeRun;
    for (int lane = 0; lane < 3; ++lane) {
        freeRun[lane][kCells] = 0;
        for (int i = kCells - 1; i >= 0; --i)
            freeRun[lane][i] = cells_[lane][i] == Cell::Free ? freeRun[lane][i + 1] + 1 : 0;
    }
    auto freeFor = [&freeRun](int lane, int i) {
        return freeRun[lane][i] >= std::min(kChangeCells, kCells - i);
    };
    for (int i = kCells - 1; i >= 0; --i) {
        for (int a = 0; a < 3; ++a) {
            Cell here = cells_[a][i];
            float step = here == Cell::Block ? kCrash : 0;
            if ((here == Cell::Jump || here == Cell::Roll) && (i == 0 || cells_[a][i - 1] != here))
                step += kActionCost;
            step -= coinValue_[a][i] * kCoinValue;
            if (a != 1) step += kSideBias;
            float best = step + cost_[a][i + 1];
            signed char go = static_cast<signed char>(a);
            for (int b : {a - 1, a + 1}) {
                if (b < 0 || b > 2 || !freeFor(a, i) || !freeFor(b, i)) continue;
                float c = kChangeCost + i * kLateChange - coinValue_[b][i] * kCoinValue + cost_[b][i + 1];
                if (c < best - 1e-4f) best = c, go = static_cast<signed char>(b);
            }
            cost_[a][i] = best;
            next_[a][i] = go;
        }
    }
}

bool LanePlanner::ActNow(const RunnerState& r, const std::vector<Hazard>& hazards, Decision& d) const {
    if (r.gliding) return false;
    float u = std::max(r.speed, 1e-3f);
    // The lanes that matter: where the plan puts the runner at the obstacle, and any lane the
    // runner's body still reaches into now.
    auto inPlay = [&](const Hazard& h) {
        int c = std::clamp(CellOf(std::max(0.0f, h.s0), phase_), 0, kCells - 1);
        if (h.lanes & (1u << (path_[c] + 1))) return true;
        for (int lane = -1; lane <= 1; ++lane)
            if ((h.lanes & (1u << (lane + 1))) && std::fabs(r.x - lane * r.laneSpacing) < kNearLane &&
                h.s0 < 3)
                return true;
        return false;
    };
    const Hazard* jump = nullptr;
    const Hazard* roll = nullptr;
    for (const Hazard& h : hazards) {
        if (h.s1 <= 0 || !inPlay(h)) continue;
        if (h.kind == HazardKind::Jump && (!jump || h.s0 < jump->s0)) jump = &h;
        if (h.kind == HazardKind::Roll && (!roll || h.s0 < roll->s0)) roll = &h;
    }
    if (jump && r.grounded) {
        float up = 0, down = 0;
        if (JumpWindow(r, jump->top + 0.05f, up, down)) {
            float g = -r.gravity, v0 = std::sqrt(2 * g * r.jumpHeight);
            float ideal = 0.5f * (jump->s0 + jump->s1) - u * v0 / g;
            float latest = jump->s0 - u * up;
            if (ideal <= kFrameTravel * 0.5f || latest <= kFrameTravel) d.jump = true;
        }
    }
    if (roll && !r.sliding) {
        float lead = r.grounded ? kRollLeadGround : kRollLeadAir;
        if (roll->s0 <= lead && (!d.jump || roll->s0 < jump->s0)) {
            d.roll = true;
            d.jump = false;
        }
    }
    return d.jump || d.roll;
}

Decision LanePlanner::Plan(const RunnerState& r, const std::vector<Hazard>& hazards,
                           const std::vector<CoinSpot>& coins) {
    double cell = std::floor(static_cast<double>(r.z) / kCell);
    base_ = static_cast<long long>(cell);
    phase_ = static_cast<float>(static_cast<double>(r.z) - cell * kCell);
    Profile(r);
    Mark(r, hazards);
    for (auto& lane : coinValue_) lane.fill(0);
    for (const CoinSpot& c : coins) {
        int i = CellOf(c.s, phase_);
        if (i < 0 || i >= kCells) continue;
        if (c.y < kReachable || r.gliding) coinValue_[c.lane + 1][i] += 1;
    }
    Solve(r);
    Decision d;
    d.lane = path_[0];
    ActNow(r, hazards, d);
    return d;
}

}  // namespace content
