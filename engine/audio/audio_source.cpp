/*
 * Starts and stops sources and keeps the list of attached ones. Play and Stop update the source's
 * own state first, then tell the output if one is set, so the bookkeeping also works headless.
 * Attaching and detaching a source adds it to and removes it from the audio system.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace eng {

void AudioSource::Play() {
    World& e = World::Current();
    playing_ = true;
    ++plays_;
    startedAt_ = e.RealTime();
    // A source without a clip is recorded under its object's name.
    e.audio().RecordStart(clip ? clip->name : gameObject().name, e.frameCount());
    if (auto* out = e.audio().output()) out->Play(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (auto* out = World::Current().audio().output()) out->Stop(*this);
}

bool AudioSource::isPlaying() const {
    return playing_;
}

void AudioSource::OnAttached() {
    World::Current().audio().Register(*this);
}
void AudioSource::OnDetached() {
    World::Current().audio().Unregister(*this);
}

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>()) {
    mixer_->AddGroup("Master", "");
    mixer_->AddGroup("music", "music");
    mixer_->AddGroup("SFX", "SFX");
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Register(AudioSource& s) {
    sources_.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) {
    // The output hears of it while the source is still listed, so it can drop its pointer to it.
    if (output_) output_->SourceDestroyed(s);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
}

}  // namespace eng
