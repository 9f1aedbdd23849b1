/*
 * Decides each frame which running power-up the runner's aura should show, and starts, recolours
 * or stops one looping effect to match. WhatRuns reads the game's state and returns colour and
 * time left; LateUpdate applies them. Nothing is remembered between frames, so the glow follows
 * the game's own flags.
 */
#include "content/juice/power_up_glow.h"

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/widgets.h"
#include "game/boosters/head_start.h"
#include "game/pickups/power_up_manager.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/accessibility.h"

namespace content::juice {

namespace {

// The default value means that nothing runs; colour and time count only when `on` is true.
struct Running {
    bool on = false;
    eng::Color color{};
    float left = 0;  // seconds
};

// The slider's value is taken as the seconds left. Without a slider the answer is 0, which is
// under kWarnFrom, so the aura breathes at the quick rate.
float Left(const eng::Slider* slider) {
    return slider ? slider->value() : 0;
}

// The power-up that shows: the glider first (it changes the run most), then the magnet, then the
// multiplier; a head start flies on the glider.
Running WhatRuns(const game::PlayerControllerV2* runner) {
    // Must be the same clock that flightEndsAt is measured on, since the two are compared and
    // subtracted. The head start is tested before the manager, so it glows even without one.
    const double now = eng::Engine::Current().time();
    if (game::HeadStart* head = game::HeadStart::instance.get(); head && now < head->flightEndsAt)
        return {true, PowerUpGlow::kGlider, static_cast<float>(head->flightEndsAt - now)};
    game::PowerUpManager* m = game::PowerUpManager::Instance.get();
    if (!m) return {};
    // The slider flag alone isn't enough: when the runner is off the glider, the choice falls
    // through to the magnet or multiplier.
    if (m->gliderSliderOn && runner && runner->onGlider)
        return {true, PowerUpGlow::kGlider, Left(m->gliderPowerUpSlider)};
    if (m->magnetSliderOn) return {true, PowerUpGlow::kMagnet, Left(m->magnetSlider)};
    if (m->scoreMultSliderOn) return {true, PowerUpGlow::kMultiplier, Left(m->scoreMultiplierSlider)};
    return {};
}

}  // namespace

PowerUpGlow& PowerUpGlow::AddTo(eng::GameObject& runner) {
    auto& aura = runner.AddComponent<eng::ParticleSystem>();
    aura.kind = eng::ParticleKind::Aura;
    aura.loop = true;
    aura.offset = kCentre;
    aura.size = kSize;
    auto& glow = runner.AddComponent<PowerUpGlow>();
    glow.aura_ = &aura;
    return glow;
}

void PowerUpGlow::Awake() {
    runner_ = GetComponent<game::PlayerControllerV2>();
}

bool PowerUpGlow::glowing() const {
    return aura_ && aura_->isPlaying();
}

void PowerUpGlow::LateUpdate() {
    if (!aura_) return;
    const Running now = WhatRuns(runner_);
    if (!now.on) {
        if (aura_->isPlaying()) aura_->Stop();
        return;
    }
    aura_->color = now.color;
    // With 1.9 seconds left a breath takes 0.25 s; at exactly 2 it is still 0.9 s.
    aura_->duration = now.left < kWarnFrom ? kWarnBreathSeconds : kBreathSeconds;
    aura_->count = game::Accessibility::ReducedMotion() ? 0 : kSparks;
    // Play is called only from a stopped state. When one power-up gives way to another, the
    // running aura just takes the new colour.
    if (!aura_->isPlaying()) aura_->Play();
}

}  // namespace content::juice
