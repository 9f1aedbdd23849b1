// Opening a loot box in the real "Menu" scene: the box shakes, bursts in step with the "LootOpen"
// sound, and the reward swells out of it, while Collect takes presses all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/audio/synth_clips.h"
#include "content/content.h"
#include "content/juice/loot_box_reveal.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace {

// Plays one loot box opening frame by frame in the Menu scene, once with full motion and once with
// reduced. The fixture writes its preferences before the scene loads, then presses Shop so that
// Open can be pressed. From there the test follows the reveal through stages 0, 1 and 2, reading
// the box, the amount and the particles at each.
class LootBoxRevealTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<eng::Engine> engine;
    const std::string popup = "Canvas/StorePanel/LootBoxReward";

    void SetUp() override {
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        content::RegisterScenes(*engine);
        engine->prefs().SetInt("ReducedMotion", GetParam() ? 1 : 0);
        engine->prefs().SetInt("LootBoxNum", 1);
        engine->LoadSceneNow("Menu");
        Frames(1);
        Object("Canvas/Shop").GetComponent<eng::Button>()->Press();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    eng::GameObject& Object(const std::string& path) {
        eng::GameObject* g = engine->ui().FindByPath(path);
        if (!g) ADD_FAILURE() << "no object " << path;
        // ADD_FAILURE records the failure and carries on, because the fatal ASSERT_ macros return
        // without a value and cannot stand in a function that returns a reference.
        return g ? *g : eng::GameObject::Create("missing " + path);
    }
    eng::Text& Amount() { return *Object(popup + "/Box/Amount").GetComponent<eng::Text>(); }
    eng::Image& Box() { return *Object(popup + "/Box/LootBoxIcon").GetComponent<eng::Image>(); }
};

TEST_P(LootBoxRevealTest, TheBoxShakesBurstsOnThePopAndTheRewardSwellsOut) {
    const bool reduced = GetParam();
    // Read before opening, as the resting size the swelling amount has to come back to at the end.
    const int size = Amount().fontSize;
    ASSERT_TRUE(Object("Canvas/StorePanel/StorePage/LootBoxes/Open").GetComponent<eng::Button>()->Press());
    Frames(1);
    auto& reveal = *Object(popup).GetComponent<content::juice::LootBoxReveal>();
    EXPECT_EQ(reveal.stage(), 0);
    EXPECT_EQ(Amount().text, "500") << "written at once";
    EXPECT_EQ(Amount().color.a, 0) << "inside the box";
    EXPECT_EQ(Box().color.a, 1);
    float widest = 0;
    const eng::Rect collect = Object(popup + "/Box/Collect").GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_EQ(engine->ui().ButtonAt(collect.center()),
              Object(popup + "/Box/Collect").GetComponent<eng::Button>())
        << "Collect works from the start";
    // The cast rounds down: a burst at 0.51 s would be 30.6 frames and give 30. One frame has run
    // since the press, so the loop stops at popFrame - 1 in all, and the three frames after it end
    // at popFrame + 2, on the other side of the pop.
    const int popFrame = static_cast<int>(content::kLootOpenBurstSeconds * 60);
    for (int f = 1; f < popFrame - 1; ++f) {
        Frames(1);
        const eng::Vector2 d = Box().GetComponent<eng::RectTransform>()->drawOffset;
        // Keeps the largest swing to either side, since a single frame could catch the box near
        // its middle.
        widest = std::max(widest, std::abs(d.x));
    }
    if (reduced)
        EXPECT_EQ(widest, 0) << "no shaking with reduced motion";
    else
        EXPECT_GT(widest, content::juice::LootBoxReveal::kShake * 0.5f);
    EXPECT_EQ(reveal.stage(), 0) << "still shaking just before the pop";
    Frames(3);
    EXPECT_EQ(reveal.stage(), 1);
    EXPECT_EQ(Box().color.a, 0) << "burst";
    EXPECT_TRUE(Object(popup + "/Box/LootBoxFlash").GetComponent<eng::ParticleSystem>()->isPlaying());
    // The flash plays in both modes, but the sparks are left out with reduced motion.
    EXPECT_EQ(Object(popup + "/Box/LootBoxSparks").GetComponent<eng::ParticleSystem>()->isPlaying(),
              !reduced);
    Frames(30);
    EXPECT_EQ(reveal.stage(), 2);
    EXPECT_EQ(Amount().color.a, 1);
    EXPECT_EQ(Amount().fontSize, size);
}

INSTANTIATE_TEST_SUITE_P(Motion, LootBoxRevealTest, ::testing::Values(false, true),
                         [](const auto& motion) { return motion.param ? "Reduced" : "Full"; });

}  // namespace
