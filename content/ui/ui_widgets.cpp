/*
 * Builds UI objects in layers: MakeRect places a child, MakeImage and MakeText add a component to
 * it, and MakeButton and MakeIcon build on MakeImage. Each builder returns a reference to what it
 * made, for the caller to adjust further. BindTapSound is a separate step that no builder here
 * takes.
 */
#include "content/ui/ui_widgets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager.h"

namespace content::ui {

eng::GameObject& MakeCanvas(const std::string& name) {
    eng::GameObject& g = eng::GameObject::Create(name);
    g.AddComponent<eng::RectTransform>();
    g.AddComponent<eng::Canvas>();
    return g;
}

static eng::GameObject& Child(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& g = eng::GameObject::Create(name);
    g.transform().SetParent(&parent.transform(), false);
    return g;
}

eng::GameObject& MakeFill(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& g = Child(parent, name);
    g.AddComponent<eng::RectTransform>().Fill();
    return g;
}

eng::GameObject& MakeRect(eng::GameObject& parent, const std::string& name, Place at) {
    eng::GameObject& g = Child(parent, name);
    auto& rt = g.AddComponent<eng::RectTransform>();
    // With both anchors at one point the rect does not stretch, so sizeDelta is its actual size
    // and x and y are an offset from that point.
    rt.anchorMin = rt.anchorMax = at.anchor;
    rt.anchoredPosition = {at.x, at.y};
    rt.sizeDelta = {at.width, at.height};
    return g;
}

eng::Image& MakeImage(eng::GameObject& parent, const std::string& name, Place at, eng::Color color,
                      const std::string& sprite) {
    auto& image = MakeRect(parent, name, at).AddComponent<eng::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

eng::Text& MakeText(eng::GameObject& parent, const std::string& name, Place at, const std::string& text,
                    int fontSize, eng::Color color, eng::TextAnchor alignment) {
    auto& t = MakeRect(parent, name, at).AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    return t;
}

// The image and the button share one object. The label is a filling child and must stay the first
// one, because MakeIconButton finds it by that position.
eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, Place at, const std::string& label,
                        int fontSize, eng::Color color, eng::Color labelColor) {
    eng::Image& image = MakeImage(parent, name, at, color);
    eng::GameObject& g = image.gameObject();
    auto& button = g.AddComponent<eng::Button>();
    eng::GameObject& textObject = MakeFill(g, "Text");
    auto& t = textObject.AddComponent<eng::Text>();
    t.text = label;
    t.fontSize = fontSize;
    t.color = labelColor;
    t.bold = true;
    return button;
}

eng::Image& MakeIcon(eng::GameObject& parent, const std::string& name, Place at, const std::string& icon,
                     eng::Color tint) {
    eng::Image& image = MakeImage(parent, name, at, tint, icon);
    // An icon takes no raycast, so a press on it goes to what lies beneath, such as the button in
    // MakeIconButton.
    image.raycastTarget = false;
    return image;
}

eng::Button& MakeIconButton(eng::GameObject& parent, const std::string& name, Place at,
                            const std::string& label, const std::string& icon, int fontSize, eng::Color color,
                            eng::Color labelColor) {
    eng::Button& button = MakeButton(parent, name, at, label, fontSize, color, labelColor);
    eng::GameObject& g = button.gameObject();
    // The label ("Text") reads along the foot, under the icon.
    auto* rt = g.transform().children().front()->gameObject().GetComponent<eng::RectTransform>();
    // These anchors replace the full fill: on a button 200 high they lie 10 and 90 from the foot.
    rt->anchorMin = {0, 0.05f};
    rt->anchorMax = {1, 0.45f};
    // The shorter side sets the size: a 300 by 200 button gets an icon 84 across, offset 40
    // upwards.
    const float side = std::min(at.width, at.height) * 0.42f;
    MakeIcon(g, "Icon", {0, at.height * 0.2f, side, side}, icon, labelColor);
    return button;
}

void BindTapSound(eng::Button& button) {
    // Through the registry in force at the press: the scene's own copy may have removed itself.
    button.Bind("AudioManager.PlayTapSound", [] {
        // The lambda captures nothing, so it keeps no pointer to a manager that may be gone; with
        // no instance the press makes no sound.
        if (game::AudioManager* audio = game::AudioManager::instance.get()) audio->PlayTapSound();
    });
}

}  // namespace content::ui
