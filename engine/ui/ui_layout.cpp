/*
 * Places UI elements on the screen, runs buttons and sliders, and turns pointer events into clicks
 * and drags. Rectangles are resolved up the hierarchy on demand in canvas units and scaled to
 * pixels last. Hit tests walk the drawing order backwards over those pixel rectangles, and
 * ProcessPointer keeps the pressed button or dragged slider from one frame to the next. Buttons
 * can also be looked up by path or binding name, without regard to the pointer.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace eng {

// Sizes of zero or less give 1, so callers can divide by the result. In Expand mode a 1920x1080
// screen with a 1080x1920 reference takes min(1.78, 0.5625) = 0.5625, which makes the canvas 1920
// units high and about 3413 wide.
float Canvas::ScaleFactor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending logarithms lets opposite changes cancel: double the width and half the height give
    // 1 and -1, and halfway between is 2^0 = 1.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

// The search starts at the object itself, so an object with its own canvas gets that one. The
// result is null outside a canvas tree.
Canvas* Canvas::Of(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

static Vector2 Screen() {
    return Engine::Current().ui().screenSize;
}

Rect RectTransform::ParentRect() const {
    Transform* p = transform().parent();
    if (p)
        if (auto* pr = p->gameObject().GetComponent<RectTransform>()) return pr->CanvasRect();
    // Reached without a parent, or with one that has no RectTransform: the screen then stands in
    // as the parent.
    Canvas* c = Canvas::Of(gameObject());
    float s = c ? c->ScaleFactor(Screen()) : 1.0f;
    const UiSystem::Insets& safe = Engine::Current().ui().safeInsets;
    if (safe.left == 0 && safe.bottom == 0 && safe.right == 0 && safe.top == 0)
        return {0, 0, Screen().x / s, Screen().y / s};
    // Insets are in pixels and need the same division as the screen. At scale 0.5, a bottom of 50
    // and a top of 100 on 1920 pixels give y = 100 and height 3540.
    return {safe.left / s, safe.bottom / s, (Screen().x - safe.left - safe.right) / s,
            (Screen().y - safe.bottom - safe.top) / s};
}

Rect RectTransform::CanvasRect() const {
    // A root canvas ignores its own anchors and size and takes the whole area.
    if (gameObject().GetComponent<Canvas>() && !transform().parent()) return ParentRect();
    Rect pr = ParentRect();
    float ax0 = pr.x + anchorMin.x * pr.width, ay0 = pr.y + anchorMin.y * pr.height;
    float ax1 = pr.x + anchorMax.x * pr.width, ay1 = pr.y + anchorMax.y * pr.height;
    // With anchors at 0 and 1, sizeDelta is a margin: in a parent 1000 wide, -40 gives a width of
    // 960, and a centred pivot puts the left edge at 500 - 480 = 20.
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    float refx = ax0 + (ax1 - ax0) * pivot.x, refy = ay0 + (ay1 - ay0) * pivot.y;
    return {refx + anchoredPosition.x - pivot.x * w, refy + anchoredPosition.y - pivot.y * h, w, h};
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = Canvas::Of(gameObject());
    float s = c ? c->ScaleFactor(Screen()) : 1.0f;
    Rect r = CanvasRect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Solves CanvasRect's width or height for sizeDelta: for a size of 300 between anchors 0 and 1 in
// a parent 1000 wide, it becomes -700.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

float UiSystem::MeasureText(const std::string& text, int fontSize) const {
    if (measureText) return measureText(text, fontSize);
    // Without a measuring function, a byte counts as half the font size: "Play" at size 20 is 40
    // wide. Multi-byte UTF-8 characters count once per byte.
    return 0.5f * static_cast<float>(fontSize) * static_cast<float>(text.size());
}

float Text::preferredWidth() const {
    return Engine::Current().ui().MeasureText(text, fontSize);
}

bool Button::IsBoundTo(const std::string& name) const {
    return std::any_of(onClick.begin(), onClick.end(), [&](const Binding& b) { return b.name == name; });
}

std::vector<std::string> Button::BindingNames() const {
    std::vector<std::string> out;
    for (auto& b : onClick) out.push_back(b.name);
    return out;
}

// Returns whether the bindings were run; Invoke itself does not check the button's state.
bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    Invoke();
    return true;
}

void Button::Invoke() {
    // A binding may destroy the button or load a scene; copy the list first.
    auto calls = onClick;
    for (auto& b : calls)
        if (b.call) b.call();
}

float Slider::Clamp(float v) const {
    // std::clamp needs ordered limits, and they can cross while being changed one at a time. Going
    // from 0..1 to 5..10 with value 0.5, SetMinValue(5) clamps to 1..5 and gives 1, then
    // SetMaxValue(10) gives 5.
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(c) : c;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    // Listeners hear real changes alone, which also ends the recursion when one sets the same
    // value again.
    if (c == value_) return;
    value_ = c;
    auto calls = onValueChanged;
    for (auto& b : calls)
        if (b.call) b.call(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

bool Slider::IsBoundTo(const std::string& name) const {
    return std::any_of(onValueChanged.begin(), onValueChanged.end(),
                       [&](const ValueBinding& b) { return b.name == name; });
}

// ---------------------------------------------------------------------------------------------

namespace {
// UI elements in drawing order: canvases by sorting order, each tree depth first.
void Walk(GameObject& g, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree. Parents are listed before their children, so
    // children count as lying on top.
    if (!g.activeInHierarchy()) return;
    out.push_back(&g);
    for (Transform* c : g.transform().children()) Walk(c->gameObject(), out);
}
std::vector<GameObject*> DrawOrder() {
    std::vector<GameObject*> roots;
    for (GameObject* g : Engine::Current().objects())
        if (g->IsAlive() && !g->transform().parent() && g->GetComponent<Canvas>()) roots.push_back(g);
    // Stable, so canvases with equal sortingOrder keep the engine's object order. A canvas below
    // another object is not a root, and its sortingOrder has no effect here.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    std::vector<GameObject*> out;
    for (GameObject* r : roots) Walk(*r, out);
    return out;
}
}  // namespace

Button* UiSystem::ButtonAt(Vector2 screen) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt || !rt->ScreenRect().Contains(screen)) continue;
        auto* button = g->GetComponent<Button>();
        auto* graphic = g->GetComponent<Graphic>();
        // A button is a target even without a graphic. A graphic that is disabled or has
        // raycastTarget off does not stop a press on its own.
        bool target = (graphic && graphic->raycastTarget && graphic->enabled()) || button;
        if (!target) continue;
        // The topmost target takes the press; it belongs to the nearest button up its hierarchy.
        for (Transform* t = &g->transform(); t; t = t->parent())
            if (auto* b = t->gameObject().GetComponent<Button>())
                return (b->interactable && b->isActiveAndEnabled()) ? b : nullptr;
        // A target outside a button still blocks the press, so buttons beneath it are not reached.
        return nullptr;
    }
    return nullptr;
}

Vector2 UiSystem::PressPoint(const Button& button) {
    auto* rect = button.gameObject().GetComponent<RectTransform>();
    Vector2 at = rect ? rect->ScreenRect().center() : Vector2{};
    return {std::round(at.x), std::round(at.y)};
}

std::string UiSystem::PathOf(const GameObject& g) {
    std::string path = g.name;
    for (const Transform* t = g.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// An empty result means that a press at PressPoint would reach this button. The state checks come
// first because ButtonAt could not tell those cases apart.
std::string UiSystem::WhyNotPressable(const Button& button) const {
    const GameObject& g = button.gameObject();
    if (!g.activeInHierarchy()) return "the button is not active in the hierarchy";
    if (!button.enabled()) return "the button is disabled";
    if (!button.interactable) return "the button is not interactable";
    Engine& engine = Engine::Current();
    if (engine.isSuspended && engine.isSuspended()) return "an ad covers the screen";
    if (!g.GetComponent<RectTransform>()) return "the button has no place on the screen";
    Vector2 at = PressPoint(button);
    Button* top = ButtonAt(at);
    if (top == &button) return "";
    char where[64];
    std::snprintf(where, sizeof where, "(%g, %g)", static_cast<double>(at.x), static_cast<double>(at.y));
    return std::string("the press at ") + where + " does not reach it (" +
           (top ? "it lands on " + PathOf(top->gameObject()) : std::string("something covers it")) + ")";
}

Slider* UiSystem::SliderAt(Vector2 screen) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt || !rt->ScreenRect().Contains(screen)) continue;
        auto* graphic = g->GetComponent<Graphic>();
        // Buttons count here as well, so one lying over a slider keeps the press from it.
        bool target = (graphic && graphic->raycastTarget && graphic->enabled()) ||
                      g->GetComponent<Button>() || g->GetComponent<Slider>();
        if (!target) continue;
        // The topmost target takes the press; it drags the nearest slider up its hierarchy.
        for (Transform* t = &g->transform(); t; t = t->parent())
            if (auto* s = t->gameObject().GetComponent<Slider>())
                return (s->interactable && s->isActiveAndEnabled()) ? s : nullptr;
        return nullptr;
    }
    return nullptr;
}

void UiSystem::DragTo(Vector2 screen) {
    Slider* s = dragged_.get();
    if (!s || !s->interactable || !s->isActiveAndEnabled()) return;
    // The value follows the pointer along the slider's width, left to right.
    Rect r = s->gameObject().GetComponent<RectTransform>()->ScreenRect();
    // For a slider at x 100 and 200 wide, a pointer at 150 gives 0.25, or 2.5 in a range of 0 to
    // 10. Past the ends, the value stays at the limit.
    float t = r.width > 0 ? std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    s->SetValue(s->minValue() + t * (s->maxValue() - s->minValue()));
}

void UiSystem::ProcessPointer(const InputState& input) {
    if (pressed_) pressed_->pressedLook = false;
    // Event by event: a press and its release inside one frame click as a press held over
    // frames does, and each press is judged where it happened, not where the frame ended.
    for (const PointerEvent& e : input.pointerEvents()) {
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                pressed_ = ButtonAt(e.position);
                // A button wins over a slider, so one press does not start both. The DragTo below
                // moves the slider to the pointer at once.
                dragged_ = pressed_ ? nullptr : SliderAt(e.position);
                DragTo(e.position);
                break;
            case PointerEvent::Kind::Move:
                DragTo(e.position);
                break;
            case PointerEvent::Kind::Release: {
                DragTo(e.position);
                dragged_ = nullptr;
                // Cleared before Press, since the bindings may change the scene. The click needs
                // the release over the same button; leaving it and coming back in between is
                // allowed.
                Button* b = pressed_.get();
                pressed_ = nullptr;
                if (b && ButtonAt(e.position) == b) b->Press();
                break;
            }
            case PointerEvent::Kind::Cancel:
                pressed_ = nullptr;
                dragged_ = nullptr;
                break;
        }
    }
    // The look follows the held press, not the pointer, so it stays on when the pointer slides off
    // the button.
    if (pressed_) pressed_->pressedLook = true;
}

GameObject* UiSystem::FindByPath(const std::string& path) const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using <= yields at least one part, so parts[0] exists even for an empty path. A trailing
    // slash adds an empty name: "A/" gives "A" and "".
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (GameObject* root : Engine::Current().objects()) {
        if (!root->IsAlive() || root->transform().parent() || root->name != parts[0]) continue;
        Transform* t = &root->transform();
        for (std::size_t i = 1; t && i < parts.size(); ++i) {
            Transform* next = nullptr;
            // Takes the first child of that name without going back to try its namesakes, though
            // further roots are tried. Inactive objects are found too.
            for (Transform* c : t->children())
                if (c->gameObject().name == parts[i]) {
                    next = c;
                    break;
                }
            t = next;
        }
        if (t) return &t->gameObject();
    }
    return nullptr;
}

Button* UiSystem::FindButton(const std::string& pathOrBinding) const {
    if (!pathOrBinding.empty() && pathOrBinding[0] == '@') {
        std::string name = pathOrBinding.substr(1);
        // Remembers the first inactive match as a fallback, while an active button returns at
        // once.
        Button* inactive = nullptr;
        for (GameObject* g : Engine::Current().objects()) {
            if (!g->IsAlive()) continue;
            for (Button* b : g->GetComponents<Button>())
                if (b->IsBoundTo(name)) {
                    if (b->isActiveAndEnabled()) return b;
                    if (!inactive) inactive = b;
                }
        }
        return inactive;
    }
    GameObject* g = FindByPath(pathOrBinding);
    return g ? g->GetComponent<Button>() : nullptr;
}

}  // namespace eng
