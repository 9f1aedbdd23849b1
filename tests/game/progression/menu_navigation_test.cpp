// The menus' scene buttons and panel switches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/runtime/engine.h"
#include "engine/system/url_opener.h"
#include "game/progression/links.h"
#include "game/progression/load_menu.h"
#include "game/progression/main_menu_home.h"
#include "game/progression/main_menu_updated.h"
#include "game/progression/older/main_menu.h"
#include "game/progression/shop_menu.h"

namespace {

// Presses menu buttons by calling their methods directly, then checks what the engine shows for
// it: the active scene, the panels' active flags, or the links handed to a recording opener and
// the log. The tests share one holder object, made in SetUp, to which each adds the component it
// needs. Scene changes are checked after a frame, while panel switches and links are checked
// straight after the call.
class MenuNavigationTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::GameObject* holder = nullptr;

    // The quiet switch is static rather than part of the engine, so it is put back here for
    // whatever test runs next in the process.
    void TearDown() override { eng::Wiring::SetQuiet(false); }
    void SetUp() override {
        eng::Wiring::SetQuiet(true);  // each test wires only the buttons it presses
        for (const char* name :
             {"Menu", "Level", "SceneRoad", "SceneTrain", "Character Selection", "Character Selection 2"})
            engine.RegisterScene(name, [] {});
        engine.LoadSceneNow("SceneRoad");  // somewhere none of the buttons leads
        holder = &eng::GameObject::Create("Menu");
        // The scene-button test loads scenes over and over and keeps adding components to this
        // object, so it has to outlive each load.
        engine.DontDestroyOnLoad(*holder);
    }
};

struct SceneButton {
    const char* operation;
    // Adds a fresh component to the given object and calls the button's method at once, before
    // that component has seen a frame.
    std::function<void(eng::GameObject&)> press;
    const char* scene;
};

TEST_F(MenuNavigationTest, SceneButtonsLoadTheirScenes) {
    const SceneButton cases[] = {
        {"MainMenu.PlayGame", [](eng::GameObject& g) { g.AddComponent<game::MainMenu>().PlayGame(); },
         "Menu"},
        {"MainMenu.SelectionMenu",
         [](eng::GameObject& g) { g.AddComponent<game::MainMenu>().SelectionMenu(); }, "Character Selection"},
        {"MainMenu.BackButton", [](eng::GameObject& g) { g.AddComponent<game::MainMenu>().BackButton(); },
         "Menu"},
        {"MainMenuHome.PlayGame", [](eng::GameObject& g) { g.AddComponent<game::MainMenuHome>().PlayGame(); },
         "Level"},
        {"MainMenuHome.SelectionMenu",
         [](eng::GameObject& g) { g.AddComponent<game::MainMenuHome>().SelectionMenu(); },
         "Character Selection"},
        {"MainMenuHome.BackButton",
         [](eng::GameObject& g) { g.AddComponent<game::MainMenuHome>().BackButton(); }, "Menu"},
        {"MainMenuUpdated.LoadCharacterSelection",
         [](eng::GameObject& g) { g.AddComponent<game::MainMenuUpdated>().LoadCharacterSelection(); },
         "Character Selection 2"},
        {"LoadMenu.ToMenu", [](eng::GameObject& g) { g.AddComponent<game::LoadMenu>().ToMenu(); }, "Menu"},
    };
    for (const SceneButton& c : cases) {
        SCOPED_TRACE(c.operation);
        // Several buttons lead to Menu. Starting each case elsewhere makes a press that loads
        // nothing fail, rather than pass on a scene left by an earlier case.
        engine.LoadSceneNow("SceneRoad");
        c.press(*holder);
        // The name is read only after a frame, which gives the requested load the chance to take
        // effect.
        engine.Frame(1.0 / 60);
        EXPECT_EQ(engine.activeScene().name, c.scene);
    }
    EXPECT_TRUE(engine.log().entries().empty());
}

