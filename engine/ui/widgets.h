#pragma once
// The UI widgets: Text, Image, Button, Slider.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Drawn all round the glyphs when not clear, so the text reads over the moving world.
    Color outline = Color::clear();
    // Drawn instead of text while not empty (a counter rolling up to its value): the drawing's
    // only, so the dump, the fit checks and the game all read text.
    std::string shownText;
    // Width the text needs at its font size, in canvas units.
    float preferredWidth() const;
    // Whether the whole text shows inside its rect as the renderer lays it out: broken at spaces
    // to the rect's width (a word wider than that sticks out) and its lines within the height.
    // Always true for an empty text or one without a rect.
    bool Fits() const;
};

class Image : public Graphic {
public:
    std::string sprite;  // a picture name the renderer knows ("" = plain colour)
    float fillAmount = 1.0f;
};

// A named operation a button or slider is bound to, as the scene editor binds it
// ("GameManager.SecondChance").
struct Binding {
    std::string name;
    std::function<void()> call;
};

class Button : public Behaviour {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    void Bind(const std::string& name, std::function<void()> call) {
        onClick.push_back({name, std::move(call)});
    }
    bool IsBoundTo(const std::string& name) const;
    // Runs the bindings in order, as a press does; false (and nothing runs) when the button is
    // not interactable or not active and enabled.
    bool Press();
    // Runs the bindings in order whatever the button's state: for a control that something other
    // than a click sets off (the run's start control goes with the run's first tap).
    void Invoke();
    std::vector<std::string> BindingNames() const;
    bool pressedLook = false;  // held down right now (the renderer's pressed look)
    // Real time (seconds since start-up) of the last press that began on it: the renderer keeps
    // the pressed look a moment after it, so even a click within one frame is seen.
    double pressedAt = -1;
    bool hovered = false;   // the mouse rests over it, no button held (desktop only)
    bool selected = false;  // the open tab, the chosen map or character: drawn ringed
};

class RectTransform;

class Slider : public Behaviour {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers = false;
    bool interactable = true;
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // Clamped into [min, max] (rounded when wholeNumbers); listeners run when it changes.
    void SetValue(float v);
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v);
    struct ValueBinding {
        std::string name;
        std::function<void(float)> call;
    };
    std::vector<ValueBinding> onValueChanged;
    void Bind(const std::string& name, std::function<void(float)> call) {
        onValueChanged.push_back({name, std::move(call)});
    }
    bool IsBoundTo(const std::string& name) const;
    // A slider that draws its own fill (a picture of its own under it) names it here; the slider
    // stretches it from its left edge to the value's place whenever the value or range changes.
    // Without one the renderer draws the slider's track, fill and handle itself.
    RectTransform* fillRect = nullptr;
    void SetFillRect(RectTransform* fill);

    // How the handle's place along the track maps to the value. Decibels: the value stays in
    // decibels, and the handle at p in (0, 1] stands for max + 20·log10(p), so equal steps of
    // the handle sound like equal steps of loudness; the left end is min (-80 dB: silence).
    enum class Travel { Linear, Decibels };
    Travel travel = Travel::Linear;
    // 0 at the left end, 1 at the right.
    float HandlePosition() const;
    // Sets the value the handle at p (clamped to [0, 1]) stands for; listeners run on a change.
    void SetHandlePosition(float p);

private:
    float Clamp(float v) const;
    void SizeFill();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace eng
