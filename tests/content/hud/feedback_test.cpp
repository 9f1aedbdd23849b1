// What a player feels: the crash's flash, shake and sliding offer, the counters' pop and the
// sparkle of a coin picked up, in a real run scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/hud/crash_feedback.h"
#include "content/hud/run_scene_support.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/run/coin_counter.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/accessibility.h"

namespace {

class FeedbackTest : public content::testing::RunSceneTest {
protected:
    // The vertical shift with which an element is drawn, apart from its layout place: negative is
    // lower, 0 is in place.
    float Offset(const std::string& path) {
        return Find(path)->GetComponent<eng::RectTransform>()->drawOffset.y;
    }
    float Flash() { return Find("Canvas/ContinueMenu/Flash")->GetComponent<eng::Image>()->color.a; }
    float Shake() { return eng::Camera::main()->shake; }
};

TEST_F(FeedbackTest, ACrashFlashesShakesAndSlidesTheOfferIntoPlace) {
    Tap();
    Frames(20);
    // Shows that plain running does not shake the camera, so the shake read after the crash comes
    // from the crash.
    EXPECT_EQ(Shake(), 0);
    Crash();
    Frames(1);
    EXPECT_LT(Offset("Canvas/ContinueMenu/Continue"), -400) << "the offer starts low";
    EXPECT_EQ(Offset("Canvas/ContinueMenu/Continue"), Offset("Canvas/ContinueMenu/Title"))
        << "all in one piece";
    EXPECT_EQ(Find("Canvas/ContinueMenu")->GetComponent<eng::RectTransform>()->drawOffset.y, 0)
        << "the dim backdrop stays";
    EXPECT_GT(Flash(), 0.3f);
    EXPECT_GT(Shake(), 0.1f);
    // The picture moves; the buttons take presses at their place from the start.
    const eng::Rect place =
        Find("Canvas/ContinueMenu/WatchAd")->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_EQ(engine.ui().ButtonAt(place.center()),
              Find("Canvas/ContinueMenu/WatchAd")->GetComponent<eng::Button>());

    Seconds(0.5);
    // Compared with exactly 0, here and for the flash and the shake: the effects must come to
    // rest, not just fade close to it.
    EXPECT_EQ(Offset("Canvas/ContinueMenu/Continue"), 0) << "in place";
    EXPECT_EQ(Flash(), 0);
    EXPECT_EQ(Shake(), 0) << "the shake has died down";
}

// Reduced motion, chosen in Settings or (unset) following the device: a crash neither flashes
// nor shakes, and the offer rises only a short way.
class ReducedMotionFeedbackTest : public FeedbackTest, public ::testing::WithParamInterface<int> {
protected:
    void Prepare() override {
        if (GetParam() < 0)
            game::Accessibility::SetDeviceDefaults({.reducedMotion = true});
        else
            SetPref("ReducedMotion", GetParam());
    }
    void TearDown() override {
        game::Accessibility::SetDeviceDefaults({});
        FeedbackTest::TearDown();
    }
};

TEST_P(ReducedMotionFeedbackTest, ACrashNeitherFlashesNorShakes) {
    Tap();
    Frames(20);
    Crash();
    const float full = -content::CrashFeedback::kSlideFrom;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ASSERT_EQ(Shake(), 0) << "frame " << i;
        ASSERT_EQ(Flash(), 0) << "frame " << i;
        ASSERT_GT(Offset("Canvas/ContinueMenu/Continue"), full * 0.3f) << "frame " << i;
    }
    Seconds(0.5);
    EXPECT_EQ(Offset("Canvas/ContinueMenu/Continue"), 0) << "in place";
}

// -1: unset, the device asks for reduced motion; 1: chosen in Settings.
INSTANTIATE_TEST_SUITE_P(Source, ReducedMotionFeedbackTest, ::testing::Values(-1, 1));

TEST_F(FeedbackTest, ReducedMotionTurnedOffInSettingsWinsOverTheDevice) {
    game::Accessibility::SetDeviceDefaults({.reducedMotion = true});
    SetPref("ReducedMotion", 0);
    EXPECT_FALSE(game::Accessibility::ReducedMotion());
    game::Accessibility::SetDeviceDefaults({});
}

TEST_F(FeedbackTest, ACounterPopsWhenItsNumberChangesAndSettlesBack) {
    eng::Text& coins = *Find("Canvas/InGameStuff/Coins")->GetComponent<eng::Text>();
    Tap();
    Runner()->forwardSpeed = 0;  // standing still, it picks up nothing on its own
    Frames(5);
    // Taken before the coin is added, so it is the resting size that the counter must return to.
    const int size = coins.fontSize;
    game::CoinCounter::Instance->coins += 1;
    int largest = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Keeps the largest size over ten frames, because the test does not rely on which frame
        // the pop peaks in. A resting size of 30 would have to pass 36.
        largest = std::max(largest, coins.fontSize);
    }
    EXPECT_GT(largest, size * 1.2f);
    Seconds(0.4);
    EXPECT_EQ(coins.fontSize, size);
}

TEST_F(FeedbackTest, ACoinPickedUpLeavesAShortSparkle) {
    Tap();
    Frames(5);
    // A coin brought to the runner, as the magnet does.
    eng::GameObject* coin = nullptr;
    // The list can hold objects that are no longer alive or not active, so both are checked. The
    // last match wins; which coin it is does not matter.
    for (eng::GameObject* g : engine.objects())
        if (g->IsAlive() && g->name == "Coin" && g->activeInHierarchy()) coin = g;
    ASSERT_TRUE(coin);
    const int before = game::CoinCounter::Instance->coins;
    eng::Vector3 at = Runner()->transform().position();
    coin->transform().SetPosition({at.x, at.y + 1, at.z + 0.3f});
    // Searches again on each call, since the sparkle does not exist until the coin has been picked
    // up.
    auto sparkle = [&]() -> eng::GameObject* {
        for (eng::GameObject* g : engine.objects())
            if (g->IsAlive() && g->name == "Coin sparkle") return g;
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return sparkle() != nullptr; }, 10));
    // Exactly one more: the coin that was moved counts once, and no other coin is picked up in
    // these few frames.
    EXPECT_EQ(game::CoinCounter::Instance->coins, before + 1);
    // The Ref turns false once the object is destroyed, which is what the last check reads; a raw
    // pointer would dangle by then.
    eng::Ref<eng::GameObject> burst(sparkle());
    EXPECT_TRUE(burst->GetComponent<eng::ParticleSystem>()->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(burst) << "gone again";
}

}  // namespace
