// The run scene's HUD and run flow: score panel, multiplier, run coins, gems and love coins, the
// pause button and panel, the resume countdown, the continue offer, the game-over panel with its
// new-record panel, and the run's ads (the continue ad, the interstitial, the main-thread queue).
#include <string>

#include "content/ads/ad_scenes.h"
#include "content/hud/count_pop.h"
#include "content/hud/crash_feedback.h"
#include "content/hud/pause_shortcut.h"
#include "content/hud/run_hud_parts.h"
#include "content/juice/sound_confetti.h"
#include "content/menu/save_notice.h"
#include "content/scenes/run_scene.h"
#include "content/ui/celebration.h"
#include "content/ui/hud_palette.h"
#include "content/ui/landscape_layout.h"
#include "content/ui/panel_motion.h"
#include "content/ui/rolling_counter.h"
#include "content/ui/stored_number.h"
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/ads/interstitial_in_main_game.h"
#include "game/ads/main_thread_dispatcher.h"
#include "game/ads/rewarded_ad_in_main_game.h"
#include "game/audio/audio_manager.h"
#include "game/progression/screen_mode.h"
#include "game/replay/ghost_race.h"
#include "game/replay/run_recorder.h"
#include "game/run/coin_counter.h"
#include "game/run/daily_run.h"
#include "game/run/game_manager.h"
#include "game/run/obstacle_to_remove.h"
#include "game/run/pause_controller.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/run/score_panel_controller.h"
#include "game/run/timer.h"
#include "game/run/timer_of_continue_menu.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace content {

