#include "content/autopilot/lane_planner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "content/runner/runner_tuning.h"

namespace content {

namespace {

// ---- What the planner weighs -------------------------------------------------------------------

constexpr float kCrash = 1000;         // a step into an obstacle it cannot pass
constexpr float kActionCost = 0.6f;    // each jump or roll: fine, but a clear lane is better
constexpr float kChangeCost = 0.25f;   // each lane change
constexpr float kLateChange = 0.002f;  // per step of delay: a needed change is best made early
constexpr float kCoinValue = 0.35f;
constexpr float kSideBias = 0.0005f;  // per step off the middle lane, to keep options open
// A lane change crosses both lanes over this many steps. The runner's pull to its lane leaves the
// lane it came from some 1.4 units on at 10 to 60 frames a second alike (more of the way a frame,
// and fewer frames, at a low rate).
constexpr int kChangeCells = 3;
constexpr float kGliderAltitude = 6.5f;
constexpr float kGliderClimb = 6.5f;     // units per second
using runner_tuning::kDropSpeed;         // of a roll in the air, as the autopilot lands a flight
constexpr float kAirborne = 0.05f;       // feet above this count as off the ground
constexpr float kRollLeadGround = 1.2f;  // roll when the gate is this close (units of travel)
constexpr float kRollLeadAir = 2.8f;     // in the air the roll first drops the runner
constexpr float kLateTakeOff = 0.25f;    // a take-off this far past its latest point still clears
constexpr float kReachable = 2.5f;       // coins above this need the glider
constexpr float kNearLane = 1.6f;        // a lane this close to the runner's x still matters

// How far the runner goes in a frame: between two chances to press a key.
float FrameTravel(const RunnerState& r) {
    return std::max(r.speed, 1e-3f) * r.frameTime;
}

// How long a roll pressed now in the air takes to bring the feet down to y.
float DropTime(const RunnerState& r, float y) {
    const float fall = r.y - y;
    if (fall <= 0) return 0;
    const float w = -kDropSpeed, a = -0.5f * r.gravity;
    return a > 0 ? (std::sqrt(w * w + 4 * a * fall) - w) / (2 * a) : fall / w;
}

// The step a point s ahead of the runner lies in, phase being how far into its cell the runner is.
int CellOf(float s, float phase) {
    // std::floor, without the library call it costs where the processor has no rounding instruction.
    float x = (s + phase) / LanePlanner::kCell;
    int cell = static_cast<int>(x);
    return cell > x ? cell - 1 : cell;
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

// out = a | b | c, element by element, eight bytes at a time (the elements are bytes or short
// counts, a free cell and no coins both zero): which steps have anything in any lane.
template <class Out, class In>
void OrOfThree(Out& out, const In& a, const In& b, const In& c) {
    static_assert(sizeof out == sizeof a && sizeof a % 8 == 0);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t i = 0; i < sizeof a; i += 8) {
        std::uint64_t x, y, z;
        std::memcpy(&x, reinterpret_cast<const unsigned char*>(a.data()) + i, 8);
        std::memcpy(&y, reinterpret_cast<const unsigned char*>(b.data()) + i, 8);
        std::memcpy(&z, reinterpret_cast<const unsigned char*>(c.data()) + i, 8);
        x |= y | z;
        std::memcpy(o + i, &x, 8);
    }
}

}  // namespace

void LanePlanner::Profile(const RunnerState& r) {
    float u = std::max(r.speed, 1e-3f);
    // When a point of the step is reached: later for every step further on.
    auto timeAt = [&](int i) { return std::max(0.0f, (i + 0.5f) * kCell - phase_) / u; };
    groundFrom_ = kCells;
    level_ = 0;
    if (r.gliding) {
        // The first step the flight does not reach, found by halving.
        int lo = 0, hi = kCells;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (timeAt(mid) < r.glideLeft)
                lo = mid + 1;
            else
                hi = mid;
        }
        const int flown = lo;
        // Climbing to the glider's height, and once there staying at it.
        for (int i = 0; i < flown; ++i) {
            float y = r.y + kGliderClimb * timeAt(i);
            if (!(y < kGliderAltitude)) {
                if (i == 0)
                    level_ = flown;  // all at the glider's height: Mark needs no heights for these
                else
                    std::fill(feet_.begin() + i, feet_.begin() + flown, kGliderAltitude);
                break;
            }
            feet_[i] = y;
        }
        // The flight ends on the way, and a roll drops the runner from where it got to. Pulled
        // down, the drop only ever goes lower: once on the ground the feet stay there.
        const bool pulledDown = r.gravity <= 0;
        for (int i = flown; i < kCells; ++i) {
            float fall = timeAt(i) - r.glideLeft;
            float y = std::min(kGliderAltitude, r.y + kGliderClimb * r.glideLeft) + kDropSpeed * fall +
                      0.5f * r.gravity * fall * fall;
            feet_[i] = std::max(0.0f, y);
            if (pulledDown && y <= 0) {
                groundFrom_ = i;
                break;
            }
        }
        while (groundFrom_ > level_ && feet_[groundFrom_ - 1] <= kAirborne) --groundFrom_;
        return;
    }
    for (int i = 0; i < kCells; ++i) {
        // Once down it stays down: a bounce is not a plan.
        if (i > 0 && feet_[i - 1] <= kAirborne) {
            groundFrom_ = i - 1;
            return;
        }
        float t = timeAt(i);
        feet_[i] = r.grounded ? 0 : std::max(0.0f, r.y + r.vy * t + 0.5f * r.gravity * t * t);
    }
    if (feet_[kCells - 1] <= kAirborne) groundFrom_ = kCells - 1;
}

