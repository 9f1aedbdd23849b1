#pragma once
// Where the runner was through a run, for its ghost: a sample every tenth of a second of the
// runner's own run time (game time while it runs: pauses, crashes and continue offers take none),
// each its depth along the track (across floating-origin shifts), its lane offset and height, and
// what it was doing. A replay carries it as comment lines after its script, so it stays an input
// script:
//
//   # path v1 0,0,1 1400 0 0 0,-162 0,-58 0,-20,67 ...
//   # path 0 0,0,-20 ... C-63,-5
//   # path end 2537
//
// After the format ("v1"), a token per sample, in hundredths of a unit: "a", "a,x" or "a,x,b",
// led by a letter when what the runner does changes (R runs, J is in the air, S rolls, G glides,
// C crashed at the end of the run). x is the step sideways from the sample before; a and b are how
// much the step forward and the step up changed from the one before (a steady run forward is
// "0", a jump's arc a steady b): the path of a ten-minute run stays a few tens of kilobytes. The
// steps are between the hundredths of the values themselves, so no error piles up. Where the run
// stopped between two samples (a crash), a last sample says where, and "end" when, in
// milliseconds of run time.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class GhostPath {
public:
    static constexpr double kStep = 0.1;  // seconds of run time between samples
    enum class Doing : char { Run = 'R', Air = 'J', Roll = 'S', Glide = 'G', Crashed = 'C' };

    struct Sample {
        double depth = 0, x = 0, y = 0;
        Doing doing = Doing::Run;
    };

    // Recording: the runner as it is after a frame, at its run time t (never going back).
    void Observe(double t, double depth, double x, double y, Doing doing);
    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    const std::vector<Sample>& samples() const { return samples_; }

    // The comment lines for a replay ("" when nothing was recorded); endsCrashed: the run ended
    // on an obstacle, and its last sample shows the runner down.
    std::string Lines(bool endsCrashed) const;
    // The path in a replay's text; empty when it has none (or a damaged one: a ghost is a nicety,
    // and the replay itself still plays).
    static GhostPath FromReplay(const std::string& text);

    // Where the runner was at run time t: between samples, the two nearest blended; past the end
    // the last one. `doing` is the later sample's.
    Sample At(double t) const;
    // The run time the path covers.
    double duration() const;

private:
    void Add(Sample s);
    // The time of sample i.
    double TimeOf(std::size_t i) const;

    std::vector<Sample> samples_;
    double endT_ = -1;  // read back: the last sample's time, when it is off the grid
    double lastT_ = 0;
    Sample last_{};
};

}  // namespace game
