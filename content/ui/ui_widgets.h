#pragma once
// Private to content/.
// Small builders of the game's UI (menus, HUD, shops): canvases, rectangles, labels and buttons.
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/ui/widgets.h"

namespace eng {
class GameObject;
}

namespace content::ui {

// A placed rectangle: its centre's offset from an anchor point of the parent (the centre unless
// given: {0, 1} is the top-left corner, {1, 1} the top-right) and its size, in canvas units.
// A widget anchored to a corner stays in that corner in any window shape.
struct Place {
    float x = 0, y = 0, width = 100, height = 100;
    eng::Vector2 anchor{0.5f, 0.5f};
};
inline constexpr eng::Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// The drawn looks an image can take (its sprite): a raised card with a soft shadow and a light
// top edge, a pill (a card with round ends), a ring in the image's colour (round a chosen
// button), a flat rounded shape (bars). Icons are named "icon_coin", "icon_gem"... (see Icon).
inline const std::string kCard = "card", kPill = "pill", kRing = "ring", kRound = "round";

// The icons, drawn by the renderer from a few shapes each.
inline const std::string kIconCoin = "icon_coin", kIconGem = "icon_gem", kIconPlayAgain = "icon_playagain",
                         kIconLove = "icon_love", kIconLootBox = "icon_lootbox", kIconMagnet = "icon_magnet",
                         kIconGlider = "icon_glider", kIconMultiplier = "icon_multiplier",
                         kIconHeadStart = "icon_headstart", kIconScoreBooster = "icon_scorebooster",
                         kIconPause = "icon_pause", kIconSettings = "icon_settings",
                         kIconMissions = "icon_missions", kIconShop = "icon_shop",
                         kIconCharacters = "icon_characters", kIconClose = "icon_close",
                         kIconSoundOn = "icon_sound_on", kIconSoundOff = "icon_sound_off";

// The root of a screen: Canvas + RectTransform at the reference resolution.
eng::GameObject& MakeCanvas(const std::string& name);
// A UI object with a RectTransform filling its parent.
eng::GameObject& MakeFill(eng::GameObject& parent, const std::string& name);
// A UI object with a RectTransform at a place.
eng::GameObject& MakeRect(eng::GameObject& parent, const std::string& name, Place at);
// A coloured rectangle; sprite names a picture the renderer knows ("" = plain colour).
eng::Image& MakeImage(eng::GameObject& parent, const std::string& name, Place at, eng::Color color,
                      const std::string& sprite = "");
eng::Text& MakeText(eng::GameObject& parent, const std::string& name, Place at, const std::string& text,
                    int fontSize, eng::Color color,
                    eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// A coloured button with a centred label child named "Text".
eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, Place at, const std::string& label,
                        int fontSize, eng::Color color, eng::Color labelColor);

// An icon in a square place (presses pass through it to what lies under it); tint colours the
// one-colour icons (pause, settings, ...), the others keep their own colours.
eng::Image& MakeIcon(eng::GameObject& parent, const std::string& name, Place at, const std::string& icon,
                     eng::Color tint = {1, 1, 1, 1});
// A button with an icon over its label: the icon in the upper part, the label along the foot.
eng::Button& MakeIconButton(eng::GameObject& parent, const std::string& name, Place at,
                            const std::string& label, const std::string& icon, int fontSize, eng::Color color,
                            eng::Color labelColor);

// Binds the press sound, as every sounding button of the game does.
void BindTapSound(eng::Button& button);

}  // namespace content::ui
