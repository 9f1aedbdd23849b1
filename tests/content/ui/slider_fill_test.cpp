// Every slider of every scene draws its value: one that brings pictures of its own (the continue
// offer's countdown bar) has a fill as wide as the value's share of its range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/fresh_run.h"

namespace {

TEST(SliderFillTest, ASliderWithAPictureOfItsOwnShowsItsValue) {
    int ownLooks = 0;
    for (const std::string& scene : content::SceneOrder()) {
        SCOPED_TRACE(scene);
        testsupport::StartFreshRun();
        eng::PrefStore store("");
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        engine.SetPrefs(&store);
        content::RegisterScenes(engine);
        engine.LoadSceneNow(scene);
        engine.Frame(1.0 / 60);
        for (eng::GameObject* g : engine.objects()) {
            auto* slider = g->IsAlive() ? g->GetComponent<eng::Slider>() : nullptr;
            auto* rect = g->GetComponent<eng::RectTransform>();
            if (!slider || !rect) continue;
            bool pictures = false;
            for (eng::Transform* c : g->transform().children())
                if (auto* image = c->gameObject().GetComponent<eng::Image>())
                    pictures = pictures || image->sprite.rfind("icon_", 0) != 0;  // an icon is no track
            if (!pictures) continue;  // the renderer draws its track, fill and handle
            ++ownLooks;
            SCOPED_TRACE(eng::UiSystem::PathOf(*g));
            for (float share : {0.25f, 1.0f, 0.0f}) {
                slider->SetValue(slider->minValue() + share * (slider->maxValue() - slider->minValue()));
                const float want = share * rect->ScreenRect().width;
                bool drawn = false;
                for (eng::Transform* c : g->transform().children())
                    if (auto* fill = c->gameObject().GetComponent<eng::RectTransform>();
                        fill && c->gameObject().GetComponent<eng::Image>())
                        drawn = drawn || std::abs(fill->ScreenRect().width - want) < 1;
                EXPECT_TRUE(drawn) << "no picture of the slider is " << share << " of its width";
            }
        }
        testsupport::EndRun();
    }
    EXPECT_GE(ownLooks, 1) << "the continue offer's countdown bar";
}

}  // namespace
