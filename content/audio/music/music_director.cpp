/*
 * Each frame, Update works out what the theme should play from the active scene, the run's end
 * panels and the power-up sliders, and hands it to the synth.
 */
#include "content/audio/music/music_director.h"

#include "content/audio/music/music_synth.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "game/pickups/power_up_manager.h"
#include "game/run/game_manager.h"

namespace content::music {

namespace {

bool Shown(const eng::GameObject* g) {
    return g && g->activeInHierarchy();
}

}  // namespace

Arrangement MusicDirector::Wanted() {
    Arrangement a = ArrangementForScene(eng::Engine::Current().activeScene().name);
    // Scenes without a run tune map to Menu and skip the panel check, so the sting can only
    // replace a run's music.
    if (a == Arrangement::Menu) return a;
    // The crash's continue offer and the game-over panel: the run's music gives way to the sting.
    if (game::GameManager* gm = game::GameManager::Instance.get())
        if (Shown(gm->continueMenu) || Shown(gm->gameOverPanel)) return Arrangement::GameOver;
    return a;
}

bool MusicDirector::PowerUpRunning() {
    game::PowerUpManager* p = game::PowerUpManager::Instance.get();
    return p && (p->gliderSliderOn || p->magnetSliderOn || p->scoreMultSliderOn);
}

void MusicDirector::Update() {
    if (!music) return;
    const Arrangement want = Wanted();
    music->SetArrangement(want);
    // The sting plays without the power-up layer, even while a slider is still on.
    music->SetPowerLayer(want != Arrangement::GameOver && PowerUpRunning());
}

}  // namespace content::music
