/*
 * Builds the pieces the menu screens share: a button with its tap sound, a full-screen page with a
 * title and Close, and a reward popup. Both page builders work in the same order: a filled,
 * coloured background first, then the contents, then the focus scope and the motion, and last they
 * switch the object off. A page therefore stays hidden until something activates it, and closing
 * only deactivates it, so the same object can be shown again.
 */
#include "content/menu/menu_theme.h"

#include "content/ui/landscape_place.h"
#include "content/ui/panel_motion.h"
#include "engine/core/game_object.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"

namespace content::menu {

namespace {
// Title, amount and button are children of this box. With 620 of height it reaches 310 either way
// from its centre: the title covers 140 to 260, the amount -40 to 120 and the button -260 to -120,
// so none overlap.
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
    // Bound here, before the caller gets the button, so the caller's own bindings come after the
    // sound.
    BindTapSound(b);
    return b;
}

eng::GameObject& Panel(eng::GameObject& parent, const std::string& name, const std::string& title,
                       Place titleSide, Place closeSide) {
    eng::GameObject& panel = MakeFill(parent, name);
    panel.AddComponent<eng::Image>().color = kPanelColor;
    eng::Text& heading = MakeText(panel, "Title", kPanelTitle, title, kPanelTitleSize, kTitleColor);
    heading.bold = true;
    PlaceOnSide(heading.gameObject(), titleSide);
    eng::Button& close = SoundingButton(panel, "Close", kCloseButton, kCloseLabel, kCloseSize, kCloseColor);
    PlaceOnSide(close.gameObject(), closeSide);
    close.Bind("GameObject.SetActive", [&panel] { panel.SetActive(false); });
    panel.AddComponent<eng::FocusScope>().back = &close;
    panel.AddComponent<PanelMotion>();
    panel.SetActive(false);
    return panel;
}

eng::GameObject& RewardPopup(eng::GameObject& parent, const std::string& name, const std::string& title,
                             const std::string& collectBinding, std::function<void()> collect,
                             eng::Text** amountText) {
    eng::GameObject& popup = MakeFill(parent, name);
    popup.AddComponent<eng::Image>().color = kPopupShade;
    eng::Image& box = MakeImage(popup, "Box", kPopupBox, kCellColor, kCard);
    MakeText(box.gameObject(), "Title", kPopupTitle, title, kPanelTitleSize, kTitleColor).bold = true;
    eng::Text& amount = MakeText(box.gameObject(), "Amount", kPopupAmount, "", kPopupAmountSize, kValueColor);
    amount.bold = true;
    // The amount starts empty; a caller that passes a pointer gets the text to fill in later, and
    // one that passes null does without it.
    if (amountText) *amountText = &amount;
    // Collecting also closes the popup, so one reward is paid once.
    eng::Button& b =
        SoundingButton(box.gameObject(), "Collect", kPopupCollect, kCollectLabel, kCloseSize, kBuyColor);
    b.Bind(collectBinding, std::move(collect));
    b.Bind("GameObject.SetActive", [&popup] { popup.SetActive(false); });
    // Collect is the only way out, for the keys as for a finger.
    auto& scope = popup.AddComponent<eng::FocusScope>();
    scope.first = &b;
    scope.back = &b;
    popup.AddComponent<PanelMotion>();
    popup.SetActive(false);
    return popup;
}

eng::Text& LabelOf(eng::Button& button) {
    // The result is dereferenced unchecked, so the button must have a text among its children.
    return *button.gameObject().GetComponentInChildren<eng::Text>(true);
}

}  // namespace content::menu
