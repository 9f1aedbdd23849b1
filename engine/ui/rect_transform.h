#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units (origin bottom-left).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    // Where the element (and everything under it) is drawn, in canvas units from its place, for
    // slide-ins and the like. Presses still land on its place, so a moving picture never makes
    // a press miss.
    Vector2 drawOffset{};
    // Drawing only, like drawOffset: the element and everything under it are drawn this much
    // larger about their centre and with their colours' alpha times drawAlpha (a panel fading
    // in, a banner that swells).
    float drawScale = 1;
    float drawAlpha = 1;
    // While the element is switched off, it is still drawn, fading out, until this real time
    // (seconds since start-up) and over fadeSeconds: a panel that closes fades away, but presses
    // never reach it (it is off).
    double fadeOutUntil = -1;
    float fadeSeconds = 0;

    enum class Axis { Horizontal, Vertical };
    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The rectangle in canvas units.
    Rect CanvasRect() const;
    // The rectangle in screen pixels.
    Rect ScreenRect() const;
    // Stretch to fill the parent.
    void Fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

private:
    Rect ParentRect() const;
};

}  // namespace eng
