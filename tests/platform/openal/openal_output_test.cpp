/*
 * Plays generated sine clips through the OpenAL output and checks the gain and playing state it
 * reports. The fixture attaches the output to an engine's audio system, so Play and Stop on a
 * source reach it. No engine frame runs here, so the tests call Update with the mixer themselves;
 * that call brings in changed group levels and lets finished sounds be noticed.
 */
#include "platform/openal/openal_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "tests/support/eventually.h"

namespace {

eng::AudioClipPtr Tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->samples.resize(static_cast<size_t>(seconds * clip->sampleRate));
    // A step of 0.1 radians per sample at 22050 Hz makes a tone of about 351 Hz.
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.3f * std::sin(i * 0.1f);
    return clip;
}

class OpenAlOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft's null device mixes in real time without sound hardware.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string error;
        // A skip here leaves the output unattached, and the test body does not run.
        if (!output.Open(&error)) GTEST_SKIP() << error;
        engine.audio().SetOutput(&output);
    }
    // Members are destroyed in reverse order, the output before the engine, so the engine has to
    // let go of its pointer first.
    void TearDown() override { engine.audio().SetOutput(nullptr); }
    eng::AudioSource& Source(const std::string& group, eng::AudioClipPtr clip) {
        auto& s = eng::GameObject::Create("Sound").AddComponent<eng::AudioSource>();
        s.clip = std::move(clip);
        s.outputAudioMixerGroup = engine.audio().mixer().FindGroup(group);
        return s;
    }
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    platform::OpenAlOutput output;
};

TEST_F(OpenAlOutputTest, LevelsFollowVolumeAndTheMixerGroupsInDecibels) {
    auto& music = Source("music", Tone("Theme", 2));
    music.loop = true;
    music.volume = 0.8f;
    auto& sfx = Source("SFX", Tone("Coin", 2));
    music.Play();
    sfx.Play();
    EXPECT_TRUE(output.IsPlaying(music));
    EXPECT_NEAR(output.GainOf(music), 0.8f, 1e-4f);

    auto& mixer = engine.audio().mixer();
    ASSERT_TRUE(mixer.SetFloat("music", -6.0206f));  // half the amplitude
    // A plain conversion of -80 dB gives 0.0001, outside the 1e-6 allowed below at volume 1, so
    // the bottom has to count as true silence.
    ASSERT_TRUE(mixer.SetFloat("SFX", -80));         // the bottom of the slider: silence
    output.Update(mixer);
    // Source volume and group level multiply: 0.8 * 10^(-6.0206 / 20) = 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(output.GainOf(music), 0.4f, 1e-3f);
    EXPECT_NEAR(output.GainOf(sfx), 0.0f, 1e-6f);

    music.Stop();
    EXPECT_FALSE(output.IsPlaying(music));
}

TEST_F(OpenAlOutputTest, OneShotsReportThatTheyRanOut) {
    auto& blip = Source("SFX", Tone("Blip", 0.05f));
    // The same length as the blip, 1102 samples or about 50 ms, so a loop flag that was ignored
    // would let this one run out too.
    auto& loop = Source("music", Tone("Loop", 0.05f));
    loop.loop = true;
    blip.Play();
    loop.Play();
    EXPECT_TRUE(testsupport::Eventually([&] { return !blip.isPlaying(); },
                                        [&] { output.Update(engine.audio().mixer()); }))
        << "the one-shot never ran out";
    EXPECT_TRUE(loop.isPlaying()) << "a looping source never runs out";
    EXPECT_TRUE(output.IsPlaying(loop));

    // Play again restarts it; a destroyed source's sound goes with it.
    blip.Play();
    EXPECT_TRUE(output.IsPlaying(blip));
    // Both references dangle once their objects are gone; only the output may be used after this.
    eng::DestroyImmediate(blip.gameObject());
    eng::DestroyImmediate(loop.gameObject());
    output.Update(engine.audio().mixer());  // must not touch the dead sources
}

}  // namespace
