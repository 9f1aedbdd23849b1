// A behaviour whose scene left out what it needs says so once it has started, whatever shape its
// guard has: a table of member references, or a singleton the scene should hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/runtime/engine.h"
#include "game/pickups/coin_above.h"
#include "game/pickups/glider.h"
#include "game/progression/character_enable.h"
#include "game/progression/player_enable_in_menu.h"
#include "game/progression/powerups_upgrade.h"
#include "game/progression/shop_menu.h"
#include "game/track/coin_spawner.h"
#include "game/track/power_up_enable.h"

namespace {

class WiringChecksTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    void SetUp() override { eng::Wiring::SetQuiet(true); }  // counted, not logged
    void TearDown() override { eng::Wiring::SetQuiet(false); }
};

TEST_F(WiringChecksTest, EachClassNamesWhatItsSceneLeftOut) {
    struct {
        const char* what;
        std::function<void(eng::GameObject&)> add;
        int missing;
    } rows[] = {
        {"PowerupsUpgrade", [](eng::GameObject& g) { g.AddComponent<game::PowerupsUpgrade>(); }, 15},
        {"CoinSpawner", [](eng::GameObject& g) { g.AddComponent<game::CoinSpawner>(); }, 1},
        {"Glider", [](eng::GameObject& g) { g.AddComponent<game::Glider>(); }, 1},
        {"CoinAbove", [](eng::GameObject& g) { g.AddComponent<game::CoinAbove>(); }, 1},
        {"ShopMenu", [](eng::GameObject& g) { g.AddComponent<game::ShopMenu>(); }, 3},
        // A list: empty it is missing as a whole, else each null entry by its place.
        {"PowerUpEnable", [](eng::GameObject& g) { g.AddComponent<game::PowerUpEnable>(); }, 1},
        {"PlayerEnableInMenu", [](eng::GameObject& g) { g.AddComponent<game::PlayerEnableInMenu>(); }, 1},
        {"CharacterEnable",
         [](eng::GameObject& g) {
             g.AddComponent<game::CharacterEnable>().shopCharacters = {nullptr, &g, nullptr};
         },
         2},
    };
    for (const auto& row : rows) {
        const int before = eng::Wiring::faults();
        row.add(engine.CreateObject(row.what));
        engine.Frame(1.0 / 60);
        EXPECT_EQ(eng::Wiring::faults() - before, row.missing) << row.what;
    }
}

TEST_F(WiringChecksTest, AWiredCoinRowIsQuiet) {
    const int before = eng::Wiring::faults();
    eng::GameObject& group = engine.CreateObject("Coins above");
    group.AddComponent<game::CoinAbove>().coinHolder = &group;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(eng::Wiring::faults(), before);
}

}  // namespace
