// Every real scene sets every reference its behaviours name as required: loading each one,
// playing a run to its game over and opening the shop's scenes reports no wiring fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/core/wiring.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "run_scene_support.h"
#include "tests/support/fresh_run.h"

namespace content {
namespace {

class RunSceneWiringTest : public testing::RunSceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    RunSceneWiringTest() { scene = GetParam(); }
};

TEST_P(RunSceneWiringTest, ARunToItsGameOverMeetsNoMissingReference) {
    const int before = eng::Wiring::faults();
    Seconds(1);
    Tap();
    Seconds(3);
    Crash();
    Seconds(6);  // the continue offer runs out, the game-over panel opens
    EXPECT_EQ(eng::Wiring::faults(), before);
    for (const eng::LogEntry& e : engine.log().entries())
        EXPECT_EQ(e.text.rfind("Wiring:", 0), std::string::npos) << e.text;
}

INSTANTIATE_TEST_SUITE_P(RunScenes, RunSceneWiringTest, ::testing::Values("Level", "SceneRoad", "SceneTrain"),
                         [](const auto& test) { return std::string(test.param); });

TEST(SceneWiringTest, EveryOtherSceneLoadsWithEveryRequiredReference) {
    for (const std::string& name : content::SceneOrder()) {
        if (content::IsRunScene(name)) continue;
        SCOPED_TRACE(name);
        testsupport::StartFreshRun();
        eng::PrefStore store("");
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        engine.SetPrefs(&store);
        content::RegisterScenes(engine);
        const int before = eng::Wiring::faults();
        engine.LoadSceneNow(name);
        for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
        EXPECT_EQ(eng::Wiring::faults(), before);
        for (const eng::LogEntry& e : engine.log().entries())
            EXPECT_EQ(e.text.rfind("Wiring:", 0), std::string::npos) << e.text;
        testsupport::EndRun();
    }
}

}  // namespace
}  // namespace content
