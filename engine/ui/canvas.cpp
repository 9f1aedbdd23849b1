/*
 * Works out how many screen pixels one canvas unit covers, from the screen size and a reference
 * chosen by its orientation, and finds the canvas that governs an element.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

bool Canvas::Landscape(Vector2 screen) const {
    return landscapeResolution.x > 0 && landscapeResolution.y > 0 && screen.x > screen.y;
}

float Canvas::ScaleFactor(Vector2 screen) const {
    const Vector2 reference = Landscape(screen) ? landscapeResolution : referenceResolution;
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / reference.x, screen.y / reference.y);
    // Blending logarithms keeps opposite ratios balanced: width 2 and height 0.5 at an even blend
    // give 1, where a plain average gives 1.25.
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

Canvas* Canvas::Of(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace eng
