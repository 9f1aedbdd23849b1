/*
 * Swaps a widget between its upright place and its landscape one, polling each frame but touching
 * the rect only when the orientation changes.
 */
#include "content/ui/landscape_place.h"

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace content::ui {

void LandscapePlace::OnEnable() {
    Apply();
}

void LandscapePlace::Update() {
    Apply();
}

void LandscapePlace::Apply() {
    auto* rt = GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = eng::Canvas::Of(gameObject());
    if (!rt || !canvas) return;
    const bool side = canvas->Landscape(eng::Engine::Current().ui().screenSize);
    if (side == onSide_) return;
    onSide_ = side;
    // The first change is always from upright to side, as onSide_ starts false, so the rect still
    // holds the upright place and this is the moment to save it.
    if (!known_) {
        known_ = true;
        upright_ = {rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y,
                    rt->anchorMin};
    }
    const Place& at = side ? landscape : upright_;
    rt->anchorMin = rt->anchorMax = at.anchor;
    rt->anchoredPosition = {at.x, at.y};
    rt->sizeDelta = {at.width, at.height};
}

LandscapePlace& PlaceOnSide(eng::GameObject& widget, Place landscape) {
    auto& place = widget.AddComponent<LandscapePlace>();
    place.landscape = landscape;
    return place;
}

}  // namespace content::ui
