#pragma once
// The menus' watch-an-ad buttons: each names the ads screen operation that serves it.
#include <string>

namespace eng {
class Button;
}

namespace content::menu {

// Binds "ButtonManager.<operation>" and "UIManagerOfAdButtons.OnWatchAdButtonClicked".
void BindWatchAd(eng::Button& button, const std::string& operation);

}  // namespace content::menu
