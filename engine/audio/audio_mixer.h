#pragma once
// A mixer with named groups and exposed float parameters in decibels.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioMixer;

struct AudioMixerGroup {
    std::string name;
    std::string volumeParameter;  // the exposed parameter that sets this group's level, if any
    AudioMixer* mixer = nullptr;
};

class AudioMixer {
public:
    AudioMixer();
    // Adds a group whose level follows an exposed parameter (0 dB when never set).
    AudioMixerGroup& AddGroup(const std::string& name, const std::string& volumeParameter);
    AudioMixerGroup* FindGroup(const std::string& name);
    // False when no parameter of that name is exposed.
    bool SetFloat(const std::string& name, float dB);
    bool GetFloat(const std::string& name, float& dB) const;
    // Linear gain of a group (1 at 0 dB; 0 while its parameter is muted or the mixer is silenced).
    float GroupGain(const AudioMixerGroup* g) const;

    // A mute switch per exposed parameter: silences its groups and leaves its level as it is.
    // False when no parameter of that name is exposed.
    bool SetMuted(const std::string& parameter, bool muted);
    bool IsMuted(const std::string& parameter) const;
    // Everything silent at once (while an ad shows), whatever the levels and switches say.
    void SetSilenced(bool silenced) { silenced_ = silenced; }
    bool silenced() const { return silenced_; }

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, float> params_;
    std::map<std::string, bool> muted_;
    bool silenced_ = false;
};

}  // namespace eng
