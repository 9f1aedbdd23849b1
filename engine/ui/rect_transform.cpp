/*
 * Computes an element's rectangle from its anchors by asking its parent's rectangle first, up to
 * the root, which gets the screen less its safe insets. The work is done in canvas units, and
 * ScreenRect multiplies by the canvas scale at the end. Nothing is cached, so a changed anchor or
 * screen size shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

Vector2 Screen() {
    return World::Current().ui().screenSize;
}

}  // namespace

Rect RectTransform::ParentRect() const {
    Transform* p = transform().parent();
    if (p)
        if (auto* pr = p->gameObject().GetComponent<RectTransform>()) return pr->CanvasRect();
    Canvas* c = Canvas::Of(gameObject());
    float s = c ? c->ScaleFactor(Screen()) : 1.0f;
    // The insets are in pixels, so they are divided by the scale like the screen size.
    const UiSystem::Insets& safe = World::Current().ui().safeInsets;
    if (safe.left == 0 && safe.bottom == 0 && safe.right == 0 && safe.top == 0)
        return {0, 0, Screen().x / s, Screen().y / s};
    return {safe.left / s, safe.bottom / s, (Screen().x - safe.left - safe.right) / s,
            (Screen().y - safe.bottom - safe.top) / s};
}

Rect RectTransform::CanvasRect() const {
    // A root canvas fills the safe area whatever its own anchors and size say.
    if (gameObject().GetComponent<Canvas>() && !transform().parent()) return ParentRect();
    Rect pr = ParentRect();
    float ax0 = pr.x + anchorMin.x * pr.width, ay0 = pr.y + anchorMin.y * pr.height;
    float ax1 = pr.x + anchorMax.x * pr.width, ay1 = pr.y + anchorMax.y * pr.height;
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // In a parent 1000 wide at x 0, with anchors and pivot at 0.5 and sizeDelta 100, the reference
    // is 500 and the left edge 450.
    float refx = ax0 + (ax1 - ax0) * pivot.x, refy = ay0 + (ay1 - ay0) * pivot.y;
    return {refx + anchoredPosition.x - pivot.x * w, refy + anchoredPosition.y - pivot.y * h, w, h};
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = Canvas::Of(gameObject());
    float s = c ? c->ScaleFactor(Screen()) : 1.0f;
    Rect r = CanvasRect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Inverts the width sum in CanvasRect: anchors 0 to 1 in a parent 1000 wide and a wanted size
    // of 900 give sizeDelta -100.
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

}  // namespace eng
