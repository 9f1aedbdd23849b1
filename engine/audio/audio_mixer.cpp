/*
 * Keeps a decibel level and a mute switch per exposed parameter and turns them into a group's
 * linear gain. AddGroup is what creates a parameter, so SetFloat and SetMuted refuse a name until
 * a group has brought it in. GroupGain reads the current values on each call, so a change needs no
 * further step.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace eng {

AudioMixer::AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, const std::string& volumeParameter) {
    if (AudioMixerGroup* g = FindGroup(name)) return *g;
    auto g = std::make_unique<AudioMixerGroup>();
    g->name = name;
    g->volumeParameter = volumeParameter;
    g->mixer = this;
    // emplace leaves an existing level alone, so a second group on the same parameter shares it
    // instead of resetting it to 0 dB.
    if (!volumeParameter.empty()) params_.emplace(volumeParameter, 0.0f);
    groups_.push_back(std::move(g));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) {
    for (auto& g : groups_)
        if (g->name == name) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    it->second = dB;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    dB = it->second;
    return true;
}

bool AudioMixer::SetMuted(const std::string& parameter, bool muted) {
    if (!params_.count(parameter)) return false;
    muted_[parameter] = muted;
    return true;
}

bool AudioMixer::IsMuted(const std::string& parameter) const {
    auto it = muted_.find(parameter);
    return it != muted_.end() && it->second;
}

float AudioMixer::GroupGain(const AudioMixerGroup* g) const {
    if (silenced_) return 0.0f;
    if (!g || g->volumeParameter.empty()) return 1.0f;
    if (IsMuted(g->volumeParameter)) return 0.0f;
    auto it = params_.find(g->volumeParameter);
    float dB = it == params_.end() ? 0.0f : it->second;
    // Levels at or below -80 dB count as full silence; above that, -20 dB gives 10^(-20/20) = 0.1.
    if (dB <= -80.0f) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

}  // namespace eng
