// The main menu ("Menu"): title, balances, best score, the map choice and Play, and the ways
// into missions, the shop and the character shop.
#include <string>

#include "content/ads/ad_scenes.h"
#include "content/juice/sound_confetti.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_theme.h"
#include "content/menu/save_notice.h"
#include "content/runner/characters.h"
#include "content/scenes/run_scene.h"
#include "content/scenes/scenes.h"
#include "content/ui/landscape_layout.h"
#include "content/ui/landscape_place.h"
#include "content/ui/rolling_counter.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "game/progression/character_enable.h"
#include "game/progression/currency_ui_manager.h"
#include "game/progression/loot_box_ui.h"
#include "game/progression/main_menu_home.h"
#include "game/progression/main_menu_ui.h"
#include "game/progression/main_menu_updated.h"
#include "game/progression/map_selector.h"
#include "game/progression/mission_ui.h"
#include "game/progression/player_enable_in_menu.h"
#include "game/run/daily_run.h"

namespace content {

namespace {

using eng::Color;
using namespace menu;

// ---- Everything the menu scenes set ------------------------------------------------------------
// Canvas units, reference 1080x1920 held upright; positions are offsets from the screen's centre.

constexpr Color kRoadPicture{0.35f, 0.36f, 0.40f, 1};   // shown if the renderer lacks "map_road"
constexpr Color kTrainPicture{0.45f, 0.30f, 0.20f, 1};  // shown if the renderer lacks "map_train"

const std::string kMenuTitle = "Trilane";

// Balance pills: the currency's icon on the left, its name over the number beside it.
constexpr int kLabelSize = 48;
constexpr int kValueSize = 56;
constexpr int kRunnerNameSize = 60;
constexpr float kIconSide = 88;
constexpr float kCellWidth = 500, kCellHeight = 136;
constexpr Place kMenuCoinsCell{-260, 620, kCellWidth, kCellHeight};
constexpr Place kPlayAgainCell{260, 620, kCellWidth, kCellHeight};
constexpr Place kGemsCell{-260, 480, kCellWidth, kCellHeight};
constexpr Place kLoveCell{260, 480, kCellWidth, kCellHeight};
constexpr Place kHighScoreCell{-260, 340, kCellWidth, kCellHeight};
constexpr Place kRunnerCell{260, 340, kCellWidth, 140};  // a button: a thumb's height
constexpr Place kRunnerSwatch{-200, 0, 60, 80};          // in the runner cell: the clothes' colour
constexpr Place kRunnerName{50, 0, 380, kCellHeight};

// The map pictures share one place; only the chosen one shows.
const std::string kRoadSprite = "map_road";
const std::string kTrainSprite = "map_train";
constexpr Place kMapPicture{0, 20, 860, 480};
constexpr Place kMapCaption{0, -195, 860, 90};
constexpr Color kCaptionBand{0, 0, 0, 0.6f};
constexpr int kMapCaptionSize = 64;
constexpr Place kRoadChooser{-230, -330, 420, 150};
constexpr Place kTrainChooser{230, -330, 420, 150};
constexpr int kChooserSize = 64;
// The chosen map's button is framed: the frame belongs to that map's picture, so it shows exactly
// while the picture does, and lies under the button (drawn before it) as a border round it.
constexpr float kChosenBorder = 14;
constexpr Color kChosenColor{1.0f, 0.85f, 0.2f, 1};

constexpr Place kPlayButton{-280, -540, 440, 200};
constexpr Place kClassicButton{85, -540, 250, 200};  // the classic road level, whatever the map
constexpr Place kDailyButton{385, -540, 290, 200};   // today's track, the same for everyone
constexpr int kClassicSize = 56;
constexpr int kPlaySize = 96;

// Four ways on along the foot of the screen.
constexpr int kNavSize = 48;
constexpr Place kMissionsButton{-405, -780, 255, 150};
constexpr Place kShopButton{-135, -780, 255, 150};
constexpr Place kCharactersButton{135, -780, 255, 150};
constexpr Place kSettingsButton{405, -780, 255, 150};

// On its side (reference 2160x1080), two columns. Left: the title, the balances and the four ways
// on, two by two. Right: the map choice with Play, Classic and Daily under it.
constexpr float kMenuLeftColumn = -540, kMenuRightColumn = 540;
constexpr Place kMenuTitleSide{kMenuLeftColumn, 425, 1000, 160};
constexpr Place kMenuCoinsSide{kMenuLeftColumn - 260, 265, kCellWidth, kCellHeight};
constexpr Place kMenuPlayAgainSide{kMenuLeftColumn + 260, 265, kCellWidth, kCellHeight};
constexpr Place kMenuGemsSide{kMenuLeftColumn - 260, 115, kCellWidth, kCellHeight};
constexpr Place kMenuLoveSide{kMenuLeftColumn + 260, 115, kCellWidth, kCellHeight};
constexpr Place kMenuHighScoreSide{kMenuLeftColumn - 260, -35, kCellWidth, kCellHeight};
constexpr Place kMenuRunnerSide{kMenuLeftColumn + 260, -35, kCellWidth, 140};
constexpr Place kMenuMissionsSide{kMenuLeftColumn - 260, -220, kCellWidth, 150};
constexpr Place kMenuShopSide{kMenuLeftColumn + 260, -220, kCellWidth, 150};
constexpr Place kMenuCharactersSide{kMenuLeftColumn - 260, -390, kCellWidth, 150};
constexpr Place kMenuSettingsSide{kMenuLeftColumn + 260, -390, kCellWidth, 150};
constexpr Place kMenuMapSide{kMenuRightColumn, 190, 0, 0};  // the pictures and their buttons move together
constexpr float kMenuPlayRowSide = -345;
constexpr Place kMenuPlaySide{kMenuRightColumn - 290, kMenuPlayRowSide, 440, 200};
constexpr Place kMenuClassicSide{kMenuRightColumn + 75, kMenuPlayRowSide, 250, 200};
constexpr Place kMenuDailySide{kMenuRightColumn + 365, kMenuPlayRowSide, 290, 200};

// What the screens say.
const std::string kCoinsLabel = "Coins";
const std::string kPlayAgainLabel = "Play again";
const std::string kGemsLabel = "Gems";
const std::string kLoveLabel = "Love";
const std::string kHighScoreLabel = "Best";
const std::string kRoadName = "Road";
const std::string kTrainName = "Train";
const std::string kPlayLabel = "Play";
const std::string kClassicLabel = "Classic";
const std::string kDailyLabel = "Daily";
const std::string kMissionsLabel = "Missions";
const std::string kShopLabel = "Shop";
const std::string kCharactersLabel = "Characters";
const std::string kSettingsLabel = "Settings";

// ------------------------------------------------------------------------------------------------

eng::Text& BalanceCell(eng::GameObject& canvas, const std::string& name, Place at, Place side,
                       const std::string& label, const std::string& icon) {
    eng::Image& cell = menu::MakeImage(canvas, name, at, kCellColor, kPill);
    PlaceOnSide(cell.gameObject(), side);
    const float half = at.width / 2;
    const float textLeft = -half + kIconSide + 36, textWidth = half - textLeft - 24;
    const float textX = textLeft + textWidth / 2;
    menu::MakeIcon(cell.gameObject(), "Icon", {-half + 24 + kIconSide / 2, 0, kIconSide, kIconSide}, icon);
    menu::MakeText(cell.gameObject(), "Label", {textX, 32, textWidth, 50}, label, kLabelSize, kLabelColor,
                   eng::TextAnchor::MiddleLeft);
    eng::Text& value = menu::MakeText(cell.gameObject(), "Value", {textX, -26, textWidth, 60}, "0",
                                      kValueSize, kValueColor, eng::TextAnchor::MiddleLeft);
    value.bold = true;
    value.gameObject().AddComponent<RollingCounter>();
    return value;
}

// A foot button: its icon over its name.
eng::Button& IconButton(eng::GameObject& canvas, const std::string& name, Place at, Place side,
                        const std::string& label, const std::string& icon) {
    eng::Button& b = MakeIconButton(canvas, name, at, label, icon, kNavSize, kNavColor, kButtonLabel);
    PlaceOnSide(b.gameObject(), side);
    BindTapSound(b);
    return b;
}

// The frame round the button of the map a picture shows, placed from the picture's centre.
void ChosenFrame(eng::GameObject& picture, Place button) {
    Place frame{button.x - kMapPicture.x, button.y - kMapPicture.y, button.width + 2 * kChosenBorder,
                button.height + 2 * kChosenBorder};
    menu::MakeImage(picture, "Chosen", frame, kChosenColor, kRing).raycastTarget = false;
}

// The map's name on a dark band across the foot of its picture.
void MapCaption(eng::GameObject& picture, const std::string& name) {
    eng::Image& band = menu::MakeImage(picture, "Caption", kMapCaption, kCaptionBand);
    menu::MakeText(band.gameObject(), "Text", {0, 0, kMapCaption.width, kMapCaption.height}, name,
                   kMapCaptionSize, kValueColor)
        .bold = true;
}

// The runner of the next run: its colour and its name, one of each per character. A press opens
// the character shop on it.
void BuildSelectedRunner(eng::GameObject& canvas, game::MainMenuHome& home) {
    eng::GameObject& cell = MakeImage(canvas, "Runner", kRunnerCell, kCellColor).gameObject();
    PlaceOnSide(cell, kMenuRunnerSide);
    eng::Button& open = cell.AddComponent<eng::Button>();
    menu::BindTapSound(open);
    open.Bind("MainMenuHome.SelectionMenu", [&home] { home.SelectionMenu(); });
    auto& swatches = cell.AddComponent<game::CharacterEnable>();
    auto& names = cell.AddComponent<game::PlayerEnableInMenu>();
    for (int i = 0; i < CharacterCount(); ++i) {
        swatches.shopCharacters.push_back(
            &MakeImage(cell, "Swatch" + std::to_string(i), kRunnerSwatch, CharacterColour(i)).gameObject());
        eng::Text& name = MakeText(cell, "Name" + std::to_string(i), kRunnerName, CharacterName(i),
                                   kRunnerNameSize, kValueColor, eng::TextAnchor::MiddleLeft);
        name.bold = true;
        names.characterPrefabs.push_back(&name.gameObject());
    }
}

void BuildMapChoice(eng::GameObject& canvas) {
    eng::GameObject& map = menu::MakeRect(canvas, "Map", {0, 0, 0, 0});
    auto& selector = map.AddComponent<game::MapSelector>();
    PlaceOnSide(map, kMenuMapSide);

    eng::Image& road = menu::MakeImage(map, "RoadDesign", kMapPicture, kRoadPicture, kRoadSprite);
    MapCaption(road.gameObject(), kRoadName);
    ChosenFrame(road.gameObject(), kRoadChooser);
    eng::Image& train = menu::MakeImage(map, "SubwayDesign", kMapPicture, kTrainPicture, kTrainSprite);
    MapCaption(train.gameObject(), kTrainName);
    ChosenFrame(train.gameObject(), kTrainChooser);
    // The scene opens on the road map; the stored choice decides before the first frame.
    train.gameObject().SetActive(false);
    selector.roadDesign = &road.gameObject();
    selector.subwayDesign = &train.gameObject();

    SoundingButton(map, "Road", kRoadChooser, kRoadName, kChooserSize, kChooserColor)
        .Bind("MapSelector.SelectBermuda", [&selector] { selector.SelectBermuda(); });
    SoundingButton(map, "Train", kTrainChooser, kTrainName, kChooserSize, kChooserColor)
        .Bind("MapSelector.SelecSubway", [&selector] { selector.SelecSubway(); });
    eng::Button& play = SoundingButton(canvas, "Play", kPlayButton, kPlayLabel, kPlaySize, kPlayColor);
    play.Bind("MapSelector.StartGame", [&selector] { selector.StartGame(); });
    PlaceOnSide(play.gameObject(), kMenuPlaySide);
    // The keys start on Play: Enter on the menu plays.
    canvas.AddComponent<eng::FocusScope>().first = &play;
}

}  // namespace

void BuildMenuScene() {
    BuildSoundRegistry();

    eng::GameObject& canvas = menu::MakeCanvas("Canvas");
    canvas.GetComponent<eng::Canvas>()->landscapeResolution = kLandscapeReference;
    menu::MakeFill(canvas, "Background").AddComponent<eng::Image>().color = kBackground;
    eng::Text& title = menu::MakeText(canvas, "Title", kTitlePlace, kMenuTitle, kTitleSize, kTitleColor);
    title.bold = true;
    PlaceOnSide(title.gameObject(), kMenuTitleSide);

    auto& currency = canvas.AddComponent<game::CurrencyUIManager>();
    currency.gemCoinText =
        &BalanceCell(canvas, "Coins", kMenuCoinsCell, kMenuCoinsSide, kCoinsLabel, kIconCoin);
    currency.playAgainCoinText = &BalanceCell(canvas, "PlayAgainCoins", kPlayAgainCell, kMenuPlayAgainSide,
                                              kPlayAgainLabel, kIconPlayAgain);
    auto& home = canvas.AddComponent<game::MainMenuHome>();
    home.gemsText = &BalanceCell(canvas, "Gems", kGemsCell, kMenuGemsSide, kGemsLabel, kIconGem);
    home.loveText = &BalanceCell(canvas, "LoveCoins", kLoveCell, kMenuLoveSide, kLoveLabel, kIconLove);
    canvas.AddComponent<game::MainMenuUI>().highScoreText = &BalanceCell(
        canvas, "HighScore", kHighScoreCell, kMenuHighScoreSide, kHighScoreLabel, kIconScoreBooster);

    BuildSelectedRunner(canvas, home);
    BuildMapChoice(canvas);
    eng::Button& classic =
        SoundingButton(canvas, "Classic", kClassicButton, kClassicLabel, kClassicSize, kChooserColor);
    classic.Bind("MainMenuHome.PlayGame", [&home] { home.PlayGame(); });
    PlaceOnSide(classic.gameObject(), kMenuClassicSide);
    auto& daily = canvas.AddComponent<game::DailyRun>();
    eng::Button& dailyButton =
        SoundingButton(canvas, "DailyRun", kDailyButton, kDailyLabel, kClassicSize, kPlayColor);
    dailyButton.Bind("DailyRun.Play", [&daily] { daily.Play(); });
    PlaceOnSide(dailyButton.gameObject(), kMenuDailySide);

    auto& menuUpdated = canvas.AddComponent<game::MainMenuUpdated>();
    IconButton(canvas, "Missions", kMissionsButton, kMenuMissionsSide, kMissionsLabel, kIconMissions)
        .Bind("MainMenuUpdated.EnableMissionMenu", [&menuUpdated] { menuUpdated.EnableMissionMenu(); });
    eng::Button& shopButton = IconButton(canvas, "Shop", kShopButton, kMenuShopSide, kShopLabel, kIconShop);
    shopButton.Bind("MainMenuUpdated.EnableStorePanel", [&menuUpdated] { menuUpdated.EnableStorePanel(); });
    IconButton(canvas, "Characters", kCharactersButton, kMenuCharactersSide, kCharactersLabel,
               kIconCharacters)
        .Bind("MainMenuUpdated.LoadCharacterSelection",
              [&menuUpdated] { menuUpdated.LoadCharacterSelection(); });

    eng::Button& settingsButton =
        IconButton(canvas, "Settings", kSettingsButton, kMenuSettingsSide, kSettingsLabel, kIconSettings);

    // Panels last, so they lie over everything else when open.
    menuUpdated.missionMenuPanel = &menu::BuildMissionPanel(canvas);
    menuUpdated.storeMenuPanel = &menu::BuildStorePanel(canvas, shopButton);
    eng::GameObject& settings = menu::BuildSettingsPanel(canvas, menuUpdated);
    settingsButton.Bind("GameObject.SetActive", [&settings] { settings.SetActive(true); });
    juice::SoundConfetti::AddTo(canvas);  // over the shop: a purchase
    BuildMenuAds(canvas);
    menu::MakeSaveNotice(canvas);
    // Rewards a closed game left before their Collect are paid as the menu opens.
    if (auto* boxes = menuUpdated.storeMenuPanel->GetComponentInChildren<game::LootBoxUI>(true))
        boxes->PayOwedRewards();
    if (auto* missions = menuUpdated.missionMenuPanel->GetComponent<game::MissionUI>())
        missions->PayOwedRewards();
}

}  // namespace content
