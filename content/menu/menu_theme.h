#pragma once
// The menus' shared look: colours, type sizes and the places every screen uses.
#include "content/menu/menu_widgets.h"

namespace content::menu {

// Canvas units, reference 1080x1920 held upright; positions are offsets from the screen's centre.
inline constexpr eng::Color kBackground{0.08f, 0.12f, 0.26f, 1};
inline constexpr eng::Color kTitleColor{1.0f, 0.80f, 0.15f, 1};
inline constexpr eng::Color kLabelColor{0.80f, 0.86f, 1.0f, 1};
inline constexpr eng::Color kValueColor{1, 1, 1, 1};
inline constexpr eng::Color kCellColor{0.14f, 0.20f, 0.40f, 1};
inline constexpr eng::Color kRowColor{0.10f, 0.15f, 0.32f, 1};  // a row inside a cell
inline constexpr eng::Color kPlayColor{0.18f, 0.70f, 0.28f, 1};
inline constexpr eng::Color kBuyColor{0.18f, 0.62f, 0.30f, 1};
inline constexpr eng::Color kAdColor{0.85f, 0.55f, 0.10f, 1};  // watch-an-ad buttons stand out
inline constexpr eng::Color kChooserColor{0.20f, 0.45f, 0.85f, 1};
inline constexpr eng::Color kNavColor{0.45f, 0.30f, 0.75f, 1};
inline constexpr eng::Color kCloseColor{0.80f, 0.25f, 0.25f, 1};
inline constexpr eng::Color kTabColor{0.25f, 0.35f, 0.65f, 1};
inline constexpr eng::Color kPanelColor{0.05f, 0.08f, 0.18f, 1};
inline constexpr eng::Color kPopupShade{0, 0, 0, 0.7f};  // behind a reward popup
inline constexpr eng::Color kButtonLabel{1, 1, 1, 1};

inline constexpr int kTitleSize = 96;
inline constexpr Place kTitlePlace{0, 790, 1000, 160};
inline constexpr int kPanelTitleSize = 80;
inline constexpr Place kPanelTitle{0, 810, 1000, 140};
inline constexpr Place kCloseButton{0, -830, 420, 140};
inline constexpr int kCloseSize = 64;
inline constexpr int kBodySize = 48;    // row texts: the smallest the menus use
inline constexpr int kButtonSize = 48;  // row buttons

// A button that plays the press sound.
eng::Button& SoundingButton(eng::GameObject& parent, const std::string& name, Place at,
                            const std::string& label, int size, eng::Color color);
// A full-screen page over the menu (its backdrop takes the presses), closed by its own button
// named "Close"; starts inactive.
eng::GameObject& Panel(eng::GameObject& parent, const std::string& name, const std::string& title);
// A popup over a panel: shade, a box with a title, and a collect button ("Collect") that runs
// the binding and then closes the popup. Starts inactive. The box is returned via box.
eng::GameObject& RewardPopup(eng::GameObject& parent, const std::string& name, const std::string& title,
                             const std::string& collectBinding, std::function<void()> collect,
                             eng::Text** amountText);
// The label child ("Text") of a button made by MakeButton.
eng::Text& LabelOf(eng::Button& button);

}  // namespace content::menu
