/*
 * Builds the engine objects behind the menu screens, from bare rectangles up to complete popups.
 * The layers rest on each other: Child parents an object, MakeFill and MakeRect size it, MakeImage
 * and MakeText draw on it, and MakeButton joins an image with a label. The themed pieces below add
 * palette colours, the tap sound and closing behaviour. Functions return references into the
 * object tree, which callers use to attach children, bind actions or hand widgets to game
 * components.
 */
#include "content/menu/menu_widgets.h"

#include "content/menu/menu_theme.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager.h"

namespace content::menu {

// The canvas is made without a parent, so it is the root that a screen's other objects hang from.
eng::GameObject& MakeCanvas(const std::string& name) {
    eng::GameObject& g = eng::GameObject::Create(name);
    g.AddComponent<eng::RectTransform>();
    g.AddComponent<eng::Canvas>();
    return g;
}

// New children go after the existing ones, and later siblings lie over earlier ones, so the order
// of the Make calls under one parent decides what covers what.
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
    // With both anchors on one point the rectangle does not stretch with its parent. sizeDelta is
    // then the full width and height, and anchoredPosition the offset from that point: {0, -190,
    // 460, 140} gives a 460 by 140 rectangle placed 190 below the anchor.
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

eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, Place at, const std::string& label,
                        int fontSize, eng::Color color, eng::Color labelColor) {
    eng::Image& image = MakeImage(parent, name, at, color);
    eng::GameObject& g = image.gameObject();
    auto& button = g.AddComponent<eng::Button>();
    // The label is a child that fills the button, so it follows whatever size the Place gives.
    // LabelOf depends on this child when a caller needs to change the words later.
    eng::GameObject& textObject = MakeFill(g, "Text");
    auto& t = textObject.AddComponent<eng::Text>();
    t.text = label;
    t.fontSize = fontSize;
    t.color = labelColor;
    t.bold = true;
    return button;
}

void BindTapSound(eng::Button& button) {
    // Through the registry in force at the press: the scene's own copy may have removed itself.
    button.Bind("AudioManager.PlayTapSound", [] {
        // With no manager registered at the moment of the press, the button is simply silent.
        if (game::AudioManager* audio = game::AudioManager::instance.get()) audio->PlayTapSound();
    });
}

}  // namespace content::menu

// ---- The themed pieces -------------------------------------------------------------------------

namespace content::menu {

namespace {
constexpr Place kPopupBox{0, 0, 860, 620};
constexpr Place kPopupTitle{0, 200, 800, 120};
constexpr Place kPopupAmount{0, 40, 800, 160};
constexpr int kPopupAmountSize = 96;
constexpr Place kPopupCollect{0, -190, 460, 140};
const std::string kCollectLabel = "Collect";
const std::string kCloseLabel = "Close";
}  // namespace

eng::Button& SoundingButton(eng::GameObject& parent, const std::string& name, Place at,
                            const std::string& label, int size, eng::Color color) {
    eng::Button& b = MakeButton(parent, name, at, label, size, color, kButtonLabel);
    BindTapSound(b);
    return b;
}

eng::GameObject& Panel(eng::GameObject& parent, const std::string& name, const std::string& title) {
    eng::GameObject& panel = MakeFill(parent, name);
    panel.AddComponent<eng::Image>().color = kPanelColor;
    MakeText(panel, "Title", kPanelTitle, title, kPanelTitleSize, kTitleColor).bold = true;
    eng::Button& close = SoundingButton(panel, "Close", kCloseButton, kCloseLabel, kCloseSize, kCloseColor);
    // The lambda keeps a reference to the panel, so the panel object must still exist whenever
    // Close can be pressed.
    close.Bind("GameObject.SetActive", [&panel] { panel.SetActive(false); });
    panel.SetActive(false);
    return panel;
}

eng::GameObject& RewardPopup(eng::GameObject& parent, const std::string& name, const std::string& title,
                             const std::string& collectBinding, std::function<void()> collect,
                             eng::Text** amountText) {
    eng::GameObject& popup = MakeFill(parent, name);
    popup.AddComponent<eng::Image>().color = kPopupShade;
    eng::Image& box = MakeImage(popup, "Box", kPopupBox, kCellColor);
    MakeText(box.gameObject(), "Title", kPopupTitle, title, kPanelTitleSize, kTitleColor).bold = true;
    eng::Text& amount = MakeText(box.gameObject(), "Amount", kPopupAmount, "", kPopupAmountSize, kValueColor);
    amount.bold = true;
    if (amountText) *amountText = &amount;
    // Collecting also closes the popup, so one reward is paid once.
    eng::Button& b =
        SoundingButton(box.gameObject(), "Collect", kPopupCollect, kCollectLabel, kCloseSize, kBuyColor);
    // The order of these two Binds matters: the payout is registered first, so it runs before the
    // popup hides. The callback is moved into the button and the parameter must not be used after
    // this.
    b.Bind(collectBinding, std::move(collect));
    b.Bind("GameObject.SetActive", [&popup] { popup.SetActive(false); });
    popup.SetActive(false);
    return popup;
}

eng::Text& LabelOf(eng::Button& button) {
    // The result is dereferenced without a check, so the button must have a Text below it, as
    // those from MakeButton do.
    return *button.gameObject().GetComponentInChildren<eng::Text>(true);
}

}  // namespace content::menu
