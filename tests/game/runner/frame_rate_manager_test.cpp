#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/runner/frame_rate_manager.h"

namespace {

// A virtual clock that also remembers every sleep, and wakes `oversleep` late from each.
class RecordingClock : public eng::VirtualClock {
public:
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        VirtualClock::Sleep(seconds + oversleep);
    }
    std::vector<double> sleeps;
    double oversleep = 0;
};

class FrameRateManagerTest : public ::testing::Test {
protected:
    FrameRateManagerTest() {
        auto c = std::make_unique<RecordingClock>();
        clock = c.get();
        engine = std::make_unique<eng::Engine>(std::move(c));
        pacing = &eng::GameObject::Create("FrameRateManager").AddComponent<game::FrameRateManager>();
        created = pacing->currentFrameTime;
    }
    // Runs a frame of dt and reports how many sleeps it made.
    std::size_t Frame(double dt) {
        std::size_t before = clock->sleeps.size();
        engine->Frame(dt);
        return clock->sleeps.size() - before;
    }
    RecordingClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    game::FrameRateManager* pacing = nullptr;
    double created = 0;
};

TEST_F(FrameRateManagerTest, TakesTheEngineCapAndVSyncOutOfTheWay) {
    EXPECT_EQ(engine->targetFrameRate, 9999);
    EXPECT_EQ(engine->vSyncCount, 0);
}

TEST_F(FrameRateManagerTest, FastFramesAreHeldToTheScheduleBySleepingThenSpinning) {
    const double period = 1.0 / 60;
    for (int k = 1; k <= 30; ++k) {
        ASSERT_EQ(Frame(0.001), 1u) << "frame " << k;
        // Whole milliseconds, leaving the last 10 ms or so to the spin until sleeps are measured.
        double slept = clock->sleeps.back();
        EXPECT_DOUBLE_EQ(slept, std::floor(slept * 1000) / 1000);
        EXPECT_GT(slept, 0.004);
        if (k <= static_cast<int>(eng::OversleepMeter::kWarmUp)) {
            EXPECT_LT(slept, period - 0.009);
        }
        // Each frame ends on its deadline, counted from creation, not from the last frame.
        EXPECT_NEAR(pacing->currentFrameTime, created + k * period, 1e-9);
        EXPECT_GE(clock->Peek(), pacing->currentFrameTime);
        EXPECT_LT(clock->Peek(), pacing->currentFrameTime + 0.001);
    }
}

// The spin's margin follows how late the sleeps wake, within 1 to 10 ms, and however late they
// wake within that, no frame ends after its deadline; sleeps that wake later than 10 ms make late
// frames whatever the margin, so that is the most it spins.
TEST_F(FrameRateManagerTest, TheSpinMarginIsTheMeasuredOversleep) {
    struct {
        double oversleep, margin;
    } rows[] = {{0.0, 0.001}, {0.0035, 0.0036}, {0.009, 0.0091}, {0.030, 0.010}};
    const double period = 1.0 / 60;
    for (auto& r : rows) {
        SCOPED_TRACE(r.oversleep);
        clock->oversleep = r.oversleep;
        for (int k = 0; k < 200; ++k) {
            const double deadline = pacing->currentFrameTime + period;
            Frame(0.001);
            if (k >= 150 && r.oversleep < 0.010) {
                EXPECT_GE(clock->Peek(), deadline);
                EXPECT_LT(clock->Peek(), deadline + 0.001);
            }
        }
        // Each read of the virtual clock is a tenth of a millisecond on top.
        EXPECT_NEAR(pacing->SpinMargin(), r.margin, 1e-4);
    }
}

TEST(OversleepMeter, TakesThe99thPercentileOnceWarmAndForgetsOldSamples) {
    eng::OversleepMeter m;
    EXPECT_DOUBLE_EQ(m.Margin(), eng::OversleepMeter::kMost);
    for (std::size_t i = 0; i + 1 < eng::OversleepMeter::kWarmUp; ++i) m.Add(0.002);
    EXPECT_DOUBLE_EQ(m.Margin(), eng::OversleepMeter::kMost);  // not warm yet
    m.Add(0.002);
    EXPECT_DOUBLE_EQ(m.Margin(), 0.002);
    // One late wake-up in a full ring is under the 99th percentile; two are not.
    for (std::size_t i = 0; i < eng::OversleepMeter::kSamples; ++i) m.Add(i == 5 ? 0.008 : 0.003);
    EXPECT_DOUBLE_EQ(m.Margin(), 0.003);
    for (std::size_t i = 0; i < eng::OversleepMeter::kSamples; ++i) m.Add(i % 64 == 5 ? 0.008 : 0.003);
    EXPECT_DOUBLE_EQ(m.Margin(), 0.008);
    for (std::size_t i = 0; i < eng::OversleepMeter::kSamples; ++i) m.Add(-0.001);  // early
    EXPECT_DOUBLE_EQ(m.Margin(), eng::OversleepMeter::kLeast);
}

TEST_F(FrameRateManagerTest, AfterASlowFrameTheNextFramesRunWithoutWaiting) {
    Frame(0.001);
    // A frame of 0.1 s puts the schedule six periods behind.
    Frame(0.1);
    EXPECT_EQ(Frame(0.001), 0u);
    double before = clock->Peek();
    Frame(0.001);
    EXPECT_LT(clock->Peek() - before, 0.002);  // no sleep and no spin
    // Once the schedule is met again, pacing resumes.
    std::size_t sleptFrames = 0;
    for (int i = 0; i < 10; ++i) sleptFrames += Frame(0.001);
    EXPECT_GE(sleptFrames, 3u);
}

TEST_F(FrameRateManagerTest, PacingEndsWithItsObject) {
    eng::DestroyImmediate(pacing->gameObject());
    EXPECT_EQ(Frame(0.001), 0u);
}

}  // namespace
