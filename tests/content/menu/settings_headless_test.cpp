// The settings panel through the game binary: volumes kept across a restart and applied to the
// mixer at the menu's start; links handed on or refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/system/url_opener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/run_support.h"

namespace {

TEST(SettingsHeadless, VolumesAreStoredAndRestoredAcrossARestart) {
    // Holds the store file that both runs share; it has to outlive the second run.
    testsupport::TempDir dir;
    const std::string prefs = dir.File("prefs");
    // Both runs use the same arguments, so the store path is the only link between them.
    const std::vector<std::string> args{"--scene", "Menu", "--frames", "20", "--prefs", prefs};
    // Each script line starts with the frame it acts on. The panel is opened at frame 3, before
    // the sliders move at 6 and 8, and the 20 frames leave time for both changes.
    testsupport::RunResult first =
        testsupport::RunTrilane(args,
                                "3 click Canvas/Settings\n6 slider Canvas/SettingsPanel/Music/Slider -20\n"
                                "8 slider Canvas/SettingsPanel/Effects/Slider -7.5\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.dump) << first.dumpError;
    EXPECT_EQ((*first.dump)["prefs"]["floats"]["music"].AsNumber(), -20);
    EXPECT_EQ((*first.dump)["prefs"]["floats"]["SFX"].AsNumber(), -7.5);

    // No script this time: the values found in the dump can only come from the stored file.
    testsupport::RunResult second = testsupport::RunTrilane(args);
    ASSERT_TRUE(second.dump) << second.dumpError;
    // The panel isn't opened in this run, so the sliders must already hold the stored levels while
    // it is closed.
    const auto* music = second.Object("Canvas/SettingsPanel/Music/Slider");
    ASSERT_TRUE(music);
    EXPECT_EQ((*music)["slider"]["value"].AsNumber(), -20);
    EXPECT_EQ((*second.Object("Canvas/SettingsPanel/Effects/Slider"))["slider"]["value"].AsNumber(), -7.5);
}

TEST(SettingsInMenu, TheMenuStartAppliesTheStoredLevelsAndADragMovesThem) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(engine);
    // Stored before the menu loads, because its start is what passes the level to the mixer.
    engine.prefs().SetFloat("music", -20);
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    // Starts at a value neither parameter should have, so a read that leaves it untouched can't
    // pass as 0 or -20.
    float dB = 1;
    ASSERT_TRUE(engine.audio().mixer().GetFloat("music", dB));
    EXPECT_EQ(dB, -20);
    ASSERT_TRUE(engine.audio().mixer().GetFloat("SFX", dB));
    // Nothing is stored for the effects, so they start at 0 dB, full level.
    EXPECT_EQ(dB, 0);
    // Decibels to amplitude: 10^(-20/20) = 0.1.
    EXPECT_NEAR(engine.audio().mixer().GroupGain(engine.audio().mixer().FindGroup("music")), 0.1f, 1e-4);

    // A finger dragging the effects slider to its left end silences the effects.
    engine.ui().FindButton("Canvas/Settings")->Press();
    engine.Frame(1.0 / 60);
    auto* sfx = engine.ui().FindByPath("Canvas/SettingsPanel/Effects/Slider");
    ASSERT_TRUE(sfx);
    // Screen rectangle of the slider, taken after the panel has been open for a frame. The drag is
    // given in these coordinates.
    eng::Rect r = sfx->GetComponent<eng::RectTransform>()->ScreenRect();
    // Down, move and up each get a frame of their own, so the UI sees a drag and not one merged
    // change.
    engine.input().MouseDown({r.x + r.width * 0.5f, r.y + r.height / 2});
    engine.Frame(1.0 / 60);
    // 50 units past the left edge: the value must stop at the end of the range, -80, and not run
    // beyond it.
    engine.input().MouseMove({r.x - 50, r.y + r.height / 2});
    engine.Frame(1.0 / 60);
    engine.input().MouseUp({r.x - 50, r.y + r.height / 2});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.prefs().GetFloat("SFX"), -80);
    ASSERT_TRUE(engine.audio().mixer().GetFloat("SFX", dB));
    EXPECT_EQ(dB, -80);
}

