#pragma once
// Private to render/.
// The interface's drawn look: rounded buttons and cards with a soft shadow and a light top edge,
// and the icons, each made of a few rounded boxes, discs and rings. Everything is emitted as
// UiItems, so it draws in the one UI pass with the text.
#include <string_view>

#include "render/draw_list.h"

namespace render::ui_look {

// How a button shows itself this frame.
struct ButtonState {
    bool pressed = false;   // held, or pressed a moment ago
    bool hovered = false;   // the mouse rests on it
    bool disabled = false;  // greyed and flat
    bool selected = false;  // ringed in the accent colour
};

// The accent that rings a selected button.
inline constexpr Rgba kAccent{1.0f, 0.82f, 0.18f, 1};
// The focus ring: a white band between two dark edges, so it reads over light and dark alike.
inline constexpr Rgba kFocus{1, 1, 1, 1};
inline constexpr Rgba kFocusEdge{0.03f, 0.03f, 0.08f, 0.9f};
// A pressed button shrinks to this share of its size about its centre.
inline constexpr float kPressedScale = 0.95f;

// x, y, w, h in canvas pixels; unit is how many canvas pixels one reference unit (1080 wide) is.
void Button(float x, float y, float w, float h, Rgba colour, float unit, const ButtonState& state,
            DrawList& list);
// The ring round the button the keys or the pad have chosen, a little outside its rect. pill:
// the button has fully round ends. Never thinner than a few screen pixels, at any window size.
void FocusRing(float x, float y, float w, float h, float unit, bool pill, DrawList& list);
// A raised card (a balance cell, a box on a panel); a pill has fully round ends.
void Card(float x, float y, float w, float h, Rgba colour, float unit, bool pill, DrawList& list);
// Draws the icon of that name ("icon_coin"…) centred in the rect, as large as fits; tint colours
// the one-colour icons (pause, settings…) and its alpha fades every icon. False for an unknown name.
bool Icon(std::string_view name, float x, float y, float w, float h, Rgba tint, DrawList& list);
// Whether a sprite name is one of the icons.
bool IsIcon(std::string_view name);

}  // namespace render::ui_look
