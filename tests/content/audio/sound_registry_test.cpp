/*
 * Checks the game's synthesised sounds twice over: as raw samples, then as the registry a scene
 * builds from them. The first tests call SynthesizeClip directly and measure length, level and
 * loop ends. The later ones register a "Menu" scene whose builder is BuildSoundRegistry, load it,
 * and only then read AudioManager::instance, which the load fills. Whether clips carry samples
 * depends on an audio output being set before that load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/audio/synth_clips.h"
#include "content/scenes/run_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "game/audio/audio_manager.h"

namespace {

// The nine one-shot effects; MainTheme, tested apart, makes the registry's tenth sound.
const char* const kEffects[] = {"ButtonClick",   "Jump",    "Roll",      "GameOver", "PickUp",
                                "PickPlayAgain", "PowerUp", "PowerDown", "CarHorn"};

// Root mean square, the clip's average level: samples 0.5 and -0.5 give 0.5. An empty clip gives 0
// instead of dividing by zero, and so fails the audible checks.
double Rms(const eng::AudioClip& c) {
    double sum = 0;
    for (float v : c.samples) sum += double(v) * v;
    return c.samples.empty() ? 0 : std::sqrt(sum / c.samples.size());
}

// The largest distance from zero, on either side. A NaN sample slips past, since std::max keeps m
// when the comparison is false.
float Peak(const eng::AudioClip& c) {
    float m = 0;
    for (float v : c.samples) m = std::max(m, std::fabs(v));
    return m;
}

TEST(SynthClips, EffectsAreShortAudibleAndInRange) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        eng::AudioClipPtr clip = content::SynthesizeClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 2.0f);
        EXPECT_GT(Rms(*clip), 0.02);
        EXPECT_LE(Peak(*clip), 1.0f);
        // Catches the NaN that Peak lets through, and stops at the first bad sample.
        for (float v : clip->samples) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(SynthClips, ThemeIsLongAndJoinsItsStartWithoutAClick) {
    eng::AudioClipPtr theme = content::SynthesizeClip("MainTheme");
    ASSERT_NE(theme, nullptr);
    EXPECT_NEAR(theme->length(), 8.0f, 0.5f);
    EXPECT_GT(Rms(*theme), 0.05);
    EXPECT_LE(Peak(*theme), 1.0f);
    // Looping jumps from the last sample to the first: both ends are silent.
    EXPECT_LT(std::fabs(theme->samples.front()), 0.02f);
    EXPECT_LT(std::fabs(theme->samples.back()), 0.02f);
    // And it is a tune rather than one held tone: its loudness changes over each second.
    int quietSpots = 0;
    // Windows of 441 samples, 10 ms at 44100 a second, so about 800 in an 8 s theme. One is quiet
    // when its peak is under half the whole clip's. Adding 441 to i, not taking it from the size,
    // keeps a short clip from wrapping the unsigned arithmetic.
    for (std::size_t i = 0; i + 441 < theme->samples.size(); i += 441) {
        float m = 0;
        for (std::size_t k = i; k < i + 441; ++k) m = std::max(m, std::fabs(theme->samples[k]));
        quietSpots += m < 0.5f * Peak(*theme);
    }
    EXPECT_GT(quietSpots, 10);
}

TEST(SynthClips, ClipsAreMadeOnceAndUnknownNamesGiveNothing) {
    // Equal pointers, not merely equal samples: the second call must hand back the same clip.
    // Names are case-sensitive, and an unknown one gives null.
    EXPECT_EQ(content::SynthesizeClip("Jump"), content::SynthesizeClip("Jump"));
    EXPECT_EQ(content::SynthesizeClip("jump"), nullptr);
    EXPECT_EQ(content::SynthesizeClip(""), nullptr);
}

TEST(SoundRegistryContent, HoldsTheTenSoundsWithTheThemeLoopingIntoMusic) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    engine.RegisterScene("Menu", [] { content::BuildSoundRegistry(); });
    engine.LoadSceneNow("Menu");
    ASSERT_TRUE(game::AudioManager::instance);
    const auto& sounds = game::AudioManager::instance->sounds;
    ASSERT_EQ(sounds.size(), 10u);
    eng::AudioMixerGroup* music = engine.audio().mixer().FindGroup("music");
    eng::AudioMixerGroup* sfx = engine.audio().mixer().FindGroup("SFX");
    for (const game::Sound& s : sounds) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.clip, nullptr);
        EXPECT_EQ(s.clip->name, s.name);
        ASSERT_NE(s.source, nullptr);
        bool theme = s.name == "MainTheme";
        EXPECT_EQ(s.loop, theme);
        EXPECT_EQ(s.mixer, theme ? music : sfx);
        EXPECT_EQ(s.source->outputAudioMixerGroup, s.mixer);
        EXPECT_GT(s.volume, 0.0f);
    }
    // Loading the scene starts the theme and nothing else, so from here the last started entry
    // belongs to the latest PlaySound call.
    ASSERT_EQ(engine.audio().started().size(), 1u);
    EXPECT_EQ(engine.audio().started()[0].name, "MainTheme");
    for (const char* name : kEffects) {
        game::AudioManager::instance->PlaySound(name);
        EXPECT_EQ(engine.audio().started().back().name, name);
    }
}

// Records nothing: only its presence matters, as a sound device's would.
struct SilentOutput : eng::AudioOutput {
    void Play(eng::AudioSource&) override {}
    void Stop(eng::AudioSource&) override {}
};

TEST(SoundRegistryContent, MakesItsClipsOnlyWhereTheyCanBeHeard) {
    for (bool audible : {false, true}) {
        SCOPED_TRACE(audible ? "with a sound device" : "headless");
        eng::Engine engine{std::make_unique<eng::VirtualClock>()};
        SilentOutput device;
        // Has to come before the load, because the registry picks its clips while the scene is
        // being built.
        if (audible) engine.audio().SetOutput(&device);
        engine.RegisterScene("Menu", [] { content::BuildSoundRegistry(); });
        engine.LoadSceneNow("Menu");
        ASSERT_TRUE(game::AudioManager::instance);
        for (const game::Sound& s : game::AudioManager::instance->sounds) {
            SCOPED_TRACE(s.name);
            ASSERT_NE(s.clip, nullptr);
            EXPECT_EQ(s.clip->name, s.name);
            // With a device the registry shares SynthesizeClip's own clip; headless, it holds a
            // clip with the right name and no samples, so code that reads clip names works either
            // way.
            if (audible)
                EXPECT_EQ(s.clip, content::SynthesizeClip(s.name));
            else
                EXPECT_TRUE(s.clip->samples.empty());
        }
        // The device is declared after the engine and so destroyed first; detaching it keeps the
        // engine from holding a dangling pointer during its own teardown.
        engine.audio().SetOutput(nullptr);
    }
}

}  // namespace