namespace {

using eng::Color;
using ui::Place;

// ---- Everything the HUD sets -------------------------------------------------------------------
// Canvas units, reference 1080x1920 held upright. The in-run HUD keeps to the top corners (offsets
// from the corner it is anchored to); the panels are offsets from the screen's centre.

constexpr Color kFlash{1, 1, 1, 0};  // the crash's flash: white, shown by CrashFeedback

// Score panel: a fixed left edge; ScorePanelController fits its width to the score.
constexpr float kScorePanelLeft = 40, kScorePanelY = -110, kScorePanelHeight = 110;
constexpr float kScorePadding = 20;
constexpr int kScoreSize = 80;
constexpr Place kMultiplier{200, -220, 200, 80, ui::kTopLeft};
constexpr int kMultiplierSize = 56;
const std::string kMultiplierPrefix = "x";
constexpr Place kMultiplierPrefixPlace{60, -220, 60, 80, ui::kTopLeft};

// Counters down the right side, under the pause button: each a pill with the currency's icon,
// its name small over its number.
constexpr int kCounterSize = 54;
constexpr int kCounterCaptionSize = 30;
constexpr float kPillX = -250, kPillWidth = 440, kPillHeight = 104, kPillIcon = 80;
constexpr float kCoinsY = -225, kGemsY = -340, kLoveY = -455;
constexpr float kPillTextX = kPillX + (kPillIcon + 20) / 2, kPillTextWidth = kPillWidth - kPillIcon - 50;
constexpr Place kCoins{kPillTextX, 0, kPillTextWidth, 60, ui::kTopRight};
constexpr Place kCoinsLabel{kPillTextX, 0, kPillTextWidth, 36, ui::kTopRight};
constexpr float kValueDrop = -16, kCaptionRise = 30;  // from the pill's centre

constexpr Place kPauseButton{-100, -100, 140, 140, ui::kTopRight};
const std::string kPauseLabel = "II";
// What the score shows before the run starts (a std::string: g++ 12 warns falsely, -Wrestrict,
// on assigning the literal here).
const std::string kStartScore = "0";
constexpr int kPauseLabelSize = 64;

// Pause panel.
constexpr Place kPauseBox{0, 0, 820, 720};
const std::string kPausedTitle = "Paused";
constexpr Place kPausedTitlePlace{0, 230, 700, 140};
constexpr Place kResumeButton{0, 20, 560, 170};
constexpr Place kEndRunButton{0, -200, 560, 170};
// Where the device can show the game full screen, a button for it below, in a taller box.
constexpr Place kPauseBoxWithFullScreen{0, -70, 820, 860};
constexpr Place kFullScreenButton{0, -395, 560, 140};
const std::string kResumeLabel = "Resume";
const std::string kEndRunLabel = "End run";

// Resume countdown.
constexpr Place kCountdownBox{0, 0, 360, 360};
constexpr int kCountdownSize = 220;
constexpr int kResumeSeconds = 3;

// Continue offer.
constexpr Place kContinueBox{0, 0, 900, 1100};
const std::string kContinueTitle = "Continue?";
constexpr Place kContinueTitlePlace{0, 420, 800, 140};
constexpr Place kStockLabel{-150, 270, 400, 100};
constexpr Place kStockText{230, 270, 300, 100};
constexpr Place kPriceLabel{-150, 160, 400, 100};
constexpr Place kPriceText{200, 160, 200, 100};
const std::string kStockCaption = "You have";
const std::string kPriceCaption = "Price";
constexpr Place kContinueButton{0, -10, 640, 170};
const std::string kContinueLabel = "Continue";
constexpr Place kWatchAdButton{0, -210, 640, 170};
const std::string kWatchAdLabel = "Watch an ad";
constexpr Place kOfferSlider{0, -380, 700, 50};
constexpr Place kOfferCountdown{0, -470, 300, 110};
constexpr int kOfferSeconds = 3;
constexpr float kOfferSliderMin = 1;  // the offer runs out when the slider reads exactly this

// Game-over panel.
constexpr Place kGameOverBox{0, -90, 900, 1580};
const std::string kGameOverTitle = "Game over";
constexpr Place kGameOverTitlePlace{0, 480, 800, 140};
constexpr Place kScoreLabel{-130, 340, 340, 110};
constexpr Place kScoreValue{200, 340, 300, 110};
constexpr Place kCoinsLabelOver{-130, 220, 340, 110};
constexpr Place kCoinsValue{200, 220, 300, 110};
// Best shows on every game over; the new-record panel under it celebrates one.
constexpr Place kBestLabel{-130, 100, 340, 110};
constexpr Place kBestValue{200, 100, 300, 110};
constexpr float kRowIconX = -350, kRowIcon = 80;
const std::string kBestCaption = "Best";
const std::string kScoreCaption = "Score";
const std::string kCoinsCaption = "Coins";
constexpr Place kHighScoreBox{0, -40, 760, 130};
const std::string kNewRecordCaption = "New record!";
constexpr Place kNewRecordPlace{-180, 0, 340, 120};
constexpr Place kHighScoreValue{200, 0, 300, 120};
constexpr Place kPlayAgainButton{0, -210, 620, 160};
constexpr Place kMenuButton{0, -395, 620, 160};
const std::string kPlayAgainLabel = "Play again";
constexpr Place kCoinAdButton{0, -580, 620, 150};
const std::string kCoinAdLabel = "Ad: more coins";
// The run again, side by side: watched, or raced against its ghost on the same track.
constexpr Place kWatchReplayButton{-222, -765, 420, 150};
const std::string kWatchReplayLabel = "Watch replay";
constexpr Place kRaceButton{222, -765, 420, 150};
const std::string kRaceLabel = "Race this run";
constexpr int kReplayButtonSize = 52;
constexpr const char* kMenuLabel = "Menu";

// The start control built with the runner, destroyed at the first tap.
const std::string kStartPrompt = "StartingText";

constexpr int kTitleSize = 96;
constexpr float kSideBySideOffset = 470;
constexpr int kCaptionSize = 56;
constexpr int kButtonSize = 64;

// -------------------------------------------------------------------------------------------------

eng::GameObject& Panel(eng::GameObject& canvas, const std::string& name, Place box,
                       const ui::HudPalette& look) {
    eng::GameObject& screen = ui::MakeFill(canvas, name);
    screen.AddComponent<eng::Image>().color = ui::kHudDim;
    ui::MakeImage(screen, "Box", box, look.box, ui::kCard);
    screen.SetActive(false);
    return screen;
}

// On a screen wider than tall, a tall panel shows its top and bottom beside each other in a
// wider box.
void SideBySide(eng::GameObject& panel) {
    auto& layout = panel.AddComponent<ui::LandscapeLayout>();
    layout.columnOffset = kSideBySideOffset;
    layout.box = panel.transform().Find("Box")->gameObject().GetComponent<eng::RectTransform>();
}

eng::Button& Button(eng::GameObject& parent, const std::string& name, Place at, const std::string& label,
                    Color color) {
    eng::Button& button = ui::MakeButton(parent, name, at, label, kButtonSize, color, ui::kButtonLabel);
    ui::BindTapSound(button);
    return button;
}

eng::Text& Caption(eng::GameObject& parent, const std::string& name, Place at, const std::string& text,
                   int size, Color color = ui::kValueColor) {
    eng::Text& t = ui::MakeText(parent, name, at, text, size, color);
    t.outline = ui::kOutline;  // it may lie over the moving world
    return t;
}

eng::Text& LabelOfButton(eng::Button& button) {
    return *button.gameObject().GetComponentInChildren<eng::Text>(true);
}

}  // namespace

