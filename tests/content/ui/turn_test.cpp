// Turning the phone: a scene loaded upright and turned on its side lays out as one loaded on its
// side, and turned upright again every widget is back where it was, to the pixel. Every panel,
// tab and popup is open, so every widget with a place of its own on its side is checked (a
// slider's fill follows its value, which a run's countdown moves meanwhile: it is left out).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/fresh_run.h"

namespace {

constexpr eng::Vector2 kTurnUpright{1080, 1920}, kTurnOnItsSide{2532, 1170};

void OpenEveryPanelToTurn(eng::GameObject& g) {
    if (!g.GetComponent<eng::RectTransform>()) return;
    if (!g.activeSelf()) g.SetActive(true);
    for (eng::Transform* c : g.transform().children()) OpenEveryPanelToTurn(c->gameObject());
}

using RectsByPath = std::map<std::string, std::vector<float>>;

RectsByPath ShownRects(eng::Engine& engine) {
    RectsByPath rects;
    for (eng::GameObject* g : engine.objects()) {
        auto* rt = g->IsAlive() && g->activeInHierarchy() ? g->GetComponent<eng::RectTransform>() : nullptr;
        const eng::Transform* parent = g->transform().parent();
        if (!rt || (parent && parent->gameObject().GetComponent<eng::Slider>())) continue;
        const eng::Rect r = rt->ScreenRect();
        rects[eng::UiSystem::PathOf(*g)] = {r.x, r.y, r.width, r.height};
    }
    return rects;
}

// The scene on a screen of this size with everything open, and then on each of the others in turn.
std::vector<RectsByPath> TurnedLayouts(const std::string& scene, const std::vector<eng::Vector2>& screens) {
    testsupport::StartFreshRun();
    eng::PrefStore store("");
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    engine.SetPrefs(&store);
    engine.ui().screenSize = screens.front();
    content::RegisterScenes(engine);
    engine.LoadSceneNow(scene);
    engine.Frame(1.0 / 60);
    std::vector<eng::GameObject*> roots;
    for (eng::GameObject* g : engine.objects())
        if (g->IsAlive() && !g->transform().parent()) roots.push_back(g);
    for (eng::GameObject* root : roots) OpenEveryPanelToTurn(*root);
    std::vector<RectsByPath> out;
    for (const eng::Vector2 screen : screens) {
        engine.ui().screenSize = screen;
        for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);  // the panels' motion settles
        out.push_back(ShownRects(engine));
    }
    return out;
}

TEST(TurnTest, TurningThePhoneLaysOutAsStartingThatWayAndBackAgain) {
    for (const char* scene : {"Menu", "Character Selection 2", "SceneRoad"}) {
        SCOPED_TRACE(scene);
        const std::vector<RectsByPath> turned =
            TurnedLayouts(scene, {kTurnUpright, kTurnOnItsSide, kTurnUpright});
        const RectsByPath startedOnItsSide = TurnedLayouts(scene, {kTurnOnItsSide}).front();
        EXPECT_EQ(turned[1], startedOnItsSide);
        EXPECT_EQ(turned[2], turned[0]);
        EXPECT_NE(turned[1], turned[0]);
    }
}

}  // namespace
