#pragma once
// Private to content/.
// The autopilot's plan: the cheapest way through the next stretch of track over the three lanes,
// and whether to jump or roll now.
#include <array>
#include <cstdint>
#include <vector>

#include "content/autopilot/track_scan.h"

namespace content {

struct Decision {
    int lane = 0;  // the lane to be in (or move towards) now
    bool jump = false;
    bool roll = false;
};

class LanePlanner {
public:
    static constexpr float kCell = 0.5f;  // units of the runner's travel per planning step
    static constexpr int kCells = static_cast<int>(TrackScan::kLookAhead / kCell);

    enum class Cell : unsigned char { Free, Jump, Roll, Block };

    Decision Plan(const RunnerState& runner, const std::vector<Hazard>& hazards,
                  const std::vector<CoinSpot>& coins);
    // The planned lane at each step ahead (after the last Plan).
    const std::array<int, kCells>& path() const { return path_; }
    Cell At(int lane, int cell) const { return cells_[lane + 1][cell]; }
    // True when the last plan ran into an obstacle it could not avoid.
    bool trapped() const { return trapped_; }

private:
    void Profile(const RunnerState& runner);
    void Frames(const RunnerState& runner);
    void Mark(const RunnerState& runner, const std::vector<Hazard>& hazards);
    void Solve(const RunnerState& runner);
    bool StillHolds() const;
    void SolveTables();
    bool ActNow(const RunnerState& runner, const std::vector<Hazard>& hazards, Decision& d) const;

    // Predicted height of the feet, written only where it is read: from step level_ on, and up to
    // groundFrom_ (the steps before level_ are all at the glider's height, and from groundFrom_ on
    // the feet are on the ground).
    std::array<float, kCells> feet_{};
    int groundFrom_ = 0;
    int level_ = 0;
    std::array<std::array<Cell, kCells>, 3> cells_{};
    // The steps a frame starts in, where alone a lane change can begin (every step unless a frame
    // moves the runner further than a step).
    std::array<bool, kCells> pressAt_{};
    // Coins to take at each step (a handful at most; the type's limit is far off).
    std::array<std::array<std::uint16_t, kCells>, 3> coinValue_{};
    std::array<std::array<float, kCells + 1>, 3> cost_{};
    std::array<std::array<signed char, kCells>, 3> next_{};
    // The cells are fixed along the track (cell 0 is the one the runner is in), so the same
    // stretch seen a few frames later is the same cells, moved up. What the tables above were
    // worked out from, and the track cell of their first step: while the runner has only come
    // closer to what it saw and nothing new has come into sight, the tables still hold.
    std::array<std::array<Cell, kCells>, 3> solvedCells_{};
    std::array<std::array<std::uint16_t, kCells>, 3> solvedCoins_{};
    std::array<bool, kCells> solvedPressAt_{};
    bool solved_ = false;
    long long solvedBase_ = 0;
    long long base_ = 0;  // track cell of step 0 in this plan
    float phase_ = 0;     // how far into its cell the runner is
    int offset_ = 0;      // steps the runner has come since the tables were worked out
    std::array<int, kCells> path_{};
    bool pathKnown_ = false;
    int pathStart_ = 0;  // the lane path_ set out from, at step offset_ of the tables
    bool trapped_ = false;
};

}  // namespace content
