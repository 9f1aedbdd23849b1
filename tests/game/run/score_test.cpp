// The score stopwatch: rounding to the even neighbour, the paused score, the displayed texts; the
// score panel fitted to its text.
#include "game/run/score.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/run/score_panel_controller.h"

namespace game {
namespace {

// Builds a Score with its two texts and the stopwatch off. No frame is run here, so each test
// decides what the score holds when the component starts.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so a previous test could have left it on. TearDown clears it as well.
        Score::stopWatchActive = false;
        engine.BeginBuild();
        eng::GameObject& g = eng::GameObject::Create("Score");
        score = &g.AddComponent<Score>();
        score->scoreText = &eng::GameObject::Create("ScoreText").AddComponent<eng::Text>();
        score->multiplierText = &eng::GameObject::Create("MultiplierText").AddComponent<eng::Text>();
        engine.EndBuild();
    }
    void TearDown() override { Score::stopWatchActive = false; }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    Score* score = nullptr;
};

TEST_F(ScoreTest, TheScoreIsTheWeightedTimeRoundedToTheEvenNeighbour) {
    // Lets the component start with the stopwatch still off, so that its reset of the score is
    // over before the cases set the time.
    engine.Frame(1.0 / 60);
    Score::stopWatchActive = true;
    score->multiplier = 0;  // hold the weighted time where the case puts it
    struct Case {
        float weightedTime;
        int score;
    };
    // The exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and 0.5 to 0. Rounding halves
    // up would give 3, 4 and 1. 2.6 and 1.49 go to the nearest number as usual.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{2.6f, 3}, Case{0.5f, 0}, Case{1.49f, 1}}) {
        score->currentTime = c.weightedTime;
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Score::scoreCount, c.score) << c.weightedTime;
        EXPECT_EQ(score->scoreText->text, std::to_string(c.score));
    }
}

TEST_F(ScoreTest, RunningCountsFivePerSecondAndAPauseKeepsTheScoreWhileTheTextsRefresh) {
    Score::scoreCount = 99;  // what the last run left
    engine.Frame(0.1);
    EXPECT_EQ(Score::scoreCount, 0) << "a run scene starts at 0";
    Score::stopWatchActive = true;
    // One second at 5 points a second. The multiplier has not been touched yet, so this also
    // checks its starting value.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(Score::scoreCount, 5);
    Score::stopWatchActive = false;
    // Changed while the stopwatch is off. If time still counted, the next second would add 7.5
    // points, so a score of 5 shows the pause, while the new multiplier text shows that the
    // display still refreshes.
    score->multiplier = 7.5f;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(Score::scoreCount, 5);
    EXPECT_EQ(score->scoreText->text, "5");
    EXPECT_EQ(score->multiplierText->text, "7.5");
    score->multiplier = 10;
    engine.Frame(1.0 / 60);
    // Whole numbers are shown without a decimal part, so "10" and not "10.0".
    EXPECT_EQ(score->multiplierText->text, "10");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The panel grows and shrinks to the right of a fixed left edge as the score gains digits.
TEST(ScorePanelControllerTest, TheWidthFollowsTheTextAndTheLeftEdgeStays) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    engine.BeginBuild();
    eng::GameObject& canvas = eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    eng::GameObject& panel = eng::GameObject::Create("ScorePanel");
    panel.transform().SetParent(&canvas.transform(), false);
    auto& rect = panel.AddComponent<eng::RectTransform>();
    rect.anchoredPosition = {-300, 800};
    // The width of 500 is only a start that the first frame has to replace. The height of 100 must
    // stay.
    rect.sizeDelta = {500, 100};
    auto& text = eng::GameObject::Create("Score").AddComponent<eng::Text>();
    // At 80 units and half an em per digit, each digit is 40 wide. "0" needs 40 plus the padding
    // and "12345" needs 200 plus the same padding, a difference of 160.
    text.fontSize = 80;
    auto& fit = panel.AddComponent<ScorePanelController>();
    fit.scoreText = &text;
    engine.EndBuild();

    text.text = "0";
    engine.Frame(1.0 / 60);
    // Stored as its own Rect, so the second frame's resizing doesn't alter the first measurement.
    const eng::Rect narrow = rect.CanvasRect();
    text.text = "12345";
    engine.Frame(1.0 / 60);
    const eng::Rect wide = rect.CanvasRect();
    EXPECT_FLOAT_EQ(narrow.width, 40 + 2 * fit.padding) << "one digit and the padding on both sides";
    EXPECT_FLOAT_EQ(wide.width - narrow.width, 4 * 40.0f) << "four more digits at 0.5 em each";
    EXPECT_FLOAT_EQ(wide.x, narrow.x);
    EXPECT_FLOAT_EQ(wide.height, narrow.height);
}

}  // namespace
}  // namespace game