void LanePlanner::Frames(const RunnerState& r) {
    const float travel = FrameTravel(r);
    // A frame never moves the runner past a whole step: every step sees a frame begin in it.
    if (travel <= kCell) {
        pressAt_.fill(true);
        return;
    }
    pressAt_.fill(false);
    for (int k = 0;; ++k) {
        const int cell = CellOf(k * travel, phase_);
        if (cell >= kCells) break;
        pressAt_[cell] = true;
    }
}

void LanePlanner::Mark(const RunnerState& r, const std::vector<Hazard>& hazards) {
    for (auto& lane : cells_) lane.fill(Cell::Free);
    float u = std::max(r.speed, 1e-3f);
    const float travel = FrameTravel(r);
    for (const Hazard& h : hazards) {
        int c0 = std::max(0, CellOf(h.s0, phase_)), c1 = std::min(kCells - 1, CellOf(h.s1, phase_));
        if (c1 < c0) continue;
        Cell groundKind = h.kind == HazardKind::Jump   ? Cell::Jump
                          : h.kind == HazardKind::Roll ? Cell::Roll
                                                       : Cell::Block;
        // A roll under way that ends inside the gate leaves no time for a new one: no roll can
        // start before the last ends. It ends at the first frame past its time, and the next roll
        // is pressed a frame after that at the earliest.
        const float rollEnds = r.rollLeft * u;
        const bool rollRunsOut = h.kind == HazardKind::Roll && r.sliding &&
                                 rollEnds > h.s0 - std::max(kRollLeadGround, 2 * travel) &&
                                 rollEnds < h.s1 + travel;
        if (rollRunsOut) groundKind = Cell::Block;
        if (h.kind == HazardKind::Jump) {
            // A jump has to start on the ground, early enough to clear the near edge.
            float up = 0, down = 0;
            bool ok = JumpWindow(r, h.top + 0.05f, up, down);
            float latest = h.s0 - u * up;
            float earliest = h.s1 - u * down;
            if (!ok || latest < earliest || latest < -kLateTakeOff || (r.gliding && latest < 0))
                groundKind = Cell::Block;
            else {
                // Somewhere in the window of take-off points the runner must be on the ground.
                int p0 = CellOf(std::max(0.0f, earliest), phase_),
                    p1 = std::min(kCells - 1, CellOf(std::max(0.0f, latest), phase_));
                bool grounded = p0 <= p1 && p1 >= groundFrom_;
                for (int i = std::max(p0, level_); i <= p1 && !grounded; ++i)
                    grounded = feet_[i] <= kAirborne;
                if (!grounded) groundKind = Cell::Block;
            }
        }
        const int landed = std::max(c0, std::min(c1 + 1, groundFrom_));
        int i = c0;
        if (const int level = std::min(landed, level_); i < level) {
            // At the glider's height the obstacle is met the same way at every step.
            float y = kGliderAltitude;
            bool hit = y < h.top && y + r.height > h.bottom;
            Cell kind = !hit                                         ? Cell::Free
                        : h.kind == HazardKind::Roll && !rollRunsOut ? Cell::Roll
                                                                     : Cell::Block;
            if (kind != Cell::Free)
                for (int lane = 0; lane < 3; ++lane)
                    if (h.lanes & (1u << lane))
                        for (int k = i; k < level; ++k) cells_[lane][k] = std::max(cells_[lane][k], kind);
            i = level;
        }
        for (; i < landed; ++i) {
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
        // From there on the feet are on the ground: the obstacle is met as it stands.
        if (landed > c1) continue;
        for (unsigned lanes = h.lanes & 7u; lanes; lanes &= lanes - 1) {
            Cell* row = cells_[std::countr_zero(lanes)].data();
            if (groundKind == Cell::Block)  // nothing is worse
                std::memset(row + landed, static_cast<int>(Cell::Block), c1 + 1 - landed);
            else
                for (int j = landed; j <= c1; ++j) row[j] = std::max(row[j], groundKind);
        }
    }
}

bool LanePlanner::StillHolds() const {
    if (!solved_) return false;
    long long k = base_ - solvedBase_;
    if (k < 0 || k >= kCells) return false;
    const int seen = kCells - static_cast<int>(k);
    for (int lane = 0; lane < 3; ++lane) {
        if (std::memcmp(&cells_[lane][0], &solvedCells_[lane][k], seen * sizeof(Cell)) != 0 ||
            std::memcmp(&coinValue_[lane][0], &solvedCoins_[lane][k], seen * sizeof(std::uint16_t)) != 0)
            return false;
        if (lane == 0 && std::memcmp(&pressAt_[0], &solvedPressAt_[k], seen * sizeof(bool)) != 0)
            return false;
        // What came into sight since is open track.
        for (int i = seen; i < kCells; ++i)
            if (cells_[lane][i] != Cell::Free || coinValue_[lane][i] != 0) return false;
    }
    return true;
}

void LanePlanner::Solve(const RunnerState& r) {
    bool sameTables = StillHolds();
    if (!sameTables) {
        SolveTables();
        solvedCells_ = cells_;
        solvedCoins_ = coinValue_;
        solvedPressAt_ = pressAt_;
        solvedBase_ = base_;
        solved_ = true;
    }
    const int offset = static_cast<int>(base_ - solvedBase_);
    int lane = r.lane + 1;
    trapped_ = cost_[lane][offset] >= kCrash * 0.5f;
    // The same tables followed from where the last path had got to by now give the rest of that
    // path: it moves up.
    const int moved = offset - offset_;
    const bool onLastPath = sameTables && pathKnown_ && moved >= 0 &&
                            (moved == 0 ? pathStart_ == lane : path_[moved - 1] + 1 == lane);
    offset_ = offset;
    pathStart_ = lane;
    pathKnown_ = true;
    if (onLastPath) {
        if (moved > 0) {
            const int last = path_[kCells - 1];
            std::copy(path_.begin() + moved, path_.end(), path_.begin());
            std::fill(path_.end() - moved, path_.end(), last);
        }
        return;
    }
    const int reach = kCells - offset;
    for (int i = 0; i < reach; ++i) {
        lane = next_[lane][i + offset];
        path_[i] = lane - 1;
    }
    // Beyond the tables' reach the track is open: stay in the lane.
    std::fill(path_.begin() + reach, path_.end(), lane - 1);
}

void LanePlanner::SolveTables() {
    // Cheapest way from each step and lane to the end of the look-ahead, worked backwards, the
    // three lanes of a step side by side. A lane change begins at a step a frame begins in, and
    // needs the next kChangeCells steps of both lanes free (or free up to the end of the
    // look-ahead).
    const auto& [left, middle, right] = cells_;
    // What a step itself costs: a crash, or the start of a jump or roll.
    auto own = [](const std::array<Cell, kCells>& lane, int i) {
        Cell here = lane[i];
        if (here == Cell::Block) return kCrash;
        if (here != Cell::Free && (i == 0 || lane[i - 1] != here)) return 0.0f + kActionCost;
        return 0.0f;
    };
    const auto& [coins0, coins1, coins2] = coinValue_;
    // Which steps have anything in them, eight at a time: a step with all three lanes free and no
    // coins is open track.
    std::array<unsigned char, kCells> cellsIn;
    std::array<std::uint16_t, kCells> coinsIn;
    OrOfThree(cellsIn, left, middle, right);
    OrOfThree(coinsIn, coins0, coins1, coins2);
    // What a lane change costs at each step.
    static const std::array<float, kCells> changeAt = [] {
        std::array<float, kCells> at;
        for (int i = 0; i < kCells; ++i) at[i] = kChangeCost + i * kLateChange;
        return at;
    }();
    float after0 = 0, after1 = 0, after2 = 0;  // cost from the step after this one
    int run0 = 0, run1 = 0, run2 = 0;          // free steps in a row from this one on
    for (int i = kCells - 1; i >= 0; --i) {
        const int need = std::min(kChangeCells, kCells - i);
        const float change = changeAt[i];
        // Staying in each lane, and moving into it (the same whichever side it comes from).
        float stay0, stay1, stay2, into0, into1, into2;
        if ((cellsIn[i] | coinsIn[i]) == 0) {
            // Open track, most of it: the sums below without the terms that are exactly 0.
            ++run0, ++run1, ++run2;
            stay0 = kSideBias + after0;
            stay1 = 0.0f + after1;
            stay2 = kSideBias + after2;
            into0 = change + after0;
            into1 = change + after1;
            into2 = change + after2;
            if (run0 >= need && run1 >= need && run2 >= need) {
                // Every lane change is open, and stays open along the open track that follows.
                for (;;) {
                    float best0 = stay0, best1 = stay1, best2 = stay2;
                    signed char go0 = 0, go1 = 1, go2 = 2;
                    if (pressAt_[i]) {
                        if (into1 < best0 - 1e-4f) best0 = into1, go0 = 1;
                        if (into0 < best1 - 1e-4f) best1 = into0, go1 = 0;
                        if (into2 < best1 - 1e-4f) best1 = into2, go1 = 2;
                        if (into1 < best2 - 1e-4f) best2 = into1, go2 = 1;
                    }
                    cost_[0][i] = after0 = best0;
                    cost_[1][i] = after1 = best1;
                    cost_[2][i] = after2 = best2;
                    next_[0][i] = go0;
                    next_[1][i] = go1;
                    next_[2][i] = go2;
                    if (i == 0 || (cellsIn[i - 1] | coinsIn[i - 1]) != 0) break;
                    --i;
                    ++run0, ++run1, ++run2;
                    const float changeHere = changeAt[i];
                    stay0 = kSideBias + after0;
                    stay1 = 0.0f + after1;
                    stay2 = kSideBias + after2;
                    into0 = changeHere + after0;
                    into1 = changeHere + after1;
                    into2 = changeHere + after2;
                }
                continue;
            }
        } else {
            const float coin0 = coins0[i] * kCoinValue, coin1 = coins1[i] * kCoinValue,
                        coin2 = coins2[i] * kCoinValue;
            if (cellsIn[i] == 0) {
                // Coins on open track: nothing else costs.
                ++run0, ++run1, ++run2;
                stay0 = 0.0f - coin0 + kSideBias + after0;
                stay1 = 0.0f - coin1 + after1;
                stay2 = 0.0f - coin2 + kSideBias + after2;
            } else {
                run0 = left[i] == Cell::Free ? run0 + 1 : 0;
                run1 = middle[i] == Cell::Free ? run1 + 1 : 0;
                run2 = right[i] == Cell::Free ? run2 + 1 : 0;
                stay0 = own(left, i) - coin0 + kSideBias + after0;
                stay1 = own(middle, i) - coin1 + after1;
                stay2 = own(right, i) - coin2 + kSideBias + after2;
            }
            into0 = change - coin0 + after0;
            into1 = change - coin1 + after1;
            into2 = change - coin2 + after2;
        }
        // A change begins only where a frame does.
        const bool press = pressAt_[i];
        const bool free0 = press && run0 >= need, free1 = press && run1 >= need,
                   free2 = press && run2 >= need;

        float best0 = stay0;
        signed char go0 = 0;
        if (free0 && free1 && into1 < best0 - 1e-4f) best0 = into1, go0 = 1;

        float best1 = stay1;
        signed char go1 = 1;
        if (free1 && free0 && into0 < best1 - 1e-4f) best1 = into0, go1 = 0;
        if (free1 && free2 && into2 < best1 - 1e-4f) best1 = into2, go1 = 2;

        float best2 = stay2;
        signed char go2 = 2;
        if (free2 && free1 && into1 < best2 - 1e-4f) best2 = into1, go2 = 1;

        cost_[0][i] = after0 = best0;
        cost_[1][i] = after1 = best1;
        cost_[2][i] = after2 = best2;
        next_[0][i] = go0;
        next_[1][i] = go1;
        next_[2][i] = go2;
    }
    for (auto& lane : cost_) lane[kCells] = 0;
}

bool LanePlanner::ActNow(const RunnerState& r, const std::vector<Hazard>& hazards, Decision& d) const {
    if (r.gliding) return false;
    float u = std::max(r.speed, 1e-3f);
    const float travel = FrameTravel(r);
    // The lanes that matter: where the plan puts the runner at the obstacle, and any lane the
    // runner's body still reaches into now.
    auto inPlay = [&](const Hazard& h) {
        int c = std::clamp(CellOf(std::max(0.0f, h.s0), phase_), 0, kCells - 1);
        if (h.lanes & (1u << (path_[c] + 1))) return true;
        for (int lane = -1; lane <= 1; ++lane)
            if (h.s0 < 3 && (h.lanes & (1u << (lane + 1))) &&
                std::fabs(r.x - lane * r.laneSpacing) < kNearLane)
                return true;
        return false;
    };
    const Hazard* jump = nullptr;
    const Hazard* roll = nullptr;
    for (const Hazard& h : hazards) {
        // Only a barrier or a gate asks for a jump or a roll.
        if (h.s1 <= 0 || (h.kind != HazardKind::Jump && h.kind != HazardKind::Roll) || !inPlay(h)) continue;
        if (h.kind == HazardKind::Jump && (!jump || h.s0 < jump->s0)) jump = &h;
        if (h.kind == HazardKind::Roll && (!roll || h.s0 < roll->s0)) roll = &h;
    }
    // The feet are down, or touch down as this frame begins: the runner learns it is on the
    // ground only a frame later, and a jump pressed now already takes off.
    const bool onGround = r.grounded || (r.y < runner_tuning::kGroundReach && r.vy <= 0);
    if (jump && onGround) {
        float up = 0, down = 0;
        if (JumpWindow(r, jump->top + 0.05f, up, down)) {
            float g = -r.gravity, v0 = std::sqrt(2 * g * r.jumpHeight);
            float ideal = 0.5f * (jump->s0 + jump->s1) - u * v0 / g;
            float latest = jump->s0 - u * up;
            // Now, or by the next frame it would be past the best (or the last) point to jump;
            // never once too late to clear it (the plan goes round it then).
            if ((ideal <= travel * 0.5f || latest <= travel) && latest >= -kLateTakeOff) d.jump = true;
        }
    }
    if (roll && !r.sliding) {
        // No later than the last frame before the gate; high in the air, early enough for the
        // drop to bring the rolled body under it.
        float lead = std::max(r.grounded ? kRollLeadGround : kRollLeadAir, travel);
        if (!r.grounded) lead = std::max(lead, u * DropTime(r, roll->bottom - 0.5f * r.height) + travel);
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
    Frames(r);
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
