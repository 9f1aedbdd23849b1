#pragma once
// Private to game/.
// One registered sound: its name, its clip and how its source plays it.
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {
class AudioSource;
struct AudioMixerGroup;
}  // namespace eng

namespace game {

struct Sound {
    std::string name;
    eng::AudioClipPtr clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // -3 to 3
    bool loop = false;
    eng::AudioSource* source = nullptr;     // made by the registry at creation
    eng::AudioMixerGroup* mixer = nullptr;  // the group its source plays into
};

}  // namespace game
