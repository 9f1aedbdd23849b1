/*
 * Decides which button or slider a pointer position, a key or a path means, and presses or drags
 * it. Hit tests rebuild the drawing order and search it from the top down, and both the pointer
 * and the keyboard side rely on them, so a button the pointer cannot reach cannot be focused
 * either. Pointer state (pressed, dragged, hovered) lives from event to event across frames. Key
 * state is a list of open scopes, newest last, plus the focused button and whether its focus is
 * shown.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace eng {

float UiSystem::MeasureText(const std::string& text, int fontSize, bool display) const {
    if (measureText) return measureText(text, fontSize, display);
    // Without a measuring hook, each byte counts as half the font size: 10 bytes at size 20
    // measure 100.
    return 0.5f * static_cast<float>(fontSize) * static_cast<float>(text.size());
}

namespace {
// UI elements in drawing order: canvases by sorting order, each tree depth first.
void Walk(GameObject& g, std::vector<GameObject*>& out) {
    // An inactive element takes its whole subtree out of the order, so nothing under it is hit.
    if (!g.activeInHierarchy()) return;
    out.push_back(&g);
    for (Transform* c : g.transform().children()) Walk(c->gameObject(), out);
}
std::vector<GameObject*> DrawOrder() {
    std::vector<GameObject*> roots;
    // Only canvases without a parent start a tree; a canvas nested deeper is walked as part of its
    // root's tree.
    for (GameObject* g : World::Current().objects())
        if (g->IsAlive() && !g->transform().parent() && g->GetComponent<Canvas>()) roots.push_back(g);
    // The sort is stable, so canvases with equal sortingOrder keep the world's object order and
    // the later one counts as on top.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    std::vector<GameObject*> out;
    for (GameObject* r : roots) Walk(*r, out);
    return out;
}
}  // namespace

// Returns null both when nothing is hit and when the topmost target leads to no usable button. It
// never looks beneath that target, so a panel's graphic blocks the buttons behind it.
Button* UiSystem::ButtonAt(Vector2 screen) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt || !rt->ScreenRect().Contains(screen)) continue;
        auto* button = g->GetComponent<Button>();
        auto* graphic = g->GetComponent<Graphic>();
        // A button is a target even without a graphic, and even when disabled, so it still shields
        // what lies under it.
        bool target = (graphic && graphic->raycastTarget && graphic->enabled()) || button;
        if (!target) continue;
        // The topmost target takes the press; it belongs to the nearest button up its hierarchy.
        for (Transform* t = &g->transform(); t; t = t->parent())
            if (auto* b = t->gameObject().GetComponent<Button>())
                return (b->interactable && b->isActiveAndEnabled()) ? b : nullptr;
        return nullptr;
    }
    return nullptr;
}

// The centre of the button rounded to whole pixels. The reachability check and the arrow-key
// search both use this point, so they agree on where a button is.
Vector2 UiSystem::PressPoint(const Button& button) {
    auto* rect = button.gameObject().GetComponent<RectTransform>();
    Vector2 at = rect ? rect->ScreenRect().center() : Vector2{};
    return {std::round(at.x), std::round(at.y)};
}

std::string UiSystem::PathOf(const GameObject& g) {
    std::string path = g.name;
    // Names are put in front while climbing, which gives the root-first form that FindByPath
    // reads.
    for (const Transform* t = g.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// A reason that blocks the whole screen, or null when there is none. ProcessPointer asks it again
// before each event, since a click can change the answer.
const char* UiSystem::Cover() const {
    World& engine = World::Current();
    if (engine.isSuspended && engine.isSuspended()) return "an ad covers the screen";
    if (engine.sceneLoadPending()) return "a new scene is loading";
    return nullptr;
}

// An empty string means the button can be pressed; otherwise the text says why not. The plain
// flags are tested first, and the hit test, which walks the whole UI, runs last.
std::string UiSystem::WhyNotPressable(const Button& button) const {
    const GameObject& g = button.gameObject();
    if (!g.activeInHierarchy()) return "the button is not active in the hierarchy";
    if (!button.enabled()) return "the button is disabled";
    if (!button.interactable) return "the button is not interactable";
    if (const char* cover = Cover()) return cover;
    if (!g.GetComponent<RectTransform>()) return "the button has no place on the screen";
    Vector2 at = PressPoint(button);
    Button* top = ButtonAt(at);
    // Being hit somewhere is not enough: the press point itself must lead to this very button, so
    // one with its centre covered is refused.
    if (top == &button) return "";
    char where[64];
    std::snprintf(where, sizeof where, "(%g, %g)", static_cast<double>(at.x), static_cast<double>(at.y));
    return std::string("the press at ") + where + " does not reach it (" +
           (top ? "it lands on " + PathOf(top->gameObject()) : std::string("something covers it")) + ")";
}

// The slider's counterpart of WhyNotPressable, tested at its rounded centre. ButtonAt is asked
// only after a failure, to name the button in the message.
std::string UiSystem::WhyNotDraggable(const Slider& slider) const {
    const GameObject& g = slider.gameObject();
    if (!g.activeInHierarchy()) return "the slider is not active in the hierarchy";
    if (!slider.enabled()) return "the slider is disabled";
    if (!slider.interactable) return "the slider is not interactable";
    if (const char* cover = Cover()) return cover;
    auto* rt = g.GetComponent<RectTransform>();
    if (!rt) return "the slider has no place on the screen";
    const Rect r = rt->ScreenRect();
    const Vector2 at{std::round(r.center().x), std::round(r.center().y)};
    if (SliderAt(at) == &slider) return "";
    char where[64];
    std::snprintf(where, sizeof where, "(%g, %g)", static_cast<double>(at.x), static_cast<double>(at.y));
    Button* button = ButtonAt(at);
    return std::string("the press at ") + where + " does not reach it (" +
           (button ? "it lands on " + PathOf(button->gameObject()) : std::string("something covers it")) +
           ")";
}

// Same search as ButtonAt, except that sliders count as targets too, with or without a graphic,
// and the climb looks for a slider. A button drawn over a slider from another branch therefore
// blocks it.
Slider* UiSystem::SliderAt(Vector2 screen) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt || !rt->ScreenRect().Contains(screen)) continue;
        auto* graphic = g->GetComponent<Graphic>();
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
    // With no slider held this does nothing, so the event loop can call it for every press, move
    // and release. A slider switched off in mid-drag stops following.
    if (!s || !s->interactable || !s->isActiveAndEnabled()) return;
    // The value follows the pointer along the slider's width, left to right.
    Rect r = s->gameObject().GetComponent<RectTransform>()->ScreenRect();
    // A slider from x 100 with width 200 and the pointer at 150 gives 0.25. Positions past either
    // end stay at 0 or 1, and a slider without width gives 0 instead of a division by zero.
    float t = r.width > 0 ? std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    s->SetHandlePosition(t);
}

void UiSystem::ProcessPointer(const InputState& input) {
    // The look is cleared here and set again after the events, so only a button still held at the
    // end of the frame looks pressed.
    if (pressed_) pressed_->pressedLook = false;
    // Event by event: a press and its release inside one frame click as a press held over
    // frames does, and each press is judged where it happened, not where the frame ended.
    for (const PointerEvent& e : input.pointerEvents()) {
        // A click before this one in the frame may have opened an ad or asked for a new scene:
        // what is under the pointer now is not what the player sees, so the rest goes nowhere.
        if (Cover()) {
            // Forgetting the held button and slider also means that a release in a later frame
            // clicks nothing.
            pressed_ = nullptr;
            dragged_ = nullptr;
            break;
        }
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                // Buttons have priority: a slider is looked up only when no button took the press,
                // so the two are never held together.
                pressed_ = ButtonAt(e.position);
                if (pressed_) pressed_->pressedAt = World::Current().RealTime();
                dragged_ = pressed_ ? nullptr : SliderAt(e.position);
                // The handle moves to the pointer at once on a press, without waiting for a move.
                DragTo(e.position);
                break;
            case PointerEvent::Kind::Move:
                DragTo(e.position);
                break;
            case PointerEvent::Kind::Release: {
                DragTo(e.position);
                dragged_ = nullptr;
                // The held button is copied and the state cleared before Press runs, so its
                // handler already sees the pointer as released.
                Button* b = pressed_.get();
                pressed_ = nullptr;
                // The release must land on the button that took the press; sliding off it before
                // letting go cancels the click.
                if (b && ButtonAt(e.position) == b) b->Press();
                break;
            }
            case PointerEvent::Kind::Cancel:
                // A cancel drops the press without a click and leaves a dragged slider at its last
                // value.
                pressed_ = nullptr;
                dragged_ = nullptr;
                break;
        }
    }
    if (pressed_) pressed_->pressedLook = true;
    // Runs after the events, so hovering is judged against the UI as the clicks left it.
    Hover(input);
}

void UiSystem::Hover(const InputState& input) {
    // Only a mouse that moved with no button held hovers; looked up only when it moves.
    const Vector2 at = input.mousePosition();
    // The first call only records the position, so a pointer that has never moved does not light
    // up the button it happens to lie on.
    const bool moved = mouseSeen_ && (at.x != lastMouse_.x || at.y != lastMouse_.y);
    const bool first = !mouseSeen_;
    mouseSeen_ = true;
    lastMouse_ = at;
    // Any pointer event or a held button ends hovering, and it starts again only once the mouse
    // moves.
    if (input.GetMouseButton(0) || !input.pointerEvents().empty()) {
        if (hovered_) hovered_->hovered = false;
        hovered_ = nullptr;
        return;
    }
    if (first || !moved) {
        // The mouse is still, but the button under it may have been switched off, and then it must
        // lose its look.
        if (hovered_ && !hovered_->isActiveAndEnabled()) hovered_->hovered = false;
        return;
    }
    if (hovered_) hovered_->hovered = false;
    hovered_ = ButtonAt(at);
    if (hovered_) hovered_->hovered = true;
}

void UiSystem::ScopeOpened(FocusScope& s) {
    // The newest scope goes to the back; TopScope and ActiveScope search from there.
    scopes_.push_back(Ref<FocusScope>(&s));
}

void UiSystem::ScopeClosed(FocusScope& s) {
    // References that no longer lead to a scope are removed along with the closed one.
    std::erase_if(scopes_, [&s](const Ref<FocusScope>& r) { return !r || r.get() == &s; });
    // Forgetting the scope makes its next opening count as an entry, so the focus starts from its
    // entry button again.
    if (focusScope_ == &s) focusScope_ = nullptr;
    if (topSeen_ == &s) topSeen_ = nullptr;
}

namespace {
void CollectButtons(GameObject& g, std::vector<Button*>& out) {
    if (!g.activeInHierarchy()) return;
    if (auto* b = g.GetComponent<Button>()) out.push_back(b);
    // Depth-first order is kept all the way into the focus list, and it is the order Tab follows.
    for (Transform* c : g.transform().children()) CollectButtons(c->gameObject(), out);
}
}  // namespace

void UiSystem::Focusables(const FocusScope& scope, std::vector<Button*>& out) const {
    out.clear();
    CollectButtons(scope.gameObject(), out);
    // While an ad or a scene load covers the screen each button is refused, the list comes out
    // empty and the keys find no scope to act in.
    std::erase_if(out, [this](Button* b) { return !WhyNotPressable(*b).empty(); });
}

// The newest enabled scope that has a pressable button. One with none, such as a panel whose
// buttons are all covered, lets the keys through to the scope below.
FocusScope* UiSystem::ActiveScope() const {
    std::vector<Button*> buttons;
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
        FocusScope* s = it->get();
        if (!s || !s->isActiveAndEnabled()) continue;
        Focusables(*s, buttons);
        if (!buttons.empty()) return s;
    }
    return nullptr;
}

Button* UiSystem::Entry(const FocusScope& scope, const std::vector<Button*>& buttons) const {
    // The scope's chosen first button counts only if it is in the list, that is, pressable now;
    // otherwise the first in the list is taken, or null from an empty list.
    for (Button* b : buttons)
        if (b == scope.first.get()) return b;
    return buttons.empty() ? nullptr : buttons.front();
}

namespace {

enum class Move { None, Up, Down, Left, Right, Next, Previous };

// The nearest button whose centre lies that way, counting a step across the way twice as far
// as a step along it; none when nothing lies that way.
Button* Toward(Button* from, const std::vector<Button*>& buttons, Vector2 way) {
    const Vector2 at = UiSystem::PressPoint(*from);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vector2 d = UiSystem::PressPoint(*b) - at;
        // way is a unit step along one axis, so this is the signed distance that way. Rounded
        // centres differ by whole pixels, so the test below rejects buttons level with the start
        // or behind it.
        const float along = d.x * way.x + d.y * way.y;
        if (along <= 0.5f) continue;
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        // A button 100 along and 30 aside scores 160 and loses to one 150 straight ahead, which
        // scores 150. On equal scores the earlier button in the list stays.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

// Unlike ActiveScope this ignores whether a scope has pressable buttons, so it needs no hit tests
// and is cheap enough to spot a changed panel in frames without a key.
FocusScope* UiSystem::TopScope() const {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
        if (FocusScope* s = it->get(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void UiSystem::ProcessKeys(InputState& input) {
    // A pointer press hides the focus; a key brings it back, and while the player is on the keys
    // a panel that opens shows where the focus is in it.
    if (!input.pointerEvents().empty()) focusShown_ = keysInUse_ = false;
    // Set after the pointer check, so a frame with both a pointer event and a key counts as the
    // player being on the keys.
    if (input.anyKeyOrPadDown()) keysInUse_ = true;
    if (keysTaken) return;
    if (!input.anyKeyOrPadDown()) {
        if (!focusShown_ && !keysInUse_) return;
        // Without a key there is work only if the shown focus lost its button or the top scope
        // changed; other frames end here.
        const bool gone = focusShown_ && (!focused_ || !focused_->isActiveAndEnabled());
        if (!gone && TopScope() == topSeen_) return;
    }
    // Recorded before the scope is chosen, so a top scope without pressable buttons is not
    // examined again in each idle frame.
    topSeen_ = TopScope();
    FocusScope* scope = ActiveScope();
    if (!scope) {
        focusShown_ = false;
        focusScope_ = nullptr;
        return;
    }
    Focusables(*scope, focusables_);
    const bool inside =
        std::find(focusables_.begin(), focusables_.end(), focused_.get()) != focusables_.end();
    // Read before the entry step below, which can turn the focus on; the move and press steps need
    // to know whether the player could already see it.
    const bool wasShown = focusShown_;
    // A focused button that stopped being pressable counts as a new entry too, even in the same
    // scope.
    const bool entered = scope != focusScope_ || !inside;
    if (entered) {
        // Into a new scope (a panel opened or closed): the focus goes to its entry.
        focusScope_ = scope;
        focused_ = Entry(*scope, focusables_);
        if (keysInUse_) focusShown_ = true;
    }

    auto took = [&input](KeyCode k) {
        if (!input.GetKeyDown(k)) return false;
        input.TakeKey(k);
        return true;
    };
    auto tookPad = [&input](PadButton b) {
        if (!input.GetPadButtonDown(b)) return false;
        input.TakePad(b);
        return true;
    };
    // Every one of a group is asked, so each press it acts on is used up, not only the first.
    auto anyOf = [](std::initializer_list<bool> asked) {
        // The list is built in full before this runs, so the calls that fill it are not cut short
        // by the first true one.
        return std::any_of(asked.begin(), asked.end(), [](bool b) { return b; });
    };
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    Move move = Move::None;
    // Groups are tried in order and the first match wins: with Up and Down in one frame the focus
    // goes up, and Down is not taken.
    if (anyOf({took(KeyCode::UpArrow), tookPad(PadButton::DpadUp), tookPad(PadButton::StickUp)}))
        move = Move::Up;
    else if (anyOf({took(KeyCode::DownArrow), tookPad(PadButton::DpadDown), tookPad(PadButton::StickDown)}))
        move = Move::Down;
    else if (anyOf({took(KeyCode::LeftArrow), tookPad(PadButton::DpadLeft), tookPad(PadButton::StickLeft)}))
        move = Move::Left;
    else if (anyOf(
                 {took(KeyCode::RightArrow), tookPad(PadButton::DpadRight), tookPad(PadButton::StickRight)}))
        move = Move::Right;
    else if (took(KeyCode::Tab))
        move = shift ? Move::Previous : Move::Next;
    // Asked even when a move was found, so an arrow and Enter in one frame move the focus first
    // and then press the new button.
    const bool press = anyOf({took(KeyCode::Return), took(KeyCode::Space), tookPad(PadButton::A)});
    // Escape and B are only looked at here. They are taken below if the back button can be
    // pressed, and otherwise stay available to other readers of the input.
    const bool back = !press && (input.GetKeyDown(KeyCode::Escape) || input.GetPadButtonDown(PadButton::B));

    if (back) {
        if (Button* b = scope->back.get(); b && WhyNotPressable(*b).empty()) {
            input.TakeKey(KeyCode::Escape);
            input.TakePad(PadButton::B);
            b->Press();
        }
        return;
    }
    if (move != Move::None) {
        // The first key only shows where the focus is.
        if (wasShown && !entered && focused_) {
            const auto at = std::find(focusables_.begin(), focusables_.end(), focused_.get());
            // Not entered means the focused button is in the list, so i is a valid index and n is
            // at least 1.
            const std::ptrdiff_t i = at - focusables_.begin();
            const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(focusables_.size());
            Button* next = nullptr;
            switch (move) {
                case Move::Up:
                    // Canvas and screen y grow upwards, so up is positive.
                    next = Toward(focused_.get(), focusables_, {0, 1});
                    break;
                case Move::Down:
                    next = Toward(focused_.get(), focusables_, {0, -1});
                    break;
                case Move::Left:
                    next = Toward(focused_.get(), focusables_, {-1, 0});
                    break;
                case Move::Right:
                    next = Toward(focused_.get(), focusables_, {1, 0});
                    break;
                case Move::Next:
                    // Wraps at the end: of three buttons, index 2 goes to 0.
                    next = focusables_[static_cast<std::size_t>((i + 1) % n)];
                    break;
                case Move::Previous:
                    // Adding n keeps the remainder from going negative: of three buttons, index 0
                    // goes to 2.
                    next = focusables_[static_cast<std::size_t>((i + n - 1) % n)];
                    break;
                case Move::None:
                    break;
            }
            // Arrows do not wrap: with no button that way the focus stays where it is.
            if (next) focused_ = next;
        }
        focusShown_ = true;
    }
    if (press) {
        // A press with no focus shown presses the scope's entry (on the menu: Play).
        if (!wasShown) focused_ = Entry(*scope, focusables_);
        focusShown_ = true;
        // The press comes last because its handler may open or close scopes, which changes the
        // state used above.
        if (focused_) focused_->Press();
    }
}

// Finds an object by names from a root down, separated by slashes, whether it is active or not.
GameObject* UiSystem::FindByPath(const std::string& path) const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound includes the end of the text, so an empty path still gives one empty part and
    // parts[0] exists.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    // Several roots may share a name; when the rest of the path fails under one, the next is
    // tried. Below the root only the first child with a matching name is followed.
    for (GameObject* root : World::Current().objects()) {
        if (!root->IsAlive() || root->transform().parent() || root->name != parts[0]) continue;
        Transform* t = &root->transform();
        for (std::size_t i = 1; t && i < parts.size(); ++i) {
            Transform* next = nullptr;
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

// Text starting with '@' names a binding, anything else is a path.
Button* UiSystem::FindButton(const std::string& pathOrBinding) const {
    if (!pathOrBinding.empty() && pathOrBinding[0] == '@') {
        std::string name = pathOrBinding.substr(1);
        Button* inactive = nullptr;
        for (GameObject* g : World::Current().objects()) {
            if (!g->IsAlive()) continue;
            for (Button* b : g->GetComponents<Button>())
                if (b->IsBoundTo(name)) {
                    // An active button wins at once; the first inactive one found is kept as the
                    // answer if no active one turns up.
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