namespace {

// The components of the run's flow, made first so the screens can bind to them.
struct RunFlow {
    eng::GameObject& object;
    game::GameManager& gm;
    game::Score& score;
    game::CoinCounter& coins;
    game::Timer& timer;
    game::PauseController& pause;
    game::RewardedAdInMainGame& continueAd;
    const ui::HudPalette& look;
};

// What the in-run HUD hands to PlayerManager.
struct InRunHud {
    eng::GameObject& inGame;
    eng::Text& gemsText;
    eng::Text& loveText;
};

// The run's flow: the GameManager object and its components, and the ads' main-thread queue.
RunFlow BuildRunFlow(const ui::HudPalette& look) {
    // The ads' completions and events come from the network's thread; this queue brings them to
    // the frame loop.
    eng::GameObject::Create("MainThreadDispatcher").AddComponent<game::MainThreadDispatcher>();

    eng::GameObject& flow = eng::GameObject::Create("GameManager");
    auto& gm = flow.AddComponent<game::GameManager>();
    flow.AddComponent<game::DailyRecord>();  // the day's best, when this is the daily run
    auto& score = flow.AddComponent<game::Score>();
    auto& coins = flow.AddComponent<game::CoinCounter>();
    auto& timer = flow.AddComponent<game::Timer>();
    auto& pause = flow.AddComponent<game::PauseController>();
    flow.AddComponent<game::ObstacleToRemove>();
    flow.AddComponent<game::InterstitialInMainGame>();
    auto& continueAd = flow.AddComponent<game::RewardedAdInMainGame>();
    return {flow, gm, score, coins, timer, pause, continueAd, look};
}

// The in-run HUD, hidden by the game-over watcher: f.score, multiplier, counters, f.pause button.
InRunHud BuildInRunHud(eng::GameObject& canvas, RunFlow& f) {
    eng::GameObject& inGame = ui::MakeFill(canvas, "InGameStuff");

    eng::GameObject& scorePanel = ui::MakeRect(
        inGame, "ScorePanel", {kScorePanelLeft, kScorePanelY, 200, kScorePanelHeight, ui::kTopLeft});
    auto& scoreBack = scorePanel.AddComponent<eng::Image>();
    scoreBack.color = f.look.panel;
    scoreBack.sprite = ui::kCard;
    scoreBack.raycastTarget = false;
    scorePanel.GetComponent<eng::RectTransform>()->pivot.x = 0;
    eng::Text& scoreText = ui::MakeFill(scorePanel, "Score").AddComponent<eng::Text>();
    scoreText.text = kStartScore;
    scoreText.fontSize = kScoreSize;
    scoreText.color = ui::kValueColor;
    scoreText.bold = true;
    auto& fit = scorePanel.AddComponent<game::ScorePanelController>();
    fit.scoreText = &scoreText;
    fit.padding = kScorePadding;

    Caption(inGame, "MultiplierPrefix", kMultiplierPrefixPlace, kMultiplierPrefix, kMultiplierSize,
            ui::kTitleColor);
    f.score.scoreText = &scoreText;
    f.score.multiplierText =
        &Caption(inGame, "Multiplier", kMultiplier, "5", kMultiplierSize, ui::kTitleColor);
    f.score.multiplierText->alignment = eng::TextAnchor::MiddleLeft;

    // The pills and icons first, so the names and numbers lie over them.
    const struct {
        const char* name;
        const char* caption;
        const std::string& icon;
        Color colour;
        float y;
    } kCounters[] = {{"Coins", "Coins", ui::kIconCoin, ui::kCoinText, kCoinsY},
                     {"Gems", "Gems", ui::kIconGem, ui::kGemText, kGemsY},
                     {"Love", "Love", ui::kIconLove, ui::kLoveText, kLoveY}};
    for (const auto& c : kCounters) {
        ui::MakeImage(inGame, std::string(c.name) + "Pill",
                      {kPillX, c.y, kPillWidth, kPillHeight, ui::kTopRight}, f.look.pill, ui::kPill)
            .raycastTarget = false;
        ui::MakeIcon(inGame, std::string(c.name) + "Icon",
                     {kPillX - kPillWidth / 2 + 14 + kPillIcon / 2, c.y, kPillIcon, kPillIcon, ui::kTopRight},
                     c.icon);
    }
    auto at = [](Place p, float y) {
        p.y = y;
        return p;
    };
    Caption(inGame, "CoinsLabel", at(kCoinsLabel, kCoinsY + kCaptionRise), "Coins", kCounterCaptionSize,
            ui::kCoinText);
    Caption(inGame, "GemsLabel", at(kCoinsLabel, kGemsY + kCaptionRise), "Gems", kCounterCaptionSize,
            ui::kGemText);
    Caption(inGame, "LoveLabel", at(kCoinsLabel, kLoveY + kCaptionRise), "Love", kCounterCaptionSize,
            ui::kLoveText);
    f.coins.coinText =
        &Caption(inGame, "Coins", at(kCoins, kCoinsY + kValueDrop), "0", kCounterSize, ui::kCoinText);
    eng::Text& gemsText =
        Caption(inGame, "Gems", at(kCoins, kGemsY + kValueDrop), "0", kCounterSize, ui::kGemText);
    eng::Text& loveText =
        Caption(inGame, "LoveCoins", at(kCoins, kLoveY + kValueDrop), "0", kCounterSize, ui::kLoveText);
    for (eng::Text* counter : {f.coins.coinText, &gemsText, &loveText}) {
        counter->gameObject().AddComponent<CountPop>();
        counter->bold = true;
    }
    for (const char* label : {"CoinsLabel", "GemsLabel", "LoveLabel"})
        inGame.transform().Find(label)->gameObject().GetComponent<eng::Text>()->alignment =
            eng::TextAnchor::MiddleLeft;
    for (eng::Text* counter : {f.coins.coinText, &gemsText, &loveText})
        counter->alignment = eng::TextAnchor::MiddleLeft;

    eng::Button& pauseButton = ui::MakeButton(inGame, "PauseButton", kPauseButton, kPauseLabel,
                                              kPauseLabelSize, ui::kNavColor, ui::kButtonLabel);
    // The pause glyph drawn over the button; its label stays for scripts and the dump, unseen.
    LabelOfButton(pauseButton).color.a = 0;
    ui::MakeIcon(pauseButton.gameObject(), "Icon", {0, 0, 64, 64}, ui::kIconPause);
    ui::BindTapSound(pauseButton);
    pauseButton.Bind("PauseController.PauseGame", [p = &f.pause] { p->PauseGame(); });
    f.object.AddComponent<PauseShortcut>().pauseButton = &pauseButton;
    BuildPowerUpHud(inGame, f.look);
    return {inGame, gemsText, loveText};
}

// The f.pause panel.
void BuildPausePanel(eng::GameObject& canvas, RunFlow& f) {
    eng::GameObject& pausePanel = Panel(canvas, "PausePanel", kPauseBox, f.look);
    Caption(pausePanel, "Title", kPausedTitlePlace, kPausedTitle, kTitleSize, ui::kTitleColor);
    eng::Button& resume = Button(pausePanel, "Resume", kResumeButton, kResumeLabel, ui::kPlayColor);
    resume.Bind("PauseController.ResumeGame", [p = &f.pause] { p->ResumeGame(); });
    // Resume is where the keys start, and what Escape and B press.
    auto& scope = pausePanel.AddComponent<eng::FocusScope>();
    scope.first = &resume;
    scope.back = &resume;
    if (auto* shortcut = f.object.GetComponent<PauseShortcut>()) shortcut->resumeButton = &resume;
    Button(pausePanel, "EndRun", kEndRunButton, kEndRunLabel, ui::kCloseColor)
        .Bind("PauseController.EndRun", [p = &f.pause] { p->EndRun(); });
    if (game::ScreenMode::Available()) {
        auto& box = *pausePanel.transform().Find("Box")->gameObject().GetComponent<eng::RectTransform>();
        box.anchoredPosition = {kPauseBoxWithFullScreen.x, kPauseBoxWithFullScreen.y};
        box.sizeDelta = {kPauseBoxWithFullScreen.width, kPauseBoxWithFullScreen.height};
        auto& mode = pausePanel.AddComponent<game::ScreenMode>();
        Button(pausePanel, "FullScreen", kFullScreenButton, game::ScreenMode::kLabel, ui::kTabColor)
            .Bind("ScreenMode.ToggleFullScreen", [&mode] { mode.ToggleFullScreen(); });
    }
    pausePanel.AddComponent<ui::PanelMotion>();
    f.pause.pausePanel = &pausePanel;
}

// The countdown after a resume or a continue.
void BuildResumeCountdown(eng::GameObject& canvas, RunFlow& f) {
    eng::GameObject& timerPanel = ui::MakeFill(canvas, "TimerPanel");
    ui::MakeImage(timerPanel, "Box", kCountdownBox, f.look.panel, ui::kCard);
    f.timer.currentTimeText =
        &Caption(timerPanel, "Countdown", kCountdownBox, "3", kCountdownSize, ui::kTitleColor);
    timerPanel.SetActive(false);
    f.timer.timerPanel = &timerPanel;
    f.timer.startSeconds = kResumeSeconds;
}

// The continue offer after a crash, with its draining bar and the crash's flash.
game::TimerOfContinueMenu& BuildContinueOffer(eng::GameObject& canvas, RunFlow& f) {
    eng::GameObject& continueMenu = Panel(canvas, "ContinueMenu", kContinueBox, f.look);
    // The keys reach its buttons; Escape does nothing here (no back button).
    continueMenu.AddComponent<eng::FocusScope>();
    Caption(continueMenu, "Title", kContinueTitlePlace, kContinueTitle, kTitleSize, ui::kTitleColor);
    Caption(continueMenu, "StockLabel", kStockLabel, kStockCaption, kCaptionSize);
    Caption(continueMenu, "PriceLabel", kPriceLabel, kPriceCaption, kCaptionSize);
    f.gm.playAgainCoinNumText = &Caption(continueMenu, "Stock", kStockText, "0", kCaptionSize, ui::kCoinText);
    f.gm.playAgainPriceText = &Caption(continueMenu, "Price", kPriceText, "1", kCaptionSize, ui::kCoinText);
    // Numbers, in the display face as every number the game shows.
    f.gm.playAgainCoinNumText->bold = f.gm.playAgainPriceText->bold = true;
    f.gm.playAgainButton = &Button(continueMenu, "Continue", kContinueButton, kContinueLabel, ui::kPlayColor);
    f.gm.playAgainButton->Bind("GameManager.SecondChance", [g = &f.gm] { g->SecondChance(); });
    Button(continueMenu, "WatchAd", kWatchAdButton, kWatchAdLabel, ui::kChooserColor)
        .Bind("RewardedAdInMainGame.ShowAd", [a = &f.continueAd] { a->ShowAd(); });

    eng::GameObject& sliderObject = ui::MakeRect(continueMenu, "TimeSlider", kOfferSlider);
    sliderObject.AddComponent<eng::Image>().color = ui::kSliderBack;
    eng::GameObject& fill = ui::MakeFill(sliderObject, "Fill");
    fill.AddComponent<eng::Image>().color = ui::kTitleColor;
    auto& slider = sliderObject.AddComponent<eng::Slider>();
    slider.interactable = false;
    slider.SetFillRect(fill.GetComponent<eng::RectTransform>());
    slider.SetMinValue(kOfferSliderMin);
    // It runs from its start down to 1; "more time to decide" makes that stretch twice as long.
    const int offerSeconds =
        1 + static_cast<int>(static_cast<float>(kOfferSeconds - 1) * game::Accessibility::DecideTimeFactor());
    slider.SetMaxValue(static_cast<float>(offerSeconds));
    slider.SetValue(static_cast<float>(offerSeconds));

    auto& offer = continueMenu.AddComponent<game::TimerOfContinueMenu>();
    offer.timeSlider = &slider;
    offer.currentTimeText =
        &Caption(continueMenu, "Countdown", kOfferCountdown, "3", kTitleSize, ui::kTitleColor);
    offer.continueMenu = &continueMenu;
    offer.startSeconds = offerSeconds;
    offer.currentTime = static_cast<float>(offerSeconds);
    f.gm.continueMenu = &continueMenu;
    // Last on the panel, so the crash's flash lies over the offer as it slides in.
    eng::Image& flash = ui::MakeFill(continueMenu, "Flash").AddComponent<eng::Image>();
    flash.color = kFlash;
    flash.raycastTarget = false;
    continueMenu.AddComponent<CrashFeedback>().flash = &flash;
    // It comes in with the crash's own slide; it fades out as the game-over panel comes.
    auto& motion = continueMenu.AddComponent<ui::PanelMotion>();
    motion.slide = ui::PanelMotion::Slide::None;
    motion.fadeIn = false;
    SideBySide(continueMenu);
    return offer;
}

// The game-over panel.
void BuildGameOverPanel(eng::GameObject& canvas, RunFlow& f, game::TimerOfContinueMenu& offer) {
    eng::GameObject& gameOver = Panel(canvas, "GameOverPanel", kGameOverBox, f.look);
    Caption(gameOver, "Title", kGameOverTitlePlace, kGameOverTitle, kTitleSize, ui::kTitleColor);
    Caption(gameOver, "ScoreLabel", kScoreLabel, kScoreCaption, kCaptionSize);
    Caption(gameOver, "CoinsLabel", kCoinsLabelOver, kCoinsCaption, kCaptionSize);
    f.gm.scoreAchieved = &Caption(gameOver, "Score", kScoreValue, "0", kCaptionSize, ui::kTitleColor);
    f.gm.coinCollected = &Caption(gameOver, "Coins", kCoinsValue, "0", kCaptionSize, ui::kCoinText);
    Caption(gameOver, "BestLabel", kBestLabel, kBestCaption, kCaptionSize);
    eng::Text& best = Caption(gameOver, "Best", kBestValue, "0", kCaptionSize, ui::kTitleColor);
    best.gameObject().AddComponent<ui::StoredNumber>().key = game::keys::HighScore;
    const struct {
        const char* name;
        const std::string& icon;
        float y;
    } kRowIcons[] = {{"ScoreIcon", ui::kIconMultiplier, kScoreLabel.y},
                     {"CoinsIcon", ui::kIconCoin, kCoinsLabelOver.y},
                     {"BestIcon", ui::kIconScoreBooster, kBestLabel.y}};
    for (const auto& row : kRowIcons)
        ui::MakeIcon(gameOver, row.name, {kRowIconX, row.y, kRowIcon, kRowIcon}, row.icon);
    for (eng::Text* value : {f.gm.scoreAchieved, f.gm.coinCollected, &best}) value->bold = true;
    eng::GameObject& record =
        ui::MakeImage(gameOver, "HighScorePanel", kHighScoreBox, f.look.panel, ui::kCard).gameObject();
    Caption(record, "Caption", kNewRecordPlace, kNewRecordCaption, kCaptionSize, ui::kTitleColor);
    f.gm.highScoreText = &Caption(record, "HighScore", kHighScoreValue, "0", kCaptionSize, ui::kTitleColor);
    f.gm.highScoreText->bold = true;
    record.AddComponent<ui::Celebration>();
    record.SetActive(false);
    f.gm.highScorePanel = &record;
    // The run's numbers count up as the panel comes in.
    for (eng::Text* value : {f.gm.scoreAchieved, f.gm.coinCollected, f.gm.highScoreText})
        value->gameObject().AddComponent<ui::RollingCounter>().fromZeroWhenShown = true;
    eng::Button& again = Button(gameOver, "PlayAgain", kPlayAgainButton, kPlayAgainLabel, ui::kPlayColor);
    again.Bind("GameManager.PlayAgain", [g = &f.gm] { g->PlayAgain(); });
    eng::Button& toMenu = Button(gameOver, "Menu", kMenuButton, kMenuLabel, ui::kNavColor);
    toMenu.Bind("GameManager.ToMenu", [g = &f.gm] { g->ToMenu(); });
    auto& scope = gameOver.AddComponent<eng::FocusScope>();
    scope.first = &again;
    scope.back = &toMenu;
    BindWatchAdButton(Button(gameOver, "CoinAd", kCoinAdButton, kCoinAdLabel, ui::kChooserColor),
                      "ShowCoinInGameRewardedAd");
    // The run just played, again: the window or the page shows it (nothing it shows is kept).
    eng::Button& watch =
        Button(gameOver, "WatchReplay", kWatchReplayButton, kWatchReplayLabel, ui::kNavColor);
    watch.Bind("ReplayWatch.Watch", [] {
        if (!game::WatchRequest::AskForThisRun())
            eng::Engine::Current().log().Write(eng::LogLevel::Info, "Watch replay: this run was not recorded",
                                               eng::Engine::Current().frameCount());
    });
    // A new run on this run's track, its ghost beside the runner (Play again races it again).
    eng::Button& race = Button(gameOver, "RaceThisRun", kRaceButton, kRaceLabel, ui::kNavColor);
    race.Bind("GhostRace.RaceThisRun", [] { game::GhostRace::RaceThisRun(); });
    for (eng::Button* b : {&watch, &race}) LabelOfButton(*b).fontSize = kReplayButtonSize;
    gameOver.AddComponent<ui::PanelMotion>();
    SideBySide(gameOver);
    f.gm.gameOverPanel = &gameOver;
    offer.gameOverPanel = &gameOver;
    f.pause.gameOverPanel = &gameOver;
}

// The run-flow duties of PlayerManager, and the start prompt on top of everything.
void HandOverToPlayerManager(RunSceneParts& parts, eng::GameObject& canvas, InRunHud& hud) {
    if (parts.playerManager) {
        if (auto* pm = parts.playerManager->GetComponent<game::PlayerManager>()) {
            pm->gemsText = &hud.gemsText;
            pm->loveCoinText = &hud.loveText;
            pm->inGameStuff = &hud.inGame;
            if (eng::Transform* prompt = canvas.transform().Find(kStartPrompt))
                pm->startingText = &prompt->gameObject();
        }
    }
    // The prompt covers the screen on top of the HUD, so the first press always lands on it.
    if (eng::Transform* prompt = canvas.transform().Find(kStartPrompt)) {
        prompt->SetParent(nullptr, false);
        prompt->SetParent(&canvas.transform(), false);
    }
    menu::MakeSaveNotice(canvas);
}

}  // namespace

void BuildRunHud(RunSceneParts& parts) {
    if (!parts.canvas) parts.canvas = ui::MakeCanvas("HUD").GetComponent<eng::Canvas>();
    parts.canvas->landscapeResolution = ui::kLandscapeReference;
    eng::GameObject& canvas = parts.canvas->gameObject();
    RunFlow flow = BuildRunFlow(parts.hud);
    InRunHud hud = BuildInRunHud(canvas, flow);
    BuildPausePanel(canvas, flow);
    BuildResumeCountdown(canvas, flow);
    game::TimerOfContinueMenu& offer = BuildContinueOffer(canvas, flow);
    BuildGameOverPanel(canvas, flow, offer);
    BuildBoosterOffers(canvas, hud.inGame, flow.gm, parts.hud);
    juice::SoundConfetti::AddTo(canvas);  // a booster bought, a new record
    HandOverToPlayerManager(parts, canvas, hud);
}

}  // namespace content
