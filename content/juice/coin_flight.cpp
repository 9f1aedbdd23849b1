/*
 * Turns a world position into a screen-space coin flight that ends at the middle of the HUD
 * counter's icon. Every test comes before the effect is added, so a false return leaves nothing on
 * the pickup's object.
 */
#include "content/juice/coin_flight.h"

#include "content/juice/effect_spawn.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/run/coin_counter.h"
#include "game/settings/accessibility.h"

namespace content::juice {

namespace {
constexpr eng::Color kCoinGold{1.0f, 0.84f, 0.2f, 1};
// The HUD's coin icon, beside the counter's number.
constexpr const char* kCounterIcon = "CoinsIcon";
}  // namespace

bool FlyToCounter(eng::ParticleSystem& beside, eng::Vector3 where) {
    if (game::Accessibility::ReducedMotion()) return false;
    game::CoinCounter* counter = game::CoinCounter::Instance.get();
    if (!counter || !counter->coinText || !counter->coinText->gameObject().activeInHierarchy()) return false;
    // The icon is found by name under the text's own parent. If either object is moved or renamed,
    // the lookup gives null and no coin flies.
    eng::Transform* hud = counter->coinText->transform().parent();
    eng::Transform* icon = hud ? hud->Find(kCounterIcon) : nullptr;
    auto* iconRect = icon ? icon->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    eng::Camera* camera = eng::Camera::main();
    if (!iconRect || !camera) return false;
    eng::Vector2 from;
    if (!camera->WorldToScreenPoint(where, eng::Engine::Current().ui().screenSize, from)) return false;
    const eng::Rect target = iconRect->ScreenRect();
    eng::ParticleSystem& flight = AddEffect(beside, {eng::ParticleKind::Flight, kCoinFlightSeconds, kCoinGold,
                                                     target.height * kCoinFlightSize, 1});
    // AddEffect has already called Play, so the two ends are filled in on the running effect. The
    // end is the icon's middle: x 100 and width 40 give 120.
    flight.from = from;
    flight.to = {target.x + target.width / 2, target.y + target.height / 2};
    return true;
}

}  // namespace content::juice
