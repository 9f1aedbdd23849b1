#pragma once
// The process-wide registry of named sounds; every sound of the game is played through it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/sound.h"

namespace game {

class AudioManager : public eng::Behaviour {
public:
    static eng::Ref<AudioManager> instance;

    std::vector<Sound> sounds;

    void Awake() override;

    // Starts every sound registered under exactly this name (case-sensitive); unknown names are silent.
    void PlaySound(const std::string& name);
    // The same at a pitch of its own: the entry's pitch times `pitchFactor` (a rising chime).
    void PlaySound(const std::string& name, float pitchFactor);
    // Stops every source playing this name (a looping wind when the glider goes).
    void StopSound(const std::string& name);
    // Plays a sound through the registry in force, if there is one.
    static void Play(const std::string& name);
    // Bound to the scenes' buttons.
    void PlayTapSound();
};

}  // namespace game
