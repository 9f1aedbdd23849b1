#pragma once
// The game's one palette: the menus, the run's HUD and the ad overlay all take their colours here.
#include "engine/ads/ad_overlay.h"
#include "engine/math/math.h"

namespace content::ui {

// A colour of the palette made see-through.
constexpr eng::Color WithAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

// ---- Screens and their buttons ----------------------------------------------------------------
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

// ---- The run's HUD ----------------------------------------------------------------------------
// Drawn round every text over the 3D view: dark enough that each HUD colour stands out from it
// by a contrast of 4.5:1 or more, so it reads over sky, cloud and road alike.
inline constexpr eng::Color kOutline{0.03f, 0.03f, 0.08f, 1};
inline constexpr eng::Color kHudPill{0.04f, 0.06f, 0.16f, 0.62f};       // behind a counter and its icon
inline constexpr eng::Color kHudPanel = WithAlpha(kPanelColor, 0.70f);  // the score and countdown boxes
inline constexpr eng::Color kCoinText{1.0f, 0.84f, 0.20f, 1};
inline constexpr eng::Color kGemText{0.45f, 0.90f, 1.0f, 1};
inline constexpr eng::Color kLoveText{1.0f, 0.45f, 0.65f, 1};
inline constexpr eng::Color kHudDim{0, 0, 0, 0.55f};                  // behind the offers and the pause panel
inline constexpr eng::Color kHudBox = WithAlpha(kBackground, 0.96f);  // the offer and pause boxes
inline constexpr eng::Color kSliderBack{0.15f, 0.15f, 0.20f, 1};

// ---- The full-screen ad ------------------------------------------------------------------------
inline constexpr eng::Color kAdShade{0.04f, 0.05f, 0.08f, 0.97f};
inline constexpr eng::Color kAdCard{0.16f, 0.2f, 0.3f, 1};
inline constexpr eng::Color kAdDim{0.7f, 0.74f, 0.8f, 1};
inline constexpr eng::Color kAdDark{0.1f, 0.1f, 0.12f, 1};  // text on the light close button
inline constexpr eng::Color kAdCloseReady{0.9f, 0.9f, 0.92f, 1};
inline constexpr eng::Color kAdCloseWaiting{0.3f, 0.32f, 0.36f, 1};
// The ad's accent is the titles' gold.
inline constexpr eng::ads::AdOverlayPalette kAdOverlay{kAdShade, kAdCard, kTitleColor,   kValueColor,
                                                       kAdDim,   kAdDark, kAdCloseReady, kAdCloseWaiting};

// ---- The bar over a replay being watched ---------------------------------------------------------
// Opaque: the HUD's lowest row lies under it, and its labels would show through.
inline constexpr eng::Color kReplayStrip = kPanelColor;
inline constexpr eng::Color kReplayButton = kTabColor;
inline constexpr eng::Color kReplayChosen = kTitleColor;  // the speed playing, in the titles' gold
inline constexpr eng::Color kReplayTrack = kSliderBack;

}  // namespace content::ui
