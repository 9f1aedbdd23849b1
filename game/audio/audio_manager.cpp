/*
 * Gives each entry in the sound list its own audio source at creation, then plays and stops sounds
 * by scanning that list for a name. The first instance takes the static slot and survives scene
 * loads, which is what Play relies on to reach it without a reference.
 */
#include "game/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"

namespace game {

eng::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
    // The first registry lives on across scenes; copies placed in later scenes take themselves out.
    if (instance) {
        // Leaving here keeps a duplicate from building a second set of sources and restarting the
        // theme.
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::DontDestroyOnLoad(gameObject());
    for (Sound& s : sounds) {
        s.source = &gameObject().AddComponent<eng::AudioSource>();
        s.source->clip = s.clip;
        s.source->volume = s.volume;
        s.source->loop = s.loop;
        s.source->pitch = s.pitch;
        s.source->outputAudioMixerGroup = s.mixer;
    }
    PlaySound("MainTheme");
}

void AudioManager::PlaySound(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name && s.source) s.source->Play();
}

void AudioManager::PlaySound(const std::string& name, float pitchFactor) {
    for (Sound& s : sounds)
        if (s.name == name && s.source) {
            // Worked out from the entry's pitch, not the source's current one, so repeated calls
            // do not compound.
            s.source->pitch = s.pitch * pitchFactor;
            s.source->Play();
        }
}

void AudioManager::StopSound(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name && s.source) s.source->Stop();
}

void AudioManager::Play(const std::string& name) {
    if (instance) instance->PlaySound(name);
}

void AudioManager::PlayTapSound() {
    PlaySound("ButtonClick");
}

}  // namespace game
