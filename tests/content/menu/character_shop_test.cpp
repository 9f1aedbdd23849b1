// The character shop scene as a player uses it, and the chosen runner in the next run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "content/runner/characters.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/run_support.h"

namespace {

// Drives the character shops through their buttons and checks the result in both the interface and
// the preferences. Each character's lock is stored under its own name, where 0 means unlocked, and
// SelectedCharacter holds an index into the catalogue. Tests set up the preferences first and then
// load the scene, because the shop picks its opening character from them. A last test outside the
// fixture carries a purchase through three runs of the binary on one preference file.
class CharacterShopTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        content::RegisterScenes(*engine);
    }
    eng::PrefStore& prefs() { return engine->prefs(); }
    // Loading the scene again stands for leaving the shop and coming back: the preferences belong
    // to the engine and stay, while browsing starts over from the selected character.
    void Open() {
        engine->LoadSceneNow("Character Selection");
        engine->Frame(1.0 / 60);
    }
    eng::GameObject* Find(const std::string& path) { return engine->ui().FindByPath(path); }
    eng::Button& ButtonAt(const std::string& path) { return *Find(path)->GetComponent<eng::Button>(); }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<eng::Text>()->text; }
    // Runs a frame after the press, so callers can read the updated labels at once. The result
    // tells whether the button took the press, which is how a refused purchase shows.
    bool Press(const std::string& path) {
        bool pressed = ButtonAt(path).Press();
        engine->Frame(1.0 / 60);
        return pressed;
    }
    // The character standing on the stage: the one preview that shows.
    std::string OnShow() {
        // Goes through the whole catalogue instead of stopping at the first match, so a second
        // visible preview is caught. With no preview showing, the name stays empty and the
        // comparison with the label fails.
        std::string shown;
        for (int i = 0; i < content::CharacterCount(); ++i)
            if (eng::GameObject* g = engine->FindByName(content::CharacterName(i));
                g && g->activeInHierarchy()) {
                EXPECT_TRUE(shown.empty()) << "two previews show";
                shown = g->name;
            }
        EXPECT_EQ(TextOf("Canvas/Name"), shown);
        return shown;
    }
};

TEST_F(CharacterShopTest, CatalogueHasSixOrMoreLooksFromFreeToExpensive) {
    ASSERT_GE(content::CharacterCount(), 6);
    EXPECT_EQ(content::CharacterPrice(0), 0);
    // Prices must rise strictly, so every character after the starter costs at least 1. The
    // purchase test relies on this when it stores price - 1 as a balance one coin short.
    for (int i = 1; i < content::CharacterCount(); ++i)
        EXPECT_GT(content::CharacterPrice(i), content::CharacterPrice(i - 1)) << content::CharacterName(i);
}

TEST_F(CharacterShopTest, FirstStartShowsTheSelectedStarterAndBrowsingWrapsBothWays) {
    Open();
    EXPECT_EQ(OnShow(), content::CharacterName(0));
    EXPECT_TRUE(Find("Canvas/Select")->activeInHierarchy());
    EXPECT_FALSE(Find("Canvas/Buy")->activeInHierarchy());
    EXPECT_EQ(TextOf("Canvas/Select/Text"), "Selected");
    EXPECT_FALSE(ButtonAt("Canvas/Select").interactable);

    // With six characters the steps go from 0 back to 5, forward to 0 again, then on to 1.
    const int last = content::CharacterCount() - 1;
    Press("Canvas/Previous");
    EXPECT_EQ(OnShow(), content::CharacterName(last));
    Press("Canvas/Next");
    EXPECT_EQ(OnShow(), content::CharacterName(0));
    Press("Canvas/Next");
    EXPECT_EQ(OnShow(), content::CharacterName(1));
}

TEST_F(CharacterShopTest, UnlockNeedsThePriceCountsForTheMissionAndDoesNotSelect) {
    const int price = content::CharacterPrice(1);
    const std::string name = content::CharacterName(1);
    prefs().SetInt("InGameCurrency", price - 1);
    Open();
    Press("Canvas/Next");
    ASSERT_TRUE(Find("Canvas/Buy")->activeInHierarchy());
    EXPECT_FALSE(Find("Canvas/Select")->activeInHierarchy());
    EXPECT_EQ(TextOf("Canvas/Buy/Text"), std::to_string(price));
    EXPECT_FALSE(Press("Canvas/Buy")) << "bought without the coins";
    // The default of 1 means locked, so this holds whether the refused purchase left the key
    // unwritten or wrote a 1.
    EXPECT_EQ(prefs().GetInt(name, 1), 1);

    prefs().SetInt("InGameCurrency", price);
    // The shop opens on the starter again, since nothing else has been selected, so Next is needed
    // once more.
    Open();
    Press("Canvas/Next");
    ASSERT_TRUE(Press("Canvas/Buy"));
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 0);
    EXPECT_EQ(prefs().GetInt(name, 1), 0);
    // Exactly 1, so the refused attempt above did not count towards the mission.
    EXPECT_EQ(prefs().GetInt("CostumeTakeNum"), 1);
    // Buying only unlocks: index 0 stays selected until Select is pressed.
    EXPECT_EQ(prefs().GetInt("SelectedCharacter"), 0);
    EXPECT_EQ(TextOf("Canvas/Select/Text"), "Select");
    ASSERT_TRUE(Press("Canvas/Select"));
    EXPECT_EQ(prefs().GetInt("SelectedCharacter"), 1);
    EXPECT_EQ(TextOf("Canvas/Select/Text"), "Selected");

    // The shop opens on the selected character, unlocked for good.
    Open();
    EXPECT_EQ(OnShow(), name);
    EXPECT_EQ(TextOf("Canvas/Select/Text"), "Selected");
}

