// Panels, offers and numbers that move: drawn motion only, in a real run scene. The game turns
// each object on and off as it always did, presses land on the places from the first frame, the
// texts keep the stored values, and reduced motion stills it all.
#include <gtest/gtest.h>

#include <string>

#include "content/hud/run_scene_support.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/run/score.h"
#include "game/settings/accessibility.h"

namespace {

// Each test drives a run to a panel or offer, then compares two layers of state on the same
// object: what the game set (the active flag, the text) and what is only drawn (drawAlpha,
// drawOffset, drawScale, shownText, fadeOutUntil). Checks come first a few frames in, while the
// drawn values are still off their rest, and again once they have settled. The reduced-motion
// fixture takes the same paths and expects the rest values straight away.
constexpr const char* kPause = "Canvas/PausePanel";
constexpr const char* kResume = "Canvas/PausePanel/Resume";
constexpr const char* kGameOver = "Canvas/GameOverPanel";

class UiMotionTest : public content::testing::RunSceneTest {
protected:
    // The path must name an object with a RectTransform, as nothing is checked before the
    // dereference. Switched-off objects are looked up too: the pause panel's rect is read after
    // Resume has closed it.
    eng::RectTransform& Rect(const std::string& path) {
        return *Find(path)->GetComponent<eng::RectTransform>();
    }
    eng::Text& Text(const std::string& path) { return *Find(path)->GetComponent<eng::Text>(); }
    // Asks the UI which button lies at the rect's centre, so a covered or closed button gives
    // false. The object must have a Button, or two nulls would compare equal.
    bool Pressable(const std::string& path) {
        return engine.ui().ButtonAt(Rect(path).ScreenRect().center()) ==
               Find(path)->GetComponent<eng::Button>();
    }
    // A crash, then the offer left to run out: the game-over panel.
    void ToGameOver() {
        Tap();
        // Two seconds at about five points a second give a score near 10, enough for a count-up to
        // be caught part way.
        Seconds(2);
        Crash();
        ASSERT_TRUE(RunUntil([&] { return Shown(kGameOver); }));
    }
};

TEST_F(UiMotionTest, APanelFadesAndSlidesInTakingPressesAtItsPlaceAndFadesOut) {
    Tap();
    Frames(10);
    ASSERT_TRUE(Click("PauseController.PauseGame"));
    Frames(1);
    ASSERT_TRUE(Shown(kPause)) << "on when the game says";
    EXPECT_LT(Rect(kPause).drawAlpha, 0.8f);
    EXPECT_LT(Rect(kResume).drawOffset.y, -20) << "its contents come up from below";
    EXPECT_EQ(Rect(kPause).drawOffset.y, 0) << "the dim backdrop stays";
    EXPECT_TRUE(Pressable(kResume)) << "pressed at its place while it moves";
    Seconds(0.3);
    // Exact equality: after 18 frames the motion has to have landed on its rest values, not merely
    // come near them.
    EXPECT_EQ(Rect(kPause).drawAlpha, 1);
    EXPECT_EQ(Rect(kResume).drawOffset.y, 0);

    ASSERT_TRUE(Click("PauseController.ResumeGame"));
    EXPECT_FALSE(Shown(kPause)) << "off at once";
    // The panel is already inactive here, so the fade is carried by a time up to which it is still
    // drawn, and during it the button takes no press.
    EXPECT_GT(Rect(kPause).fadeOutUntil, engine.RealTime()) << "still drawn a moment, fading";
    EXPECT_FALSE(Pressable(kResume));
}

TEST_F(UiMotionTest, TheBoosterOffersSlideInFromTheirSides) {
    Tap();
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/InGameStuff/HeadStart"));
    EXPECT_LT(Rect("Canvas/InGameStuff/HeadStart").drawOffset.x, -200);
    EXPECT_GT(Rect("Canvas/InGameStuff/ScoreBooster").drawOffset.x, 200);
    EXPECT_TRUE(Pressable("Canvas/InGameStuff/HeadStart"));
    Seconds(0.5);
    EXPECT_EQ(Rect("Canvas/InGameStuff/HeadStart").drawOffset.x, 0);
    EXPECT_EQ(Rect("Canvas/InGameStuff/ScoreBooster").drawOffset.x, 0);
}

TEST_F(UiMotionTest, TheRunsNumbersCountUpWhileTheTextsHoldThem) {
    // A record counts only when strictly beaten, so zero lets this run's score open the banner
    // checked below.
    SetPref("HighScore", 0);
    ToGameOver();
    eng::Text& score = Text("Canvas/GameOverPanel/Score");
    ASSERT_GT(game::Score::scoreCount, 5);
    EXPECT_EQ(score.text, std::to_string(game::Score::scoreCount)) << "the text is the value";
    ASSERT_FALSE(score.shownText.empty()) << "the drawing counts up to it";
    EXPECT_LT(std::stol(score.shownText), game::Score::scoreCount);
    // The game-over's interstitial ad holds the game (and the roll) while it shows.
    ASSERT_TRUE(RunUntil([&] { return !engine.isSuspended || !engine.isSuspended(); }));
    // An empty shownText means the roll has ended and the text itself is drawn, so it is read as
    // the final score.
    long last = score.shownText.empty() ? game::Score::scoreCount : std::stol(score.shownText);
    for (int i = 0; i < 20 && !score.shownText.empty(); ++i) {
        Frames(1);
        const long now = score.shownText.empty() ? game::Score::scoreCount : std::stol(score.shownText);
        EXPECT_GE(now, last);
        last = now;
    }
    Seconds(1);
    EXPECT_TRUE(score.shownText.empty()) << "then the value itself";

    // The new record's banner bursts in and keeps beating.
    ASSERT_TRUE(Shown("Canvas/GameOverPanel/HighScorePanel"));
    // Starting values outside the expected range let the first sample replace both. The 90 frames
    // begin after the roll, so a scale above 1.02 shows the beat going on.
    float smallest = 10, largest = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const float s = Rect("Canvas/GameOverPanel/HighScorePanel").drawScale;
        smallest = std::min(smallest, s), largest = std::max(largest, s);
    }
    EXPECT_GE(smallest, 1.0f);
    EXPECT_GT(largest, 1.02f);
}

class ReducedUiMotionTest : public UiMotionTest {
protected:
    // Set before the scene loads, so no motion starts under the other setting.
    void Prepare() override { SetPref("ReducedMotion", 1); }
};

TEST_F(ReducedUiMotionTest, NothingMovesFadesOrRolls) {
    Tap();
    Frames(1);
    EXPECT_EQ(Rect("Canvas/InGameStuff/HeadStart").drawOffset.x, 0);
    ASSERT_TRUE(Click("PauseController.PauseGame"));
    Frames(1);
    EXPECT_EQ(Rect(kPause).drawAlpha, 1);
    EXPECT_EQ(Rect(kResume).drawOffset.y, 0);
    ASSERT_TRUE(Click("PauseController.ResumeGame"));
    EXPECT_LE(Rect(kPause).fadeOutUntil, engine.RealTime()) << "gone at once";
    Seconds(4);  // the resume countdown

    Seconds(1);
    Crash();
    ASSERT_TRUE(RunUntil([&] { return Shown(kGameOver); }));
    // One frame in which a count-up would have begun.
    Frames(1);
    EXPECT_TRUE(Text("Canvas/GameOverPanel/Score").shownText.empty());
    EXPECT_EQ(Rect("Canvas/GameOverPanel/HighScorePanel").drawScale, 1);
}

}  // namespace
