/*
 * Checks the game's sounds from their making to the registry that plays them. The SynthClips tests
 * ask for clips by name and measure their samples, render the theme block by block through a
 * synthesizer, and step through the making of clips without threads. The SoundRegistryContent
 * tests load a "Menu" scene that builds the registry, then read the result through
 * game::AudioManager::instance. Clips are shared between calls for the same name, so tests compare
 * pointers as well as contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/music/music_synth.h"
#include "content/audio/sound_registry.h"
#include "content/audio/synth_clips.h"
#include "content/scenes/run_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "engine/system/threads.h"
#include "game/audio/audio_manager.h"

namespace {

// Used both to make clips and to play them through the manager, so the spelling and case must
// match exactly.
const char* const kEffects[] = {"ButtonClick",   "Jump",    "Roll",      "GameOver", "PickUp",
                                "PickPlayAgain", "PowerUp", "PowerDown", "CarHorn"};

// Loudness as the root of the mean square: samples 0.5 and -0.5 give 0.5, where a plain mean would
// give 0. An empty clip gives 0 without dividing by its size, so it fails the loudness checks.
double Rms(const eng::AudioClip& c) {
    double sum = 0;
    for (float v : c.samples) sum += double(v) * v;
    return c.samples.empty() ? 0 : std::sqrt(sum / c.samples.size());
}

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
        // At 44100 samples a second, 0.03 s is 1323 samples.
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 2.0f);
        EXPECT_GT(Rms(*clip), 0.02);
        EXPECT_LE(Peak(*clip), 1.0f);
        // Needed besides Peak, which passes over a NaN: std::max keeps its first value when the
        // comparison is false.
        for (float v : clip->samples) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(SynthClips, TheThemeIsAStreamThatFollowsTheScreenAndCrossfades) {
    eng::AudioClipPtr theme = content::SynthesizeClip("MainTheme");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->samples.empty()) << "made while it plays, not held whole";
    ASSERT_EQ(theme->stream, content::Music());
    // A synthesizer of the test's own, so the process's one is left as it is.
    content::music::MusicSynth synth(content::music::Arrangement::Menu);
    std::vector<float> block(2048);
    // Measures only the last block rendered, about 46 ms, so it tells how loud the music is at the
    // end of a play call.
    auto rms = [&] {
        double sum = 0;
        for (float v : block) sum += double(v) * v;
        return std::sqrt(sum / block.size());
    };
    // The peak is handed back through a pointer because ASSERT_TRUE returns from the lambda, which
    // must therefore return void. Such a failure ends this call, not the whole test.
    auto play = [&](double seconds, float* peak) {
        // Whole blocks only, rounded down: 4 s is 176400 samples, or 86 blocks of 2048.
        for (int i = 0; i < int(seconds * 44100 / block.size()); ++i) {
            synth.Render(block.data(), block.size());
            for (float v : block) {
                ASSERT_TRUE(std::isfinite(v));
                *peak = std::max(*peak, std::fabs(v));
            }
        }
    };
    float peak = 0;
    play(4, &peak);
    EXPECT_GT(rms(), 0.01);
    synth.SetArrangement(content::music::Arrangement::Road);
    EXPECT_EQ(synth.playing(), content::music::Arrangement::Menu) << "until the next block";
    // The first blocks after the change still carry the menu's music: a crossfade, not a cut.
    synth.Render(block.data(), block.size());
    EXPECT_EQ(synth.playing(), content::music::Arrangement::Road);
    EXPECT_GT(rms(), 0.005);
    play(6, &peak);
    // The peak has been gathered since the first play call, so the ceiling is checked over the
    // menu's and the road's music together. The single block rendered directly above is not part
    // of it.
    EXPECT_LE(peak, content::music::kMusicCeiling);
    // The sting plays once and then leaves silence.
    synth.SetArrangement(content::music::Arrangement::GameOver);
    // Eight seconds let the sting finish, and the loudness is then read from the last block alone.
    play(8, &peak);
    EXPECT_LT(rms(), 1e-3);
}

TEST(SynthClips, EachScreenHasItsArrangement) {
    using content::music::Arrangement;
    const std::pair<const char*, Arrangement> cases[] = {
        {"Menu", Arrangement::Menu},        {"Character Selection", Arrangement::Menu},
        {"Level", Arrangement::Level},      {"SceneRoad", Arrangement::Road},
        {"SceneTrain", Arrangement::Train},
    };
    for (auto [scene, arrangement] : cases)
        EXPECT_EQ(content::music::ArrangementForScene(scene), arrangement) << scene;
    // The arrangements for choosing a level and for the runs must last at least a minute and a
    // half. The menu's is not held to this.
    for (Arrangement a : {Arrangement::Level, Arrangement::Road, Arrangement::Train})
        EXPECT_GE(content::music::SecondsOf(content::music::ScoreOf(a)), 90.0)
            << content::music::ArrangementName(a);
}

TEST(SynthClips, ClipsAreMadeOnceAndUnknownNamesGiveNothing) {
    // Compares pointers: the second call must return the very clip the first one made.
    EXPECT_EQ(content::SynthesizeClip("Jump"), content::SynthesizeClip("Jump"));
    EXPECT_EQ(content::SynthesizeClip("jump"), nullptr);
    EXPECT_EQ(content::SynthesizeClip(""), nullptr);
}

// The page has no threads: its effects come without samples and are made one a frame after the
// first is drawn, in place, so the registry's clips fill in; one asked for by name is made then.
TEST(SynthClips, WithoutThreadsTheEffectsAreMadeBetweenFrames) {
    // A static switch that outlives this test, so it is set back at the end for the tests that
    // follow.
    eng::Threads::SetSingleThreadedForTests(true);
    // Neither name is in kEffects, whose clips earlier tests have already made: a clip made before
    // would come back with its samples, and the emptiness checks would fail.
    eng::AudioClipPtr warn = content::SynthesizeClipSoon("PowerWarn");
    eng::AudioClipPtr whoosh = content::SynthesizeClipSoon("Whoosh");
    ASSERT_TRUE(warn && whoosh);
    EXPECT_EQ(warn->name, "PowerWarn");
    EXPECT_TRUE(warn->samples.empty());
    // Clips are made in the order they were asked for, one per call, so PowerWarn is filled and
    // Whoosh still waits.
    EXPECT_TRUE(content::MakeNextClip());
    EXPECT_GT(Rms(*warn), 0.01);
    EXPECT_TRUE(whoosh->samples.empty());
    // Asking by name fills the waiting clip at once and returns the same object, so the pointer
    // held since the earlier request gains its samples.
    EXPECT_EQ(content::SynthesizeClip("Whoosh"), whoosh);
    EXPECT_GT(Rms(*whoosh), 0.01);
    EXPECT_EQ(content::SynthesizeClipSoon("Whoosh"), whoosh);
    EXPECT_EQ(content::SynthesizeClipSoon("MainTheme"), content::SynthesizeClip("MainTheme"));
    EXPECT_TRUE(content::MakeNextClip());  // Whoosh's turn: already made
    // Nothing is left to make, so the theme asked for above was never queued: it is a stream and
    // has no samples to fill.
    EXPECT_FALSE(content::MakeNextClip());
    eng::Threads::SetSingleThreadedForTests(false);
}

TEST(SoundRegistryContent, HoldsEverySoundWithTheThemeLoopingIntoMusic) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    // The registry is built inside the scene's load, so AudioManager::instance is only looked at
    // after LoadSceneNow.
    engine.RegisterScene("Menu", [] { content::BuildSoundRegistry(); });
    engine.LoadSceneNow("Menu");
    ASSERT_TRUE(game::AudioManager::instance);
    const auto& sounds = game::AudioManager::instance->sounds;
    ASSERT_EQ(sounds.size(), content::RegisteredSoundNames().size());
    for (const char* name : kEffects)
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const game::Sound& s) {
            return s.name == name;
        })) << name;
    // The theme goes to one mixer group and all other sounds to the other, which lets music and
    // effects be set apart.
    eng::AudioMixerGroup* music = engine.audio().mixer().FindGroup("music");
    eng::AudioMixerGroup* sfx = engine.audio().mixer().FindGroup("SFX");
    for (const game::Sound& s : sounds) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.clip, nullptr);
        EXPECT_EQ(s.clip->name, s.name);
        ASSERT_NE(s.source, nullptr);
        bool theme = s.name == "MainTheme";
        EXPECT_EQ(s.loop, theme || s.name == "GliderWind") << "only the music and the wind go on";
        EXPECT_EQ(s.mixer, theme ? music : sfx);
        EXPECT_EQ(s.source->outputAudioMixerGroup, s.mixer);
        EXPECT_GT(s.volume, 0.0f);
    }
    // Loading the scene starts exactly one sound, the theme. The effects played below are then
    // each the newest entry in the list.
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
        // The device must be in place before the scene loads, because the registry decides while
        // it is built whether to make its clips.
        if (audible) engine.audio().SetOutput(&device);
        engine.RegisterScene("Menu", [] { content::BuildSoundRegistry(); });
        engine.LoadSceneNow("Menu");
        ASSERT_TRUE(game::AudioManager::instance);
        for (const game::Sound& s : game::AudioManager::instance->sounds) {
            SCOPED_TRACE(s.name);
            ASSERT_NE(s.clip, nullptr);
            EXPECT_EQ(s.clip->name, s.name);
            // With a device, each sound holds the shared clip for its name. Headless, it still
            // holds a clip with the right name but no samples, so code that looks up names works
            // either way.
            if (audible)
                EXPECT_EQ(s.clip, content::SynthesizeClip(s.name));
            else
                EXPECT_TRUE(s.clip->samples.empty());
        }
        // The device is declared after the engine and so destroyed before it. Clearing the output
        // first keeps the engine from holding a pointer to a dead device.
        engine.audio().SetOutput(nullptr);
    }
}

}  // namespace
