#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/runner/frame_rate_manager.h"

namespace {

// A virtual clock that also remembers every sleep.
class RecordingClock : public eng::VirtualClock {
public:
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        VirtualClock::Sleep(seconds);
    }
    std::vector<double> sleeps;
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
        // Whole milliseconds, leaving the last 10 ms or so to the spin.
        double slept = clock->sleeps.back();
        EXPECT_DOUBLE_EQ(slept, std::floor(slept * 1000) / 1000);
        EXPECT_GT(slept, 0.004);
        EXPECT_LT(slept, period - 0.009);
        // Each frame ends on its deadline, counted from creation, not from the last frame.
        EXPECT_NEAR(pacing->currentFrameTime, created + k * period, 1e-9);
        EXPECT_GE(clock->Peek(), pacing->currentFrameTime);
        EXPECT_LT(clock->Peek(), pacing->currentFrameTime + 0.001);
    }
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
