// The sound registry every scene carries: the named sounds, their levels and mixer groups.
// Only the first registry of the process survives; later copies remove themselves.
#include <string>
#include <vector>

#include "content/audio/hover_sound.h"
#include "content/audio/music/music_director.h"
#include "content/audio/sound_registry.h"
#include "content/audio/synth_clips.h"
#include "content/scenes/run_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/audio/audio_manager.h"

namespace content {

namespace {

// ---- Everything the registry sets ---------------------------------------------------------------

struct SoundEntry {
    const char* name;
    float volume;
    float pitch;
    bool loop;
    const char* group;
};

const std::string kRegistryName = "AudioManager";
// Every level above is scaled by this, so the music with a chain of coins and a warning over it
// still peaks under full scale (about -3 dB of room).
constexpr float kHeadroom = 0.7f;
const std::vector<SoundEntry> kSounds{
    // The music's peaks (0.85 of full scale at its level) stay above every effect's.
    {"MainTheme", 0.75f, 1.0f, true, "music"},
    {"ButtonClick", 0.7f, 1.0f, false, "SFX"},
    {"ButtonHover", 0.3f, 1.0f, false, "SFX"},  // under the click: heard, never in the way
    {"Jump", 0.7f, 1.0f, false, "SFX"},
    {"Roll", 0.7f, 1.0f, false, "SFX"},
    {"GameOver", 0.75f, 1.0f, false, "SFX"},
    {"PickUp", 0.5f, 1.0f, false, "SFX"},
    {"PickPlayAgain", 0.75f, 1.0f, false, "SFX"},
    {"PowerUp", 0.75f, 1.0f, false, "SFX"},
    {"PowerDown", 0.75f, 1.0f, false, "SFX"},
    {"CarHorn", 0.75f, 1.0f, false, "SFX"},
    // The game's own, beside the sounds above: the runner's body, the power-ups, the menus.
    {"StepRoad", 0.35f, 1.0f, false, "SFX"},
    {"StepRail", 0.35f, 1.0f, false, "SFX"},
    {"Whoosh", 0.6f, 1.0f, false, "SFX"},
    {"Land", 0.6f, 1.0f, false, "SFX"},
    {"GetMagnet", 0.7f, 1.0f, false, "SFX"},
    {"GetGlider", 0.7f, 1.0f, false, "SFX"},
    {"GetMultiplier", 0.7f, 1.0f, false, "SFX"},
    {"PowerWarn", 0.6f, 1.0f, false, "SFX"},
    {"GliderWind", 0.5f, 1.0f, true, "SFX"},
    {"Purchase", 0.75f, 1.0f, false, "SFX"},
    {"LootOpen", 0.75f, 1.0f, false, "SFX"},
    {"Countdown", 0.6f, 1.0f, false, "SFX"},
    {"CountdownGo", 0.6f, 1.0f, false, "SFX"},
    {"NewRecord", 0.75f, 1.0f, false, "SFX"},
};

// Where nothing can be heard (headless, or no sound device) a sound keeps its name and plays
// silence: making the clips would cost more than a short run itself, for sounds nobody hears.
eng::AudioClipPtr ClipFor(const std::string& name, bool audible) {
    if (audible) return SynthesizeClipSoon(name);
    auto silent = std::make_shared<eng::AudioClip>();
    silent->name = name;
    silent->sampleRate = kSynthSampleRate;
    return silent;
}

}  // namespace

std::vector<std::string> RegisteredSoundNames() {
    std::vector<std::string> names;
    for (const SoundEntry& e : kSounds) names.push_back(e.name);
    return names;
}

void BuildSoundRegistry() {
    eng::AudioSystem& audio = eng::Engine::Current().audio();
    eng::AudioMixer& mixer = audio.mixer();
    auto& obj = eng::GameObject::Create(kRegistryName);
    auto& registry = obj.AddComponent<game::AudioManager>();
    for (const SoundEntry& e : kSounds) {
        game::Sound s;
        s.name = e.name;
        s.clip = ClipFor(e.name, audio.output() != nullptr);
        s.volume = e.volume * kHeadroom;
        s.pitch = e.pitch;
        s.loop = e.loop;
        s.mixer = mixer.FindGroup(e.group);
        registry.sounds.push_back(std::move(s));
    }
    obj.AddComponent<HoverSound>();
    // Where the music is heard, what it plays follows the screen.
    if (audio.output()) obj.AddComponent<music::MusicDirector>().music = Music();
}

}  // namespace content
