#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// The root of a UI tree; scales with the screen around a reference resolution.
class Canvas : public Behaviour {
public:
    // Expand: the whole reference rectangle fits the screen (the scale of the tighter side), and
    // the canvas grows along the other side, so anchored widgets keep to their edges and corners
    // in any window. MatchWidthOrHeight blends the two sides' scales by matchWidthOrHeight.
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    float ScaleFactor(Vector2 screen) const;
    // The canvas of a UI element: the nearest one up the hierarchy.
    static Canvas* Of(const GameObject& g);
};

}  // namespace eng