TEST_F(MenuNavigationTest, MainMenuUpdatedOpensItsPanels) {
    auto& mission = eng::GameObject::Create("MissionPanel");
    auto& store = eng::GameObject::Create("StorePanel");
    // Both panels start hidden, so one found active later was opened by the call under test.
    mission.SetActive(false);
    store.SetActive(false);
    auto& menu = holder->AddComponent<game::MainMenuUpdated>();
    menu.missionMenuPanel = &mission;
    menu.storeMenuPanel = &store;

    menu.EnableMissionMenu();
    EXPECT_TRUE(mission.activeSelf());
    EXPECT_FALSE(store.activeSelf());
    menu.EnableStorePanel();
    EXPECT_TRUE(store.activeSelf());
    EXPECT_TRUE(mission.activeSelf());  // opening one panel does not close another
}

TEST_F(MenuNavigationTest, EachShopSwitchLeavesExactlyItsPanelActive) {
    auto& shop = holder->AddComponent<game::ShopMenu>();
    shop.storePanel = &eng::GameObject::Create("Store");
    shop.upgradePanel = &eng::GameObject::Create("Upgrade");
    shop.boostPanel = &eng::GameObject::Create("Boost");
    struct Switch {
        void (game::ShopMenu::*op)();
        eng::GameObject* expected;
    };
    // From every panel to every other, starting with all three showing.
    const Switch order[] = {{&game::ShopMenu::SwitchToUpgradePanel, shop.upgradePanel},
                            {&game::ShopMenu::SwitchToStorePanel, shop.storePanel},
                            {&game::ShopMenu::SwitchToBoostPanel, shop.boostPanel},
                            {&game::ShopMenu::SwitchToUpgradePanel, shop.upgradePanel},
                            {&game::ShopMenu::SwitchToBoostPanel, shop.boostPanel},
                            {&game::ShopMenu::SwitchToStorePanel, shop.storePanel},
                            {&game::ShopMenu::SwitchToStorePanel, shop.storePanel}};
    // The panels are not reset between steps, so each switch starts from what the previous one
    // left. The last entry repeats the store switch: choosing the panel already open must keep it
    // open.
    for (const Switch& s : order) {
        (shop.*s.op)();
        for (eng::GameObject* panel : {shop.storePanel, shop.upgradePanel, shop.boostPanel})
            EXPECT_EQ(panel->activeSelf(), panel == s.expected) << "after switching to " << s.expected->name;
    }
}

TEST_F(MenuNavigationTest, LinksHandOnlyPlainWebLinksToThePlatform) {
    eng::RecordingUrlOpener opener;
    engine.SetUrlOpener(&opener);
    auto& links = holder->AddComponent<game::Links>();
    // The third link has its scheme in capitals: it must be accepted too, and the comparison below
    // requires each text to arrive unchanged and in order.
    const std::vector<std::string> good{"https://example.org/privacy", "http://example.org/a?b=c&d=%20#top",
                                        "HTTPS://example.org"};
    for (const std::string& url : good) links.OpenURL(url);
    EXPECT_EQ(opener.opened, good);
    EXPECT_EQ(engine.log().entries().size(), good.size()) << "one info line per link, no errors";

    // The cases cover other schemes, a space, quotes, shell characters and a line break inside
    // otherwise ordinary links, a missing host, missing slashes, a leading dash and empty text.
    const char* refused[] = {
        "file:///etc/passwd",         "javascript:alert(1)",    "https://example.org/a b",
        "https://example.org/\"x",    "https://example.org/'x", "https://example.org/$(reboot)`x`",
        "https://example.org/\nnext", "https:///no-host",       "https:example.org",
        "-https://example.org",       "mailto:a@example.org",   ""};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        const std::size_t before = engine.log().entries().size();
        links.OpenURL(url);
        // This is an ASSERT because, with no new entry, the next line would read an older one as
        // this refusal's.
        ASSERT_EQ(engine.log().entries().size(), before + 1);
        const eng::LogEntry& line = engine.log().entries().back();
        EXPECT_EQ(line.level, eng::LogLevel::Error);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the text begins with this prefix.
        EXPECT_EQ(line.text.rfind("OpenURL: refused", 0), 0u) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line per refusal";
    }
    EXPECT_EQ(opener.opened, good) << "a refused link reached the platform";
}

}  // namespace
