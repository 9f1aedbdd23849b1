/*
 * Plays a loot box opening as a function of the time since the popup was enabled. AddTo builds the
 * icon, two effects and the links between them; OnEnable restarts the clock, and Update passes the
 * elapsed time to Show until stage 2. Show sets the whole look from that time, so the opening can
 * run again on the same objects.
 */
#include "content/juice/loot_box_reveal.h"

#include <algorithm>
#include <cmath>

#include "content/audio/synth_clips.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/settings/accessibility.h"

namespace content::juice {

namespace {
constexpr eng::Color kBurst{1.0f, 0.78f, 0.25f, 1};
// The sound's own constant sets the moment of the burst, so picture and sound move together when
// it changes.
constexpr float kBurstAt = static_cast<float>(kLootOpenBurstSeconds);
}  // namespace

LootBoxReveal& LootBoxReveal::AddTo(eng::GameObject& popup, eng::GameObject& box, eng::Text& amount) {
    auto& reveal = popup.AddComponent<LootBoxReveal>();
    const eng::RectTransform* at = amount.GetComponent<eng::RectTransform>();
    const ui::Place place{at ? at->anchoredPosition.x : 0, at ? at->anchoredPosition.y : 0, kBoxSize,
                          kBoxSize};
    reveal.box_ = &ui::MakeIcon(box, "LootBoxIcon", place, ui::kIconLootBox);
    reveal.boxPlace_ = reveal.box_->GetComponent<eng::RectTransform>();
    // Both effects share the box's place, colour and duration; only kind and count differ. Their
    // size waits for the burst, when the box's height on the screen is read.
    auto effect = [&](const char* name, eng::ParticleKind kind, int count) -> eng::ParticleSystem& {
        auto& fx = ui::MakeRect(box, name, place).AddComponent<eng::ParticleSystem>();
        fx.kind = kind;
        fx.duration = kBurstSeconds;
        fx.color = kBurst;
        fx.count = count;
        return fx;
    };
    reveal.flash_ = &effect("LootBoxFlash", eng::ParticleKind::Flash, 1);
    reveal.sparks_ = &effect("LootBoxSparks", eng::ParticleKind::Burst, kSparks);
    reveal.amount_ = &amount;
    // Show overwrites the text's colour and font size, so the originals are kept here. A style
    // given to the amount after AddTo is lost at the next reveal.
    reveal.amountColour_ = amount.color;
    reveal.amountSize_ = amount.fontSize;
    return reveal;
}

void LootBoxReveal::OnEnable() {
    openedAt_ = eng::Time::time();  // game time: a replay with the same script looks the same
    stage_ = 0;
    Show(0);
}

void LootBoxReveal::Update() {
    if (stage_ < 2) Show(eng::Time::time() - openedAt_);
}

void LootBoxReveal::Show(float elapsed) {
    // Both pointers are null until AddTo has set them, so an earlier call does nothing.
    if (!box_ || !amount_) return;
    const bool reduced = game::Accessibility::ReducedMotion();
    const float px = boxPlace_ ? boxPlace_->ScreenRect().height : kBoxSize;
    if (elapsed < kBurstAt) {
        // Shaking harder as the pop nears; with reduced motion the box only waits.
        const float grow = elapsed / kBurstAt;
        // The shake grows in a straight line: halfway to the burst it reaches 7 units sideways and
        // 3.5 up and down.
        const float shake = reduced ? 0.0f : kShake * grow;  // canvas units, as the offset is
        if (boxPlace_)
            boxPlace_->drawOffset = {shake * std::sin(elapsed * 70.0f),
                                     shake * 0.5f * std::sin(elapsed * 53.0f)};
        // Set on each shaking frame because an earlier opening leaves the box unseen and the
        // amount showing.
        box_->color.a = 1;
        amount_->color.a = 0;
        return;
    }
    // Stage 0 lets the burst start just once per opening. After one very long frame the same call
    // can burst, finish the reveal and go straight to stage 2.
    if (stage_ == 0) {
        stage_ = 1;
        box_->color.a = 0;
        if (boxPlace_) boxPlace_->drawOffset = {0, 0};
        const float scale = reduced ? game::Accessibility::kReducedMotionScale : 1.0f;
        // Effect sizes are in screen pixels, unlike the shake: a box 100 pixels high gives a flash
        // of 220 before any reduced-motion scale.
        flash_->size = px * 2.2f * scale;
        sparks_->size = px * 2.0f * scale;
        flash_->Play();
        if (!reduced) sparks_->Play();
    }
    // The amount swells out of the burst, a little past its size, and settles.
    const float t = std::min(1.0f, (elapsed - kBurstAt) / kRevealSeconds);
    const float overshoot = reduced ? 0.0f : 0.15f * std::sin(t * eng::Mathf::PI);
    const float scale = kRevealFrom + (1 - kRevealFrom) * t + overshoot;
    amount_->color = amountColour_;
    amount_->color.a = amountColour_.a * t;
    // Font sizes are whole numbers, so the result is rounded and held at 1 or more. A size of 60
    // starts at 18.
    amount_->fontSize = std::max(1, static_cast<int>(std::lround(amountSize_ * scale)));
    if (t >= 1) {
        amount_->fontSize = amountSize_;
        stage_ = 2;
    }
}

}  // namespace content::juice
