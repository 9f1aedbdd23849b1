#pragma once
// The UI's share of the frame: pointer presses on buttons, screen size, text metrics.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace eng {

class InputState;
class Button;
class Slider;
class Canvas;
class GameObject;
class FocusScope;

class UiSystem {
public:
    // Screen size in pixels; the canvas scales to it.
    Vector2 screenSize{1080, 1920};
    // Screen pixels at each edge that notches and rounded corners may hide: the canvases lay
    // themselves out inside the rest (0 everywhere but on such phones).
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
    } safeInsets;
    // Width of a text in canvas units at a font size, in the display face (bold texts: titles,
    // numbers, buttons) or the text face; the renderer supplies real metrics, headless uses a
    // fixed metric of 0.5 em per character.
    std::function<float(const std::string& text, int fontSize, bool display)> measureText;
    float MeasureText(const std::string& text, int fontSize, bool display = false) const;

    // Pointer presses on buttons: a press that starts and ends on the same interactable button
    // clicks it. A press that starts on an interactable slider drags its value until released. The press
    // still reaches the game as a tap through the input layer. Each event sees what the ones
    // before it in the frame did: once a click has put an ad or a new scene over the screen,
    // the frame's later events reach no button or slider.
    void ProcessPointer(const InputState& input);
    Button* pressedButton() const { return pressed_.get(); }

    // Keys and the pad in menus and panels (see FocusScope): moves the focus, presses the focused
    // button, presses the scope's back button. A key or button it acts on is used up: nothing
    // else in the frame sees it go down. A pointer press hides the focus until a key comes again.
    void ProcessKeys(InputState& input);
    // The focused button while the focus is shown (the renderer rings it, the dump marks it).
    Button* focusedButton() const { return focusShown_ ? focused_.get() : nullptr; }
    // The scope the keys act in now: the last opened that is active and has a pressable button.
    FocusScope* ActiveScope() const;
    void ScopeOpened(FocusScope& s);
    void ScopeClosed(FocusScope& s);
    // Some piece of the game reads the next key itself (a control being rebound): no navigation
    // until it is done.
    bool keysTaken = false;

    // The topmost interactable button active in the hierarchy under a screen point.
    Button* ButtonAt(Vector2 screen) const;
    // The button a mouse rests over with no button held (desktop only), or null.
    Button* hoveredButton() const { return hovered_.get(); }
    // Where a player presses a button: the centre of its rect, in whole screen pixels.
    static Vector2 PressPoint(const Button& button);
    // Why a player could not press the button now (inactive, disabled, not interactable, off
    // the screen, covered, behind an ad), or "" when a press at its centre would click it.
    std::string WhyNotPressable(const Button& button) const;
    // The same for a slider: why a press at its centre would not take hold of it, or "".
    std::string WhyNotDraggable(const Slider& slider) const;
    // Names from the root down, joined by '/': the path a script's click takes.
    static std::string PathOf(const GameObject& g);
    // "@Type.Method": the first button active in the hierarchy bound to it; otherwise a path
    // of object names from a root ("Canvas/Pause/Resume").
    Button* FindButton(const std::string& pathOrBinding) const;
    GameObject* FindByPath(const std::string& path) const;

private:
    // What covers the whole screen now (an ad showing, a new scene on its way), or null.
    const char* Cover() const;
    Slider* SliderAt(Vector2 screen) const;
    void DragTo(Vector2 screen);
    void Hover(const InputState& input);
    void Focusables(const FocusScope& scope, std::vector<Button*>& out) const;
    Button* Entry(const FocusScope& scope, const std::vector<Button*>& buttons) const;
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    Vector2 lastMouse_{};
    bool mouseSeen_ = false;
    Ref<Button> focused_;
    bool focusShown_ = false;
    FocusScope* TopScope() const;             // the last opened scope that is active, pressable or not
    const FocusScope* focusScope_ = nullptr;  // the scope the focus was last put in
    const FocusScope* topSeen_ = nullptr;     // TopScope() when the keys were last looked at
    bool keysInUse_ = false;                  // the last press was a key or a pad button
    std::vector<Ref<FocusScope>> scopes_;     // in the order they opened
    std::vector<Button*> focusables_;         // kept from key to key
    Ref<Slider> dragged_;                     // a press that began on a slider drags it until released
};

}  // namespace eng
