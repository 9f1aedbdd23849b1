/*
 * Checks when sequences started on a behaviour run, wait and end, with frames stepped by hand at
 * 1/60 second. A sequence runs at once up to its first wait, and the engine's frames resume it
 * from there. The behaviours note each step in a list that the tests compare after a known number
 * of frames. A sequence lasts as long as its object stays active and alive, whether or not its
 * component is enabled.
 */
#include "engine_fixture.h"

using namespace eng;

namespace {

struct Sequencer : Behaviour {
    std::vector<std::string> steps;
    Coroutine Timed(float s) {
        steps.push_back("begin");
        co_await WaitForSeconds{s};
        steps.push_back("after " + std::to_string(Time::frameCount()));
    }
    Coroutine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        steps.push_back("eof");
    }
    // Has no end of its own, so a tick count that stands still proves that something outside
    // stopped it.
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("tick");
        }
    }
};

TEST_F(EngineTest, SequenceRunsToItsFirstWaitAtOnceAndResumesOnScaledTime) {
    auto& s = GameObject::Create("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.Timed(0.5f));
    ASSERT_EQ(s.steps, std::vector<std::string>{"begin"});
    // 29 frames make 0.483 seconds, short of the half second; the 30th reaches it, and the step
    // carries that frame's number.
    Frames(29);
    EXPECT_EQ(s.steps.size(), 1u);
    Frames(1);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[1], "after 30");
}

TEST_F(EngineTest, ZeroWaitResumesNextFrameNotTheSame) {
    auto& s = GameObject::Create("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.Timed(0.0f));
    EXPECT_EQ(s.steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST_F(EngineTest, SequencesStopOnDeactivationButNotOnDisable) {
    auto& go = GameObject::Create("s");
    auto& s = go.AddComponent<Sequencer>();
    s.StartCoroutine(s.Forever());
    Frames(2);
    s.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(s.steps.size(), 4u) << "disabling the component alone keeps its sequences";
    // Two ticks before the disable and two during it make 4. Switching the object off and on again
    // adds none, so reactivation does not revive a sequence.
    go.SetActive(false);
    Frames(2);
    go.SetActive(true);
    Frames(2);
    EXPECT_EQ(s.steps.size(), 4u) << "deactivating the object stopped them for good";
}

TEST_F(EngineTest, StopCoroutineAndStartOnInactiveObject) {
    auto& go = GameObject::Create("s");
    auto& s = go.AddComponent<Sequencer>();
    auto h = s.StartCoroutine(s.Forever());
    Frames(1);
    s.StopCoroutine(h);
    Frames(3);
    EXPECT_EQ(s.steps.size(), 1u);
    go.SetActive(false);
    // The refused start returns an empty handle and logs an error.
    EXPECT_FALSE(s.StartCoroutine(s.Forever()));
    EXPECT_EQ(engine.log().entries().back().level, LogLevel::Error);
}

TEST_F(EngineTest, EndOfFrameWaitResumesAfterLateUpdateSameFrame) {
    struct Order : Sequencer {
        void LateUpdate() override { steps.push_back("late"); }
    };
    auto& s = GameObject::Create("s").AddComponent<Order>();
    // A first frame gets the behaviour going; its own "late" is then cleared so that the list
    // holds one frame only.
    Frames(1);
    s.steps.clear();
    s.StartCoroutine(s.EndOfFrame());
    Frames(1);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(EngineTest, RealtimeAndUntilAndNestedWaits) {
    struct Waits : Behaviour {
        bool flag = false;
        std::vector<std::string> steps;
        Coroutine Inner() {
            co_await WaitUntil{[this] { return flag; }};
            steps.push_back("inner");
        }
        Coroutine Outer() {
            // The inner sequence starts here at once and stops at its wait on the flag, and the
            // outer one goes on only after the inner has ended.
            co_await StartCoroutine(Inner());
            steps.push_back("outer");
            co_await WaitForSecondsRealtime{1.0f};
            steps.push_back("real");
        }
    };
    auto& w = GameObject::Create("w").AddComponent<Waits>();
    w.StartCoroutine(w.Outer());
    Frames(5);
    EXPECT_TRUE(w.steps.empty());
    w.flag = true;
    Frames(2);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"inner", "outer"}));
    Time::SetTimeScale(0);  // real time goes on regardless
    // 61 frames are just over one real second, while scaled time stands still.
    Frames(61);
    EXPECT_EQ(w.steps.back(), "real");
}

TEST_F(EngineTest, DestroyingOwnerEndsSequences) {
    // The sequence counts into the test's own variable, so it can be watched after its
    // behaviour is gone (and ASan sees any touch of the freed behaviour).
    struct Ticker : Behaviour {
        int* ticks = nullptr;
        Coroutine Forever() {
            for (;;) {
                co_await NextFrame{};
                ++*ticks;
            }
        }
    };
    int ticks = 0;
    auto& go = GameObject::Create("s");
    auto& t = go.AddComponent<Ticker>();
    t.ticks = &ticks;
    t.StartCoroutine(t.Forever());
    Frames(2);
    ASSERT_EQ(ticks, 2);
    Destroy(go);
    Frames(3);
    // Destroy takes effect at the end of the frame, so the sequence may tick once more during that
    // frame: 2 + 1 = 3 at most.
    EXPECT_LE(ticks, 3) << "the sequence went on after its owner was destroyed";
}

}  // namespace
