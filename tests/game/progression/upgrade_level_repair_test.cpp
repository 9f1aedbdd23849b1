// A stored upgrade level outside 0 to 6 reads as 0 in the shop as in the run, and the log says
// so once.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/progression/powerups_upgrade.h"
#include "game/schema/pref_keys.h"

namespace game {
namespace {

// Stores bad upgrade levels and checks that both the shop's widgets and the direct read through
// StoredUpgradeLevel treat them as 0, while the stored number stays as it was. The first test goes
// through a built PowerupsUpgrade and one frame; the second calls the read alone and counts its
// log line.
TEST(UpgradeLevelRepair, AnOutOfRangeLevelIsLevelZeroInTheShopAndSaidOnce) {
    // 7 and -1 sit just outside the valid range on either side; 1000 and INT_MIN lie far beyond
    // it.
    for (int stored : {1000, 7, -1, INT_MIN}) {
        SCOPED_TRACE(stored);
        // A new engine for each value keeps one case's objects and log out of the next.
        eng::Engine engine{std::make_unique<eng::VirtualClock>()};
        engine.log().SetKeep(true);
        eng::PlayerPrefs::SetInt(keys::MagnetUpgradeValue, stored);
        engine.BeginBuild();
        eng::GameObject& g = eng::GameObject::Create("Upgrades");
        auto& shop = g.AddComponent<PowerupsUpgrade>();
        auto& slider = eng::GameObject::Create("MagnetSlider").AddComponent<eng::Slider>();
        slider.SetMaxValue(6);
        shop.magnetUpgradeSlider = &slider;
        shop.magnetTimeText = &eng::GameObject::Create("MagnetTime").AddComponent<eng::Text>();
        engine.EndBuild();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(slider.value(), 0.0f);
        EXPECT_EQ(shop.magnetTimeText->text, "5s") << "the run gives 5 s too";
        EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::MagnetUpgradeValue), stored) << "nothing is overwritten";
        EXPECT_EQ(keys::StoredUpgradeLevel(keys::MagnetUpgradeValue), 0);
    }
}

TEST(UpgradeLevelRepair, TheLogSaysItOncePerKey) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    engine.log().SetKeep(true);
    eng::PlayerPrefs::SetInt(keys::ScoreMultiplierUpgradeValue, 1000);
    // Each of the three reads must give 0, yet together they may add only one line to the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(keys::StoredUpgradeLevel(keys::ScoreMultiplierUpgradeValue), 0);
    EXPECT_EQ(
        engine.log().Count("prefs: ScoreMultiplierUpgradeValue holds 1000, not an upgrade level from 0 to 6; "
                           "it reads as 0 until the next upgrade"),
        1);
    // A valid level written afterwards reads as itself, so an earlier report does not pin the key
    // to 0.
    eng::PlayerPrefs::SetInt(keys::ScoreMultiplierUpgradeValue, 4);
    EXPECT_EQ(keys::StoredUpgradeLevel(keys::ScoreMultiplierUpgradeValue), 4);
}

}  // namespace
}  // namespace game
