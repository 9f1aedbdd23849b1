#pragma once
// Private to content/.
// Tells the theme what to play: the arrangement of the screen in front (the menu, each run
// scene, the sting once the run is over) and whether a power-up is running. It lives on the
// sound registry's object, so it is carried across scene loads with it.
#include <memory>

#include "content/audio/music/music_score.h"
#include "engine/core/component.h"

namespace content::music {

class MusicSynth;

class MusicDirector : public eng::Behaviour {
public:
    std::shared_ptr<MusicSynth> music;

    void Update() override;

    // What the game in front asks for now.
    static Arrangement Wanted();
    static bool PowerUpRunning();
};

}  // namespace content::music
