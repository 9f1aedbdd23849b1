#pragma once
// Private to content/.
// The menus' shared look: type sizes and the places every screen uses, over the game's palette.
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"

namespace content::menu {

// The menus are made of the game's common UI pieces and palette.
using namespace content::ui;

// Canvas units, reference 1080x1920 held upright; positions are offsets from the screen's centre.
// The colours are the game's one palette (content/ui/ui_theme.h).
inline constexpr int kTitleSize = 96;
inline constexpr Place kTitlePlace{0, 790, 1000, 160};
inline constexpr int kPanelTitleSize = 80;
inline constexpr Place kPanelTitle{0, 810, 1000, 140};
inline constexpr Place kCloseButton{0, -830, 420, 140};
inline constexpr int kCloseSize = 64;
inline constexpr int kBodySize = 48;  // row texts: the smallest the menus use
// On its side (reference 2160x1080): a panel's title across the top, Close at the foot of its right
// half; its rows go in two columns, centred this far either side of the middle.
inline constexpr Place kPanelTitleSide{0, 450, 1000, 140};
inline constexpr Place kCloseSide{540, -420, 420, 140};
inline constexpr float kSideColumn = 540;
inline constexpr int kButtonSize = 48;  // row buttons

// A button that plays the press sound.
eng::Button& SoundingButton(eng::GameObject& parent, const std::string& name, Place at,
                            const std::string& label, int size, eng::Color color);
// A full-screen page over the menu (its backdrop takes the presses), closed by its own button
// named "Close"; starts inactive. The title and Close have their places on its side too.
eng::GameObject& Panel(eng::GameObject& parent, const std::string& name, const std::string& title,
                       Place titleSide = kPanelTitleSide, Place closeSide = kCloseSide);
// A popup over a panel: shade, a box with a title, and a collect button ("Collect") that runs
// the binding and then closes the popup. Starts inactive. The box is returned via box.
eng::GameObject& RewardPopup(eng::GameObject& parent, const std::string& name, const std::string& title,
                             const std::string& collectBinding, std::function<void()> collect,
                             eng::Text** amountText);
// The label child ("Text") of a button made by MakeButton.
eng::Text& LabelOf(eng::Button& button);

}  // namespace content::menu
