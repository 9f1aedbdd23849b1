#pragma once
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

// The root of a UI tree; scales with the screen around a reference resolution.
class Canvas : public Behaviour {
public:
    // Expand: the whole reference rectangle fits the screen (the scale of the tighter side), and
    // the canvas grows along the other side, so anchored widgets keep to their edges and corners
    // in any window. MatchWidthOrHeight blends the two sides' scales by matchWidthOrHeight.
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };
    Vector2 referenceResolution{1080, 1920};
    // When set (both sides above 0), the reference on a screen wider than tall: a layout made for
    // a phone held upright, with its halves side by side, scales up to fill a phone on its side.
    Vector2 landscapeResolution{};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    float ScaleFactor(Vector2 screen) const;
    // Whether the screen is laid out on its side (landscapeResolution is set and it is wider than tall).
    bool Landscape(Vector2 screen) const;
    // The canvas of a UI element: the nearest one up the hierarchy.
    static Canvas* Of(const GameObject& g);
};

}  // namespace eng
