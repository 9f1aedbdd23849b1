#include "content/juice/sound_confetti.h"

#include <algorithm>

#include "content/ui/ui_widgets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/accessibility.h"

namespace content::juice {

namespace {
constexpr eng::Color kFirstPiece{1.0f, 0.82f, 0.2f, 1};  // gold; the rest take the renderer's colours

bool Celebrates(const std::string& sound) {
    return sound == "Purchase" || sound == "NewRecord";
}
}  // namespace

SoundConfetti& SoundConfetti::AddTo(eng::GameObject& canvas) {
    eng::GameObject& layer = ui::MakeFill(canvas, "Confetti");
    auto& fx = layer.AddComponent<eng::ParticleSystem>();
    fx.kind = eng::ParticleKind::Confetti;
    fx.duration = kSeconds;
    fx.color = kFirstPiece;
    auto& confetti = layer.AddComponent<SoundConfetti>();
    confetti.confetti_ = &fx;
    return confetti;
}

void SoundConfetti::Start() {
    // What played before this scene is not this scene's to celebrate.
    heard_ = eng::Engine::Current().audio().started().size();
}

void SoundConfetti::LateUpdate() {
    const auto& started = eng::Engine::Current().audio().started();
    if (started.size() < heard_) heard_ = 0;  // the record was read and cleared
    bool celebrate = false;
    for (; heard_ < started.size(); ++heard_) celebrate = celebrate || Celebrates(started[heard_].name);
    if (!celebrate || !confetti_) return;
    ++bursts_;
    const bool reduced = game::Accessibility::ReducedMotion();
    confetti_->count = reduced ? kPieces / 4 : kPieces;
    if (auto* rt = GetComponent<eng::RectTransform>())
        confetti_->size = rt->ScreenRect().height * kThrowOfHeight * (reduced ? 0.5f : 1.0f);
    confetti_->Play();
}

}  // namespace content::juice
