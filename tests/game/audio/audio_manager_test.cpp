/*
 * Exercises the game's sound registry across scene changes. Both scenes build a manager with the
 * same three sounds; the first to come up takes AudioManager::instance, makes one source per entry
 * and starts the theme, and later copies remove themselves. The tests judge playback by the audio
 * system's record of started sources, so they need no audible output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/audio/audio_manager.h"

using game::AudioManager;

namespace {

eng::AudioClipPtr Clip(const std::string& name) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    c->samples.assign(441, 0.25f);
    return c;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Scenes are just registered here; nothing is built until a test loads one.
    AudioManagerTest() {
        // Every scene carries its own registry, as the game's scenes do.
        engine.RegisterScene("Menu", [this] { MakeRegistry(); });
        engine.RegisterScene("Level", [this] { MakeRegistry(); });
    }
    void MakeRegistry() {
        auto& am = eng::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        auto* music = engine.audio().mixer().FindGroup("music");
        auto* sfx = engine.audio().mixer().FindGroup("SFX");
        am.sounds.push_back({"MainTheme", Clip("MainTheme"), 0.4f, 1.0f, true, nullptr, music});
        am.sounds.push_back({"Jump", Clip("Jump"), 0.7f, 1.2f, false, nullptr, sfx});
        // A second entry named Jump with other settings, so a name can stand for several sources.
        am.sounds.push_back({"Jump", Clip("Jump"), 0.5f, 0.8f, false, nullptr, sfx});
    }
    // Counts recorded starts, not what is sounding now.
    int Started(const std::string& name) {
        int n = 0;
        for (const auto& s : engine.audio().started()) n += s.name == name;
        return n;
    }
    int Registries() {
        int n = 0;
        for (auto* g : engine.objects()) n += g->IsAlive() && g->GetComponent<AudioManager>() != nullptr;
        return n;
    }
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

TEST_F(AudioManagerTest, FirstRegistryMakesOneConfiguredSourcePerSoundAndStartsTheTheme) {
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(AudioManager::instance);
    auto& sounds = AudioManager::instance->sounds;
    // Three, because the two Jump entries each get a source of their own.
    ASSERT_EQ(engine.audio().sources().size(), 3u);
    const eng::AudioSource& theme = *sounds[0].source;
    EXPECT_EQ(theme.clip, sounds[0].clip);
    EXPECT_FLOAT_EQ(theme.volume, 0.4f);
    EXPECT_TRUE(theme.loop);
    EXPECT_EQ(theme.outputAudioMixerGroup, engine.audio().mixer().FindGroup("music"));
    EXPECT_FLOAT_EQ(sounds[1].source->pitch, 1.2f);
    EXPECT_EQ(sounds[1].source->outputAudioMixerGroup, engine.audio().mixer().FindGroup("SFX"));
    EXPECT_EQ(Started("MainTheme"), 1);
    EXPECT_EQ(Started("Jump"), 0);
}

TEST_F(AudioManagerTest, LaterCopiesDestroyThemselvesAndTheThemeIsStartedOnce) {
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    AudioManager* first = AudioManager::instance.get();
    // Covers a change to another scene and a return to the first, each bringing a new copy.
    for (const char* scene : {"Level", "Menu", "Level"}) {
        engine.LoadScene(scene);
        engine.Frame(1.0 / 60);  // the load happens at the end of this frame
        engine.Frame(1.0 / 60);  // the copy is gone by the end of this one
        SCOPED_TRACE(scene);
        // The surviving manager is the first one, untouched by the load that replaced its scene.
        EXPECT_EQ(AudioManager::instance.get(), first);
        EXPECT_EQ(Registries(), 1);
        EXPECT_EQ(engine.audio().sources().size(), 3u);
    }
    // Still one after four scene loads with a manager in each.
    EXPECT_EQ(Started("MainTheme"), 1);
}

TEST_F(AudioManagerTest, PlaySoundMatchesNamesExactlyAndPlaysEveryEntryOfTheName) {
    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    // Differs from Jump in letter case alone, and must start nothing.
    AudioManager::instance->PlaySound("jump");
    AudioManager::instance->PlaySound("JUMP");
    AudioManager::instance->PlaySound("Nothing");
    EXPECT_EQ(Started("Jump"), 0);
    AudioManager::instance->PlaySound("Jump");
    // One call with the name starts both Jump entries: 0 before, 2 after.
    EXPECT_EQ(Started("Jump"), 2);
    EXPECT_TRUE(engine.log().entries().empty());  // silence is not reported
}

TEST_F(AudioManagerTest, TapSoundIsTheButtonClick) {
    engine.RegisterScene("Clicks", [] {
        auto& am = eng::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        am.sounds.push_back({"ButtonClick", Clip("ButtonClick"), 1, 1, false, nullptr, nullptr});
    });
    engine.LoadSceneNow("Clicks");
    // No frame has run since the load, so the source is ready as soon as LoadSceneNow returns.
    AudioManager::instance->PlayTapSound();
    EXPECT_EQ(Started("ButtonClick"), 1);
}

}  // namespace
