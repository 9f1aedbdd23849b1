/*
 * Watches the play counts of two registry sounds and throws confetti when either count changes.
 * Start stores the counts as they stand, and LateUpdate compares against them and stores the new
 * ones. Several plays between two checks, or both sounds together, make one burst.
 */
#include "content/juice/sound_confetti.h"

#include "content/ui/ui_widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager.h"
#include "game/settings/accessibility.h"

namespace content::juice {

namespace {
constexpr eng::Color kFirstPiece{1.0f, 0.82f, 0.2f, 1};  // gold; the rest take the renderer's colours
// The position in this list is also the slot in heard_. A third name needs a larger heard_ and a
// higher loop bound in Start.
constexpr const char* kCelebrating[] = {"Purchase", "NewRecord"};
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
    // The registry outlives the scenes; a play before this scene is not this scene's to celebrate.
    game::AudioManager* registry = game::AudioManager::instance.get();
    // Without a registry both slots stay empty, and LateUpdate then never celebrates.
    if (!registry) return;
    for (const game::Sound& s : registry->sounds)
        for (int i = 0; i < 2; ++i)
            if (s.source && s.name == kCelebrating[i])
                heard_[i] = {eng::Ref<eng::AudioSource>(s.source), s.source->playCount()};
}

void SoundConfetti::LateUpdate() {
    bool celebrate = false;
    for (Heard& h : heard_) {
        // The test is for a different count, not a higher one, so a count that starts again from
        // zero also sets off a burst.
        if (!h.source || h.source->playCount() == h.plays) continue;
        h.plays = h.source->playCount();
        celebrate = true;
    }
    if (!celebrate || !confetti_) return;
    ++bursts_;
    const bool reduced = game::Accessibility::ReducedMotion();
    // Count and size are set anew for each burst, so a changed motion setting or screen size takes
    // effect at the next one. Reduced motion gives 9 pieces, and on a layer 1000 pixels high a
    // size of 150 instead of 300.
    confetti_->count = reduced ? kPieces / 4 : kPieces;
    if (auto* rt = GetComponent<eng::RectTransform>())
        confetti_->size = rt->ScreenRect().height * kThrowOfHeight * (reduced ? 0.5f : 1.0f);
    confetti_->Play();
}

}  // namespace content::juice