TEST(SettingsInMenu, TheHandleFollowsLoudnessAndTheMuteSwitchesKeepTheLevels) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(engine);
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    engine.ui().FindButton("Canvas/Settings")->Press();
    engine.Frame(1.0 / 60);
    // A press in the middle of the music slider is half the amplitude: -6 dB.
    auto* music = engine.ui().FindByPath("Canvas/SettingsPanel/Music/Slider");
    ASSERT_TRUE(music);
    eng::Rect r = music->GetComponent<eng::RectTransform>()->ScreenRect();
    engine.input().MouseDown({r.x + r.width * 0.5f, r.y + r.height / 2});
    engine.Frame(1.0 / 60);
    engine.input().MouseUp({r.x + r.width * 0.5f, r.y + r.height / 2});
    engine.Frame(1.0 / 60);
    // 20 * log10(0.5) is about -6.02. A slider linear in decibels would give -40 at the middle of
    // a range from -80 to 0.
    EXPECT_NEAR(engine.prefs().GetFloat("music"), -6.02f, 0.05f);
    eng::AudioMixer& mixer = engine.audio().mixer();
    // This group is used again after the menu is reloaded below, so the test also relies on the
    // mixer keeping its groups across scenes.
    eng::AudioMixerGroup* group = mixer.FindGroup("music");
    EXPECT_NEAR(mixer.GroupGain(group), 0.5f, 0.01f);

    // The switch beside it silences the music and says so; the level stays as it was.
    eng::Button* mute = engine.ui().FindButton("Canvas/SettingsPanel/Music/Mute");
    ASSERT_TRUE(mute);
    const eng::Text* caption =
        engine.ui().FindByPath("Canvas/SettingsPanel/Music/Mute/Text")->GetComponent<eng::Text>();
    EXPECT_EQ(caption->text, "On");
    ASSERT_TRUE(mute->Press());
    // Muting takes the gain to exactly 0 while the stored level stays at -6.02. The mute has a
    // stored value of its own, so switching back can restore the level.
    EXPECT_EQ(mixer.GroupGain(group), 0);
    EXPECT_EQ(caption->text, "Off");
    EXPECT_EQ(engine.prefs().GetInt("musicMuted"), 1);
    EXPECT_NEAR(engine.prefs().GetFloat("music"), -6.02f, 0.05f);
    EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("SFX")), 1) << "the effects have their own switch";

    // The next start of the menu keeps it muted; a second press brings the music back.
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(mixer.IsMuted("music"));
    engine.ui().FindButton("Canvas/Settings")->Press();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.ui().FindByPath("Canvas/SettingsPanel/Music/Mute/Text")->GetComponent<eng::Text>()->text,
              "Off");
    ASSERT_TRUE(engine.ui().FindButton("Canvas/SettingsPanel/Music/Mute")->Press());
    // Half amplitude again, although no slider was touched since the mute.
    EXPECT_NEAR(mixer.GroupGain(group), 0.5f, 0.01f);
    EXPECT_EQ(engine.prefs().GetInt("musicMuted"), 0);
}

TEST(SettingsInMenu, LinkButtonsHandTheirLinksToThePlatform) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    content::RegisterScenes(engine);
    // Collects the addresses in a list instead of opening a browser, and must outlive the presses,
    // since the engine is given only a pointer to it.
    eng::RecordingUrlOpener opener;
    engine.SetUrlOpener(&opener);
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    engine.ui().FindButton("Canvas/Settings")->Press();
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(engine.ui().FindButton("Canvas/SettingsPanel/Privacy")->Press());
    ASSERT_TRUE(engine.ui().FindButton("Canvas/SettingsPanel/Website")->Press());
    // One link for each press. Checking the count first also keeps the loop below from passing on
    // an empty list.
    ASSERT_EQ(opener.opened.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const std::string& url : opener.opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

}  // namespace
