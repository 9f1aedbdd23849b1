// A ghost's path: sampled every tenth of a second of run time from whatever frames the run had,
// written as a replay's comment lines and read back to the hundredth, ending where the run
// stopped; a damaged path reads as none.
#include "game/replay/ghost_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using game::GhostPath;
using Doing = GhostPath::Doing;

// A runner at 14 units a second, changing lane between 0.3 s and 0.5 s, jumping from 0.6 s.
struct Runner {
    static double Depth(double t) { return 14 * t; }
    static double X(double t) { return t < 0.3 ? 0 : t < 0.5 ? -2.5 * (t - 0.3) / 0.2 : -2.5; }
    static double Y(double t) { return t < 0.6 ? 0.01 : 0.01 + 3 * (t - 0.6); }
    static Doing What(double t) { return t < 0.6 ? Doing::Run : Doing::Air; }
};

// Frames up to a little past `until`, which leaves a tail after the last whole tenth.
GhostPath Record(double frame, double until) {
    GhostPath p;
    for (int f = 0; static_cast<double>(f) * frame <= until + 0.02; ++f) {
        const double t = static_cast<double>(f) * frame;
        p.Observe(t, Runner::Depth(t), Runner::X(t), Runner::Y(t), Runner::What(t));
    }
    return p;
}

TEST(GhostPath, SamplesOnItsOwnClockWhateverTheFrames) {
    // The same run at 60, 30 and 144 frames a second lays the same samples (to the hundredth).
    const GhostPath a = GhostPath::FromReplay(Record(1.0 / 60, 0.9).Lines(false));
    for (double frame : {1.0 / 30, 1.0 / 144}) {
        SCOPED_TRACE(frame);
        const GhostPath b = GhostPath::FromReplay(Record(frame, 0.9).Lines(false));
        ASSERT_GE(b.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_NEAR(b.samples()[i].depth, a.samples()[i].depth, 0.2) << i;  // a frame's blend, at most
            EXPECT_EQ(b.samples()[i].doing, a.samples()[i].doing) << i;
        }
    }
    // A sample every tenth, 0.0 to 0.9, and where the last frame left the runner.
    EXPECT_EQ(a.size(), 11u);
}

TEST(GhostPath, ReadsBackToTheHundredthAndBlendsBetweenSamples) {
    GhostPath recorded = Record(0.01, 0.9);
    const std::string lines = recorded.Lines(false);
    EXPECT_EQ(lines.rfind("# path v1 ", 0), 0u) << lines;
    const GhostPath back = GhostPath::FromReplay("# trilane replay 1\n10 tap\n" + lines + "# frames 60\n");
    ASSERT_EQ(back.size(), recorded.size() + 1);  // and the tail
    for (std::size_t i = 0; i + 1 < back.size(); ++i) {
        SCOPED_TRACE(i);
        const double t = static_cast<double>(i) * GhostPath::kStep;
        EXPECT_NEAR(back.samples()[i].depth, Runner::Depth(t), 0.005 + 1e-9);
        EXPECT_NEAR(back.samples()[i].x, Runner::X(t), 0.005 + 1e-9);
        EXPECT_NEAR(back.samples()[i].y, Runner::Y(t), 0.005 + 1e-9);
    }
    // Between two samples, the blend; the doing is the later one's.
    const GhostPath::Sample mid = back.At(0.65);
    EXPECT_NEAR(mid.depth, 14 * 0.65, 0.01);
    EXPECT_EQ(mid.doing, Doing::Air);
    EXPECT_EQ(back.At(0.25).doing, Doing::Run);
    // Before the start and past the end, the first and last.
    EXPECT_NEAR(back.At(-1).depth, 0, 1e-9);
    EXPECT_NEAR(back.At(50).depth, back.samples().back().depth, 1e-9);
    EXPECT_NEAR(back.duration(), 0.9 + 0.02, 0.001);
}

TEST(GhostPath, EndsWhereTheRunStoppedBetweenTwoSamples) {
    // Crashed at 0.43 s: the run time stands still from there, and the last picture is down.
    GhostPath p;
    for (double t = 0; t < 0.43; t += 0.01) p.Observe(t, 14 * t, 0, 0, Doing::Run);
    for (int i = 0; i < 30; ++i) p.Observe(0.43, 14 * 0.43, 0, 0, Doing::Run);
    const std::string lines = p.Lines(true);
    EXPECT_NE(lines.find("# path end 430\n"), std::string::npos) << lines;
    const GhostPath back = GhostPath::FromReplay(lines);
    EXPECT_NEAR(back.duration(), 0.43, 1e-9);
    EXPECT_NEAR(back.At(0.43).depth, 14 * 0.43, 0.01);
    EXPECT_EQ(back.At(0.43).doing, Doing::Crashed);
    EXPECT_NEAR(back.At(0.415).depth, 14 * 0.415, 0.01);  // on the way there
}

TEST(GhostPath, ADamagedPathReadsAsNone) {
    const std::string good = Record(0.05, 0.5).Lines(false);
    ASSERT_FALSE(GhostPath::FromReplay(good).empty());
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no path", "# trilane replay 1\n10 tap\n"},
        {"another format", "# path v9 0,0,1 140\n"},
        {"a step that is not a number", "# path v1 0,0,1 14x\n"},
        {"four parts", "# path v1 0,0,1 140,3,1,1\n"},
        {"a part left out", "# path v1 0,0,1 140,\n"},
        {"a letter that means nothing", "# path v1 0,0,1 Q140\n"},
        {"an end that is not a time", good + "# path end soon\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(GhostPath::FromReplay(c.text).empty());
    }
}

}  // namespace
