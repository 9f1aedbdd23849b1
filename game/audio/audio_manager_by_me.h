#pragma once
// An older registry kept in some scenes: it carries a sound list and does nothing with it.
#include <vector>

#include "engine/core/component.h"
#include "game/audio/sound.h"

namespace game {

class AudioManagerByMe : public eng::Behaviour {
public:
    std::vector<Sound> sounds;
};

}  // namespace game