TEST_F(CharacterShopTest, TheFreeStarterIsNeverLockedByTheStore) {
    // Marks the starter as locked in the store and opens the shop on character 2, so two steps
    // back, 2 to 1 to 0, reach the starter by browsing.
    prefs().SetInt(content::CharacterName(0), 1);
    prefs().SetInt("SelectedCharacter", 2);
    prefs().SetInt(content::CharacterName(2), 0);
    Open();
    Press("Canvas/Previous");
    Press("Canvas/Previous");
    EXPECT_EQ(OnShow(), content::CharacterName(0));
    EXPECT_TRUE(Find("Canvas/Select")->activeInHierarchy());
    EXPECT_TRUE(Press("Canvas/Select"));
    EXPECT_EQ(prefs().GetInt("SelectedCharacter"), 0);
}

// A stored choice outside the list (a damaged or hand-edited store) reads as the free starter in
// both shops and on the menu, and the store keeps what it holds until the player selects.
TEST_F(CharacterShopTest, AStoredChoiceOutsideTheListReadsAsTheStarter) {
    // CharacterCount() is the first index past the end and -1 the one just before the start, so
    // both edges of the valid range are tried.
    for (int stored : {content::CharacterCount(), 9, -1}) {
        SCOPED_TRACE(stored);
        for (const char* scene : {"Character Selection", "Character Selection 2"}) {
            SCOPED_TRACE(scene);
            // Written anew for each scene, so that the second shop does not depend on what the
            // first left behind.
            prefs().SetInt("SelectedCharacter", stored);
            engine->LoadSceneNow(scene);
            engine->Frame(1.0 / 60);
            EXPECT_EQ(OnShow(), content::CharacterName(0));
            EXPECT_TRUE(Find("Canvas/Select")->activeInHierarchy());
            EXPECT_FALSE(Find("Canvas/Buy")->activeInHierarchy()) << "the starter is never for sale";
            EXPECT_EQ(TextOf("Canvas/Select/Text"), "Selected");
            EXPECT_EQ(prefs().GetInt("SelectedCharacter"), stored);
        }
        engine->LoadSceneNow("Menu");
        engine->Frame(1.0 / 60);
        for (int i = 0; i < content::CharacterCount(); ++i)
            EXPECT_EQ(Find("Canvas/Runner/Name" + std::to_string(i))->activeInHierarchy(), i == 0) << i;
    }
}

// Through the binary: bought and selected in the shop, it is the runner of the next run, and the
// menu names it.
TEST(CharacterShopHeadless, TheSelectedCharacterRunsNext) {
    // The directory has to outlive all three runs, which share the preference file inside it.
    testsupport::TempDir dir;
    const std::string prefs = dir.File("prefs");
    const std::string name = content::CharacterName(2);
    // The balance is exactly the price of character 2. Two clicks on Next go from 0 to 2, then Buy
    // unlocks it and Select stores the index. Only this run is given a balance; the later ones get
    // just the file.
    testsupport::RunResult shop = testsupport::RunTrilane(
        {"--scene", "Character Selection 2", "--frames", "20", "--prefs", prefs, "--pref",
         "InGameCurrency=int:" + std::to_string(content::CharacterPrice(2))},
        "2 click Canvas/Next\n5 click Canvas/Next\n8 click Canvas/Buy\n11 click Canvas/Select\n");
    ASSERT_EQ(shop.exitCode, 0) << shop.err;
    ASSERT_TRUE(shop.dump) << shop.dumpError;
    EXPECT_EQ((*shop.dump)["prefs"]["ints"]["SelectedCharacter"].AsInt(), 2);

    testsupport::RunResult run =
        testsupport::RunTrilane({"--scene", "SceneRoad", "--frames", "30", "--prefs", prefs}, "5 tap\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    const auto* runner = run.Object(name);
    ASSERT_TRUE(runner) << name << " was not spawned";
    EXPECT_EQ((*runner)["tag"].AsString(), "Player");

    testsupport::RunResult menu =
        testsupport::RunTrilane({"--scene", "Menu", "--frames", "3", "--prefs", prefs});
    ASSERT_TRUE(menu.dump) << menu.dumpError;
    const auto* label = menu.Object("Canvas/Runner/Name2");
    ASSERT_TRUE(label);
    EXPECT_TRUE((*label)["active"].AsBool());
    // Checked as well as Name2, because a menu showing both names would pass the check above.
    EXPECT_FALSE((*menu.Object("Canvas/Runner/Name0"))["active"].AsBool());
}

}  // namespace
