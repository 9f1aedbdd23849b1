// The tap prompt that starts the run. It covers the whole screen, so no press before the start
// reaches anything under it; its button acts on the run's first tap, not on a click.
#include "content/runner/start_control.h"

#include <string>

#include "content/scenes/run_scene.h"
#include "content/ui/landscape_layout.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/run/game_manager.h"
#include "game/runner/enable_player.h"

namespace content {

namespace {

// ---- Everything the start control sets ----------------------------------------------------------

const std::string kCanvasName = "Canvas";
const std::string kPromptName = "StartingText";
const std::string kLabelName = "Label";
const std::string kPromptText = "Tap to start";
constexpr eng::Color kCatcherColor = eng::Color::clear();  // the button itself is invisible
constexpr eng::Color kPromptColor{1, 1, 1, 1};
constexpr int kPromptSize = 110;
// Above the runner's head, under the far track: canvas units from the centre. The outline keeps
// it readable over the sky, the track and the traffic alike.
constexpr eng::Vector2 kLabelPosition{0, 80};
constexpr eng::Color kPromptOutline{0.05f, 0.07f, 0.15f, 0.85f};
constexpr eng::Vector2 kLabelSize{1000, 200};

}  // namespace

eng::GameObject& BuildStartControl(RunSceneParts& parts) {
    if (!parts.canvas) {
        auto& canvasObject = eng::GameObject::Create(kCanvasName);
        canvasObject.AddComponent<eng::RectTransform>();
        parts.canvas = &canvasObject.AddComponent<eng::Canvas>();
        parts.canvas->landscapeResolution = ui::kLandscapeReference;
    }
    eng::GameObject& canvas = parts.canvas->gameObject();

    auto& prompt = eng::GameObject::Create(kPromptName);
    prompt.transform().SetParent(&canvas.transform(), false);
    prompt.AddComponent<eng::RectTransform>().Fill();
    prompt.AddComponent<eng::Image>().color = kCatcherColor;
    auto& button = prompt.AddComponent<eng::Button>();
    // PlayerManager sets the control off at the first tap, whatever the press then does; not
    // interactable, so the pointer's release can never click it a second time.
    button.interactable = false;
    game::EnablePlayer* enablePlayer = parts.enablePlayer;
    button.Bind("EnablePlayer.StartGame", [enablePlayer] {
        if (enablePlayer) enablePlayer->StartGame();
    });
    // The run-start list (the booster offers) lives on the GameManager built with the HUD.
    button.Bind("GameManager.StartButtonEvents", [] {
        if (game::GameManager::Instance) game::GameManager::Instance->StartButtonEvents();
    });

    auto& label = eng::GameObject::Create(kLabelName);
    label.transform().SetParent(&prompt.transform(), false);
    auto& rt = label.AddComponent<eng::RectTransform>();
    rt.anchoredPosition = kLabelPosition;
    rt.sizeDelta = kLabelSize;
    auto& text = label.AddComponent<eng::Text>();
    text.text = kPromptText;
    text.fontSize = kPromptSize;
    text.color = kPromptColor;
    text.bold = true;
    text.outline = kPromptOutline;
    return prompt;
}

}  // namespace content
