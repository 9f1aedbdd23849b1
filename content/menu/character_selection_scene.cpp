// The character shop ("Character Selection", and "Character Selection 2" of the newer menu): the
// character on show stands turning on a stand in 3D; arrows browse, Buy unlocks, Select chooses
// the runner of the next runs.
#include <string>

#include "content/ads/ad_scenes.h"
#include "content/juice/sound_confetti.h"
#include "content/menu/menu_theme.h"
#include "content/runner/character_animation.h"
#include "content/runner/characters.h"
#include "content/scenes/run_scene.h"
#include "content/scenes/scenes.h"
#include "content/ui/landscape_layout.h"
#include "content/ui/landscape_place.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "game/progression/currency_ui_manager.h"
#include "game/progression/load_menu.h"
#include "game/progression/shop_manager.h"
#include "game/schema/pref_keys.h"
#include "game/track/rotator.h"

namespace content {

namespace {

using eng::Color;
using eng::Vector3;
using namespace menu;

// ---- Everything the character shop sets ------------------------------------------------------------

// The camera stands in front of the character (which faces +z) and looks back at it, a little
// from above, so the figure fills the middle of the screen above the buttons.
constexpr Vector3 kCameraPosition{0, 1.6f, 6.2f};
constexpr Vector3 kCameraAngles{10, 180, 0};
constexpr float kCameraFieldOfView = 60;
constexpr Color kSkyColour{0.45f, 0.7f, 0.95f, 1};
constexpr Vector3 kStandPosition{0, -0.12f, 0};
constexpr Vector3 kStandSize{2.6f, 0.24f, 2.6f};
constexpr Color kStandColours[] = {{0.85f, 0.70f, 0.20f, 1}, {0.55f, 0.35f, 0.85f, 1}};  // per variant
constexpr float kTurnSpeed = 35;  // degrees per second: every side shows within ten seconds

const std::string kTitles[] = {"Characters", "Choose your runner"};
constexpr Place kSelectionCoinsCell{0, 680, 560, 120};
constexpr int kCoinsSize = 64;
constexpr Place kNamePlace{0, -330, 900, 110};
constexpr int kNameSize = 80;
constexpr Place kPrevious{-400, -40, 200, 220};
constexpr Place kNext{400, -40, 200, 220};
constexpr int kArrowSize = 96;
constexpr Place kActionButton{0, -520, 560, 170};  // Buy and Select share it; one shows at a time
constexpr int kActionSize = 72;
constexpr Place kBackButton{0, -780, 420, 150};
constexpr Color kCoinsCellColor{0, 0, 0, 0.45f};

// On its side (reference 2160x1080): the title and the coins in the top corners, the arrows either
// side of the turning figure, its name, Buy or Select and Back along the foot.
constexpr Place kSelectionTitleSide{-540, 440, 1000, 160};
constexpr Place kSelectionCoinsSide{700, 440, 560, 120};
constexpr Place kSelectionNameSide{0, -250, 900, 110};
constexpr Place kSelectionPreviousSide{-420, 0, 200, 220};
constexpr Place kSelectionNextSide{420, 0, 200, 220};
constexpr Place kSelectionActionSide{0, -425, 560, 170};
constexpr Place kSelectionBackSide{-740, -430, 420, 150};

const std::string kBackLabel = "Back";

// ------------------------------------------------------------------------------------------------

void BuildStage(int variant, game::ShopManager& shop) {
    auto& camera = eng::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition(kCameraPosition);
    camera.transform().SetLocalRotation(eng::Quaternion::Euler(kCameraAngles));
    auto& cam = camera.AddComponent<eng::Camera>();
    cam.fieldOfView = kCameraFieldOfView;
    cam.backgroundColor = kSkyColour;

    auto& stand = eng::GameObject::Create("Stand");
    stand.transform().SetLocalPosition(kStandPosition);
    auto& shape = stand.AddComponent<eng::Shape>();
    shape.kind = eng::ShapeKind::Cylinder;
    shape.size = kStandSize;
    shape.color = kStandColours[variant == 2 ? 1 : 0];
    shape.look = eng::ShapeLook::Striped;

    for (int i = 0; i < CharacterCount(); ++i) {
        eng::GameObject& model = BuildCharacterModel(i, CharacterName(i));
        model.AddComponent<eng::Animator>();
        model.AddComponent<CharacterAnimation>();  // stands idle, arms swaying
        model.AddComponent<game::Rotator>().rotationSpeed = {0, kTurnSpeed, 0};
        shop.shopCharacters.push_back(&model);
        game::ShopElement e;
        e.name = CharacterName(i);
        e.index = i;
        e.price = CharacterPrice(i);
        e.isLocked = false;  // the free starter is never locked; priced ones read the store
        shop.characters.push_back(e);
    }
}

}  // namespace

void BuildCharacterSelectionScene(int variant) {
    BuildSoundRegistry();
    auto& shopObject = eng::GameObject::Create("ShopManager");
    auto& shop = shopObject.AddComponent<game::ShopManager>();
    BuildStage(variant, shop);

    // No backdrop: the stage shows through between the controls.
    eng::GameObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<eng::Canvas>()->landscapeResolution = kLandscapeReference;
    eng::Text& title =
        MakeText(canvas, "Title", kTitlePlace, kTitles[variant == 2 ? 1 : 0], kTitleSize, kTitleColor);
    title.bold = true;
    PlaceOnSide(title.gameObject(), kSelectionTitleSide);
    eng::GameObject& coins = MakeImage(canvas, "Coins", kSelectionCoinsCell, kCoinsCellColor).gameObject();
    PlaceOnSide(coins, kSelectionCoinsSide);
    eng::Text& coinsValue =
        MakeText(coins, "Value", {0, 0, kSelectionCoinsCell.width, kSelectionCoinsCell.height}, "0",
                 kCoinsSize, kValueColor);
    canvas.AddComponent<game::CurrencyUIManager>().gemCoinText = &coinsValue;

    // The name follows the character on show; the shop itself keeps only the position.
    const int shown = game::keys::SelectedCharacterIn(static_cast<int>(shop.characters.size()));
    eng::Text& name = MakeText(canvas, "Name", kNamePlace, CharacterName(shown), kNameSize, kValueColor);
    name.bold = true;
    PlaceOnSide(name.gameObject(), kSelectionNameSide);
    auto showName = [&shop, &name] { name.text = CharacterName(shop.characterIndex); };

    eng::Button& previous = SoundingButton(canvas, "Previous", kPrevious, "<", kArrowSize, kNavColor);
    previous.Bind("ShopManager.ChangePreviousCharacter", [&shop] { shop.ChangePreviousCharacter(); });
    previous.Bind("Text.text", showName);
    PlaceOnSide(previous.gameObject(), kSelectionPreviousSide);
    eng::Button& next = SoundingButton(canvas, "Next", kNext, ">", kArrowSize, kNavColor);
    next.Bind("ShopManager.ChangeNextCharacter", [&shop] { shop.ChangeNextCharacter(); });
    next.Bind("Text.text", showName);
    PlaceOnSide(next.gameObject(), kSelectionNextSide);

    eng::Button& buy = SoundingButton(canvas, "Buy", kActionButton, "", kActionSize, kBuyColor);
    buy.Bind("ShopManager.UnlockWithGems", [&shop] { shop.UnlockWithGems(); });
    shop.buyButton = &buy;
    PlaceOnSide(buy.gameObject(), kSelectionActionSide);
    eng::Button& select =
        SoundingButton(canvas, "Select", kActionButton, "Select", kActionSize, kChooserColor);
    select.Bind("ShopManager.SelectCharacter", [&shop] { shop.SelectCharacter(); });
    shop.selectCharacterButton = &select;
    PlaceOnSide(select.gameObject(), kSelectionActionSide);

    auto& loadMenu = canvas.AddComponent<game::LoadMenu>();
    eng::Button& back = SoundingButton(canvas, "Back", kBackButton, kBackLabel, kCloseSize, kCloseColor);
    back.Bind("LoadMenu.ToMenu", [&loadMenu] { loadMenu.ToMenu(); });
    PlaceOnSide(back.gameObject(), kSelectionBackSide);
    auto& scope = canvas.AddComponent<eng::FocusScope>();
    scope.first = &next;
    scope.back = &back;
    juice::SoundConfetti::AddTo(canvas);  // a character bought
    BuildCharacterMenuAds(canvas, variant);
}

}  // namespace content
