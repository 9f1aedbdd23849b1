// The hover tick in the real "Menu" scene: once as the mouse comes to rest over each button it can
// press, never over empty space, a held button or a finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace {

class HoverSoundTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;
    void SetUp() override {
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        content::RegisterScenes(*engine);
        engine->LoadSceneNow("Menu");
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    eng::Vector2 Centre(const std::string& path) {
        return engine->ui().FindByPath(path)->GetComponent<eng::RectTransform>()->ScreenRect().center();
    }
    int Ticks() {
        int n = 0;
        for (const eng::StartedSound& s : engine->audio().started()) n += s.name == "ButtonHover";
        return n;
    }
    void MoveTo(eng::Vector2 at) {
        engine->input().MouseMove(at);
        Frames(1);
    }
};

TEST_F(HoverSoundTest, EachButtonTheMouseComesOverTicksOnce) {
    const eng::Vector2 shop = Centre("Canvas/Shop"), missions = Centre("Canvas/Missions");
    MoveTo({2, 2});  // the mouse is seen: empty space
    MoveTo({3, 3});
    EXPECT_EQ(Ticks(), 0) << "nothing to press there";
    MoveTo(shop);
    EXPECT_EQ(Ticks(), 1);
    MoveTo({shop.x + 2, shop.y + 1});
    EXPECT_EQ(Ticks(), 1) << "still over the same button";
    MoveTo(missions);
    EXPECT_EQ(Ticks(), 2);
    MoveTo({3, 3});
    MoveTo(shop);
    EXPECT_EQ(Ticks(), 3) << "back over it after leaving";

    // Held down, or a finger: no hovering at all.
    MoveTo({3, 3});
    engine->input().MouseDown({3, 3});
    Frames(1);
    engine->input().MouseMove(missions);
    Frames(1);
    engine->input().MouseUp(missions);
    Frames(1);
    engine->input().TouchBegan(1, shop);
    Frames(1);
    engine->input().TouchEnded(1, shop);
    Frames(2);
    EXPECT_EQ(Ticks(), 3);
}

}  // namespace
