// The comfort options as stored: what an unset, a chosen and a damaged value read as.
#include "game/settings/accessibility.h"

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"

namespace game {
namespace {

// Checks how options read when unset, chosen or holding junk. Choices go through the stored
// preferences, while the device defaults are static and need resetting after each test.
class AccessibilityTest : public ::testing::Test {
protected:
    // Without this, a device that asks for reduced motion would still be in force for the next
    // test.
    void TearDown() override { Accessibility::SetDeviceDefaults({}); }
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

TEST_F(AccessibilityTest, EveryOptionStartsOffExceptWhatTheDeviceAsksFor) {
    EXPECT_FALSE(Accessibility::ReducedMotion());
    EXPECT_FALSE(Accessibility::Haptics()) << "nothing to vibrate";
    EXPECT_EQ(Accessibility::GameSpeedPercent(), 100);
    EXPECT_EQ(Accessibility::TimeScale(), 1.0f);
    EXPECT_FALSE(Accessibility::MoreTime());
    EXPECT_EQ(Accessibility::DecideTimeFactor(), 1.0f);
    EXPECT_FALSE(Accessibility::TapZones());
    EXPECT_FALSE(Accessibility::AssistOn());
    EXPECT_EQ(Accessibility::MotionScale(), 1.0f);

    // Device defaults count only while the player has chosen nothing; the two setters below store
    // a choice of off, which then outranks them.
    Accessibility::SetDeviceDefaults({.reducedMotion = true, .canVibrate = true});
    EXPECT_TRUE(Accessibility::ReducedMotion());
    EXPECT_TRUE(Accessibility::Haptics());
    EXPECT_LT(Accessibility::MotionScale(), 1.0f);
    Accessibility::SetReducedMotion(false);
    Accessibility::SetHaptics(false);
    EXPECT_FALSE(Accessibility::ReducedMotion()) << "the player's choice wins";
    EXPECT_FALSE(Accessibility::Haptics());
}

TEST_F(AccessibilityTest, OnlyTheOfferedSpeedsAreTakenAndAnyOtherValueReadsAsFullSpeed) {
    // Only 100, 85 and 70 are offered. A stored 50 reads as 100 and so does not count as
    // assistance either.
    const std::pair<int, int> table[] = {{100, 100}, {85, 85}, {70, 70}, {50, 100}, {0, 100}, {-70, 100}};
    for (auto [stored, read] : table) {
        eng::PlayerPrefs::SetInt("AssistSpeed", stored);
        EXPECT_EQ(Accessibility::GameSpeedPercent(), read) << stored;
        EXPECT_EQ(Accessibility::AssistOn(), read != 100) << stored;
    }
    Accessibility::SetGameSpeedPercent(70);
    // The scale is the percentage over 100: 70 gives 0.7.
    EXPECT_FLOAT_EQ(Accessibility::TimeScale(), 0.7f);
}

TEST_F(AccessibilityTest, ASwitchReadsOnlyZeroOrOneAndAnythingElseAsItsDefault) {
    // With reduced motion on by default, junk must read as true here and as false for the other
    // two switches, which shows that it falls back to each switch's own default, not simply to
    // off.
    Accessibility::SetDeviceDefaults({.reducedMotion = true, .canVibrate = true});
    for (int junk : {2, -1, 99}) {
        eng::PlayerPrefs::SetInt("ReducedMotion", junk);
        eng::PlayerPrefs::SetInt("AssistMoreTime", junk);
        eng::PlayerPrefs::SetInt("TapZones", junk);
        EXPECT_TRUE(Accessibility::ReducedMotion()) << junk;
        EXPECT_FALSE(Accessibility::MoreTime()) << junk;
        EXPECT_FALSE(Accessibility::TapZones()) << junk;
    }
    // A valid choice replaces the junk. It doubles the time to decide and turns assistance on by
    // itself, with the speed still at 100.
    Accessibility::SetMoreTime(true);
    EXPECT_EQ(Accessibility::DecideTimeFactor(), 2.0f);
    EXPECT_TRUE(Accessibility::AssistOn());
}

}  // namespace
}  // namespace game
