#include "content/juice/mission_flash.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace content::juice {

MissionFlash& MissionFlash::AddTo(eng::Text& counter, const std::string& targetKey) {
    auto& fx = counter.gameObject().AddComponent<eng::ParticleSystem>();
    fx.kind = eng::ParticleKind::Flash;
    fx.duration = kSeconds;
    fx.color = kGlow;
    auto& flash = counter.gameObject().AddComponent<MissionFlash>();
    flash.targetKey = targetKey;
    flash.flash_ = &fx;
    flash.text_ = &counter;
    return flash;
}

void MissionFlash::Start() {
    // The target stays as it is through a run: only a claim in the menu moves it on.
    target_ =
        game::keys::MissionTarget(targetKey, eng::PlayerPrefs::GetInt(targetKey, game::keys::IntDefault));
    if (text_) colour_ = text_->color;
}

void MissionFlash::LateUpdate() {
    if (!text_ || !flash_) return;
    // After the counter's own Update has written the number.
    if (text_->text != shown_) {
        shown_ = text_->text;
        const long now = std::strtol(shown_.c_str(), nullptr, 10);
        if (count_ >= 0 && count_ < target_ && now >= target_) {
            ++flashes_;
            flashedAt_ = eng::Engine::Current().time();
            // With reduced motion the number only lights up: no ring swelling out of it.
            if (!game::Accessibility::ReducedMotion()) {
                if (auto* rt = GetComponent<eng::RectTransform>())
                    flash_->size = rt->ScreenRect().height * kSizeOfHeight;
                flash_->Play();
            }
        }
        count_ = now;
    }
    // The number lights up white and settles back to its colour; otherwise its colour is left be.
    const double since = eng::Engine::Current().time() - flashedAt_;
    if (flashes_ == 0 || since >= kSeconds) {
        if (lit_) text_->color = colour_;
        lit_ = false;
        return;
    }
    const float white = 1 - static_cast<float>(since) / kSeconds;
    text_->color = {colour_.r + (1 - colour_.r) * white, colour_.g + (1 - colour_.g) * white,
                    colour_.b + (1 - colour_.b) * white, colour_.a};
    lit_ = true;
}

}  // namespace content::juice
