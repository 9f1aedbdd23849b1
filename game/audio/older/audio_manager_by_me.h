#pragma once
// Private to game/.
// An older registry kept in some scenes: it carries a sound list and does nothing with it.
#include <vector>

#include "engine/core/component.h"
#include "game/audio/sound.h"

namespace game {

// "AudioManagerByMe" is the name the scenes and the dump use: keep it as it is.
class AudioManagerByMe : public eng::Behaviour {
public:
    std::vector<Sound> sounds;
};

}  // namespace game
