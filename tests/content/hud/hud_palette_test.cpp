// Each map's HUD takes the surfaces of its own light, and every text over the moving world keeps
// an outline that stands out from its fill whatever the map.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "content/ui/hud_palette.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "run_scene_support.h"

namespace content {
namespace {

// Loads each of three run scenes in turn and compares the colours of its HUD panels with the
// palette expected for that scene. It then scans all live objects for text. Text under the in-run
// HUD with no backing must have an outline, and any outline found, in the HUD or elsewhere, must
// contrast with its fill. A last test needs no scene and compares the palettes' box colours
// pairwise.
struct MapCase {
    const char* scene;
    ui::HudPalette look;
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.scene;
}

const MapCase kMaps[] = {
    {"SceneRoad", ui::kMiddayHud}, {"SceneTrain", ui::kAfternoonHud}, {"Level", ui::kSunsetHud}};

double Channel(float c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(eng::Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
// Swapping puts the lighter colour on top, so argument order is irrelevant and the ratio runs from
// 1 for equal luminance to 21 for black on white (1.05 / 0.05). Alpha plays no part.
double Contrast(eng::Color a, eng::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}
// Exact float comparison: even a slight tint or fade of a panel counts as different.
bool Same(eng::Color a, eng::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class HudPaletteTest : public testing::RunSceneTest, public ::testing::WithParamInterface<MapCase> {
protected:
    // gtest runs the constructor before SetUp, so the scene is already chosen when any SetUp runs.
    HudPaletteTest() { scene = GetParam().scene; }
    eng::Color ColorOf(const std::string& path) {
        eng::GameObject* g = Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<eng::Image>()->color : eng::Color::clear();
    }
};

TEST_P(HudPaletteTest, TheHudAndItsPanelsWearTheMapsSurfacesAndOutlinesStandOut) {
    const ui::HudPalette& look = GetParam().look;
    Frames(2);
    EXPECT_TRUE(Same(ColorOf("Canvas/InGameStuff/ScorePanel"), look.panel));
    EXPECT_TRUE(Same(ColorOf("Canvas/PausePanel/Box"), look.box));
    EXPECT_TRUE(Same(ColorOf("Canvas/GameOverPanel/Box"), look.box));
    EXPECT_TRUE(Same(ColorOf("Canvas/GameOverPanel/HighScorePanel"), look.panel));
    EXPECT_TRUE(Same(ColorOf("Canvas/HeadStartBuyPanel/Box"), look.box));

    int outlined = 0;
    eng::GameObject* inRun = Find("Canvas/InGameStuff");
    ASSERT_NE(inRun, nullptr);
    for (eng::GameObject* g : engine.objects()) {
        const auto* t = g->IsAlive() ? g->GetComponent<eng::Text>() : nullptr;
        if (!t) continue;
        // A text of the in-run HUD with no backing of its own lies over the moving world: outlined.
        bool backed = false, inHud = false;
        // Climbs from the text's own object and stops at the in-run HUD root. inHud is updated
        // first, so an image on that root never counts as backing; one below it does from alpha
        // 0.6 up.
        for (const eng::Transform* up = &g->transform(); up && !inHud; up = up->parent()) {
            inHud = &up->gameObject() == inRun;
            const auto* back = up->gameObject().GetComponent<eng::Image>();
            backed = backed || (!inHud && back && back->color.a >= 0.6f);
        }
        if (inHud && !backed) {
            EXPECT_GT(t->outline.a, 0) << g->name << " lies over the world unoutlined";
        }
        if (t->outline.a == 0) continue;
        ++outlined;
        EXPECT_GE(Contrast(t->color, t->outline), 4.5) << g->name;
    }
    // Without this, a scene with no outlined text would skip every contrast check and still pass.
    EXPECT_GT(outlined, 0);
}

// The scene name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Maps, HudPaletteTest, ::testing::ValuesIn(kMaps),
                         [](const auto& test) { return std::string(test.param.scene); });

TEST(HudPalette, TheThreeLightsGiveThreeDifferentHuds) {
    EXPECT_FALSE(Same(ui::kMiddayHud.box, ui::kAfternoonHud.box));
    EXPECT_FALSE(Same(ui::kMiddayHud.box, ui::kSunsetHud.box));
    EXPECT_FALSE(Same(ui::kAfternoonHud.box, ui::kSunsetHud.box));
}

}  // namespace
}  // namespace content
