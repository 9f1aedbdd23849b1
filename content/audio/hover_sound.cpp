#include "content/audio/hover_sound.h"

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"

namespace content {

void HoverSound::LateUpdate() {
    eng::Button* now = eng::Engine::Current().ui().hoveredButton();
    if (now == last_.get()) return;
    last_ = eng::Ref<eng::Button>(now);
    if (!now) return;
    // Only a button a player can see: an invisible catcher (a full-screen start control) stays quiet.
    const auto* image = now->GetComponent<eng::Image>();
    if (!image || image->color.a <= 0) return;
    game::AudioManager::Play("ButtonHover");
}

}  // namespace content
