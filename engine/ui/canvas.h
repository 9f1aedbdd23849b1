#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// The root of a UI tree; scales with the screen around a reference resolution.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    float ScaleFactor(Vector2 screen) const;
    // The canvas of a UI element: the nearest one up the hierarchy.
    static Canvas* Of(const GameObject& g);
};

}  // namespace eng
