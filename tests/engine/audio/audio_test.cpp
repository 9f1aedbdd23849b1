// The engine's audio: the mixer's exposed levels in decibels and the gain they give a group, and
// what the headless record and an output see of sources that play, stop and go away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "tests/engine/core/engine_fixture.h"

namespace {

using eng::AudioMixer;

// AddGroup's second argument names the parameter through which SetFloat and GetFloat reach the
// group; Master is given an empty one, so its gain is read but no level is set for it.
TEST(AudioMixerTest, ExposedLevelsAreDecibelsAndOnlyExposedOnesExist) {
    AudioMixer mixer;
    eng::AudioMixerGroup& music = mixer.AddGroup("music", "music");
    eng::AudioMixerGroup& master = mixer.AddGroup("Master", "");
    // Asking again with another parameter name changes nothing: the SetFloat("music") calls below
    // still reach this group.
    EXPECT_EQ(&mixer.AddGroup("music", "other"), &music) << "a group is made once";
    EXPECT_FLOAT_EQ(mixer.GroupGain(&music), 1) << "0 dB until set";
    struct Case {
        // Gain is 10^(dB/20): -20 dB gives 0.1, -60 dB gives 0.001 and 6.0206 dB doubles the
        // signal.
        float dB, gain;
    };
    // -80 dB and below is silence.
    for (Case c :
         {Case{-20, 0.1f}, Case{-60, 1e-3f}, Case{-80, 0}, Case{-95, 0}, Case{6.0206f, 2}, Case{0, 1}}) {
        SCOPED_TRACE(c.dB);
        ASSERT_TRUE(mixer.SetFloat("music", c.dB));
        // A value none of the cases uses, so a GetFloat that returned true without writing would
        // show.
        float read = 1234;
        ASSERT_TRUE(mixer.GetFloat("music", read));
        EXPECT_FLOAT_EQ(read, c.dB);
        // The margin is a thousandth of the gain plus 1e-9. For the silent cases only the 1e-9 is
        // left, so the 0.0001 that the formula gives at -80 dB would fail.
        EXPECT_NEAR(mixer.GroupGain(&music), c.gain, c.gain * 1e-3f + 1e-9f);
    }
    EXPECT_FLOAT_EQ(mixer.GroupGain(&master), 1) << "a group without a parameter stays at full level";
    float untouched = 7;
    EXPECT_FALSE(mixer.SetFloat("SFX", -10));
    EXPECT_FALSE(mixer.GetFloat("SFX", untouched));
    EXPECT_FLOAT_EQ(untouched, 7);
}

TEST(AudioMixerTest, MuteSwitchesAndSilenceLeaveTheLevelsAlone) {
    AudioMixer mixer;
    eng::AudioMixerGroup& music = mixer.AddGroup("music", "music");
    eng::AudioMixerGroup& sfx = mixer.AddGroup("SFX", "SFX");
    eng::AudioMixerGroup& master = mixer.AddGroup("Master", "");
    ASSERT_TRUE(mixer.SetFloat("music", -20));
    EXPECT_FALSE(mixer.SetMuted("nothing", true));
    ASSERT_TRUE(mixer.SetMuted("music", true));
    EXPECT_TRUE(mixer.IsMuted("music"));
    EXPECT_EQ(mixer.GroupGain(&music), 0);
    EXPECT_EQ(mixer.GroupGain(&sfx), 1) << "each switch has its own group";
    float dB = 0;
    ASSERT_TRUE(mixer.GetFloat("music", dB));
    EXPECT_EQ(dB, -20) << "muting keeps the level";
    mixer.SetMuted("music", false);
    EXPECT_NEAR(mixer.GroupGain(&music), 0.1f, 1e-5f);
    // Silencing covers every group at once, including Master, which has no parameter to mute it
    // by.
    mixer.SetSilenced(true);
    for (auto* g : {&music, &sfx, &master}) EXPECT_EQ(mixer.GroupGain(g), 0) << g->name;
    mixer.SetSilenced(false);
    EXPECT_EQ(mixer.GroupGain(&sfx), 1);
}

TEST_F(EngineTest, TheGameIsSilentWhileItIsSuspended) {
    bool ad = false;
    // The engine asks this callback during Frame, and the lambda holds ad by reference, so each
    // change below takes effect with the next Frame.
    engine.isSuspended = [&ad] { return ad; };
    eng::AudioMixer& mixer = engine.audio().mixer();
    for (bool showing : {false, true, false}) {
        ad = showing;
        engine.Frame(1.0 / 60);
        EXPECT_EQ(mixer.silenced(), showing);
        EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("SFX")), showing ? 0 : 1);
    }
}

// Counts what the engine asks of the device.
class CountingOutput : public eng::AudioOutput {
public:
    // One line per call in order of arrival, so the test can compare both the number of calls and
    // their sequence.
    std::vector<std::string> calls;
    void Play(eng::AudioSource& s) override { calls.push_back("play " + s.gameObject().name); }
    void Stop(eng::AudioSource& s) override { calls.push_back("stop " + s.gameObject().name); }
    void SourceDestroyed(eng::AudioSource& s) override { calls.push_back("gone " + s.gameObject().name); }
};

TEST_F(EngineTest, SourcesReachTheRecordAndTheOutputOncePerChange) {
    CountingOutput out;
    engine.audio().SetOutput(&out);
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "Jump";
    auto& jump = eng::GameObject::Create("jumper").AddComponent<eng::AudioSource>();
    jump.clip = clip;
    auto& unnamed = eng::GameObject::Create("horn").AddComponent<eng::AudioSource>();
    // A source is counted as soon as the component is added, before it plays.
    EXPECT_EQ(engine.audio().sources().size(), 2u);

    Frames(2);
    jump.Play();
    unnamed.Play();
    EXPECT_TRUE(jump.isPlaying());
    jump.Stop();
    jump.Stop();  // already stopped: the device hears nothing more
    EXPECT_FALSE(jump.isPlaying());
    // Finished ends the sound without a Stop to the device, so no "stop horn" is expected below.
    unnamed.Finished();
    EXPECT_FALSE(unnamed.isPlaying());
    eng::DestroyImmediate(unnamed.gameObject());

    // The record outlives its sources: horn's entry is read here after its object was destroyed.
    const auto& started = engine.audio().started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].name, "Jump") << "named after its clip";
    EXPECT_EQ(started[1].name, "horn") << "or its object, without a clip";
    EXPECT_EQ(started[0].frame, engine.frameCount());
    EXPECT_EQ(out.calls, (std::vector<std::string>{"play jumper", "play horn", "stop jumper", "gone horn"}));
    EXPECT_EQ(engine.audio().sources().size(), 1u);
    // The output is a local and the engine belongs to the fixture, so it is detached before it
    // goes out of scope; jumper still exists and would otherwise be reported to a dead object at
    // teardown.
    engine.audio().SetOutput(nullptr);
}

}  // namespace
