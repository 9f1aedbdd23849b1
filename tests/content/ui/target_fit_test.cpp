// Every button a player can press is at least 44 CSS pixels each way on a small phone held
// upright (360x640) and on a screen wider than tall: a phone on its side (844x390) and a desktop
// window (1280x720), where every scene has a layout of its own, every widget stays inside the
// screen and every text is drawn at least as large as the smallest upright text on the small
// phone. Sizes are screen pixels over the page's pixel ratio: the layout scales with the screen,
// so two device pixels a CSS pixel is the same check as one or three. Every panel, tab and popup
// is opened at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/fresh_run.h"

namespace {

constexpr float kPixelRatio = 2;
constexpr float kSmallestTarget = 44;  // CSS pixels
constexpr float kSmallestText = 9;     // CSS pixels: the settings' notes upright at 360x640

struct PhoneScreen {
    float w, h;  // CSS pixels
};
const PhoneScreen kPhoneScreens[] = {{360, 640}, {844, 390}, {1280, 720}};

void OpenAllPanels(eng::GameObject& g) {
    if (!g.GetComponent<eng::RectTransform>()) return;
    if (!g.activeSelf()) g.SetActive(true);
    for (eng::Transform* c : g.transform().children()) OpenAllPanels(c->gameObject());
}

TEST(TargetFitTest, EveryButtonIsAThumbWideAndEveryWidgetOnScreen) {
    for (const PhoneScreen& screen : kPhoneScreens) {
        for (const std::string& scene : content::SceneOrder()) {
            SCOPED_TRACE(scene + " at " + std::to_string(static_cast<int>(screen.w)) + "x" +
                         std::to_string(static_cast<int>(screen.h)));
            testsupport::StartFreshRun();
            eng::PrefStore store("");
            eng::Engine engine(std::make_unique<eng::VirtualClock>());
            engine.SetPrefs(&store);
            engine.ui().screenSize = {screen.w * kPixelRatio, screen.h * kPixelRatio};
            content::RegisterScenes(engine);
            engine.LoadSceneNow(scene);
            engine.Frame(1.0 / 60);
            std::vector<eng::GameObject*> roots;
            for (eng::GameObject* g : engine.objects())
                if (g->IsAlive() && !g->transform().parent()) roots.push_back(g);
            for (eng::GameObject* root : roots) OpenAllPanels(*root);
            for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
            int buttons = 0;
            const bool onSide = screen.w > screen.h;
            for (eng::GameObject* g : engine.objects()) {
                if (!g->IsAlive() || !g->activeInHierarchy()) continue;
                auto* rt = g->GetComponent<eng::RectTransform>();
                if (!rt) continue;
                const std::string path = eng::UiSystem::PathOf(*g);
                const eng::Rect r = rt->ScreenRect();
                const float w = r.width / kPixelRatio, h = r.height / kPixelRatio;
                if (auto* b = g->GetComponent<eng::Button>(); b && b->enabled()) {
                    ++buttons;
                    EXPECT_TRUE(w >= kSmallestTarget && h >= kSmallestTarget)
                        << path << " is " << w << " x " << h << " CSS pixels";
                }
                auto* text = g->GetComponent<eng::Text>();
                if (onSide && text && text->enabled() && !text->text.empty() && text->color.a > 0) {
                    const eng::Canvas* canvas = eng::Canvas::Of(*g);
                    const float css =
                        text->fontSize * canvas->ScaleFactor(engine.ui().screenSize) / kPixelRatio;
                    EXPECT_GE(css, kSmallestText)
                        << path << " \"" << text->text << "\" is drawn " << css << " CSS pixels tall";
                }
                if (onSide) {
                    const float slack = 1;
                    EXPECT_TRUE(r.x >= -slack && r.y >= -slack &&
                                r.x + r.width <= engine.ui().screenSize.x + slack &&
                                r.y + r.height <= engine.ui().screenSize.y + slack)
                        << path << " lies at [" << r.x << ", " << r.y << ", " << r.width << ", " << r.height
                        << "]";
                }
            }
            EXPECT_GT(buttons, 0);
        }
    }
}

}  // namespace
