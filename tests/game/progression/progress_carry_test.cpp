// Settings' Export and Import through the device: what is exported imports back into an empty
// store as the same values, a damaged file changes nothing and says why, and the scene starts
// afresh after an import so every shown balance is the new one.
#include "game/progression/progress_carry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/system/device_services.h"
#include "engine/ui/widgets.h"

namespace {

// A device that keeps the exported text and answers a pick with what the test puts there.
struct FakeDevice : eng::DeviceServices {
    std::string saved;
    std::string offered;  // the chosen file's text; "" = the player cancels
    std::string SaveExport(const std::string& text) override {
        saved = text;
        return "saved";
    }
    std::string PickImport(std::function<void(const std::string&)> chosen) override {
        if (!offered.empty()) chosen(offered);
        return "";
    }
};

class ProgressCarryTest : public ::testing::Test {
protected:
    FakeDevice device;
    std::unique_ptr<eng::PrefStore> store = std::make_unique<eng::PrefStore>("");
    std::unique_ptr<eng::Engine> engine;
    int built = 0;
    game::ProgressCarry* carry = nullptr;
    eng::Text* note = nullptr;

    void Boot() {
        built = 0;
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        engine->SetPrefs(store.get());
        engine->SetDeviceServices(&device);
        engine->RegisterScene("Menu", [this] {
            ++built;
            eng::GameObject& panel = eng::GameObject::Create("SettingsPanel");
            carry = &panel.AddComponent<game::ProgressCarry>();
            note = &eng::GameObject::Create("Note").AddComponent<eng::Text>();
            carry->statusText = note;
        });
        engine->LoadSceneNow("Menu");
        engine->Frame(1.0 / 60);
    }
};

TEST_F(ProgressCarryTest, AnExportImportedIntoAClearedStoreGivesTheSameValues) {
    Boot();
    store->SetInt("InGameCurrency", 2147483647);
    store->SetInt("TotalGems", 40);
    store->SetString("MapName", "SceneTrain");
    carry->ExportProgress();
    ASSERT_FALSE(device.saved.empty());
    EXPECT_EQ(note->text, "saved");

    // The browser cleared its storage: a new device with nothing on it.
    store = std::make_unique<eng::PrefStore>("");
    Boot();
    device.offered = device.saved;
    carry->ImportProgress();
    EXPECT_EQ(store->GetInt("InGameCurrency"), 2147483647);
    EXPECT_EQ(store->GetInt("TotalGems"), 40);
    EXPECT_EQ(store->GetString("MapName"), "SceneTrain");
    engine->Frame(1.0 / 60);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(built, 2) << "the menu starts again on the imported progress";
    EXPECT_EQ(note->text, "Progress imported: 3 values");
}

TEST_F(ProgressCarryTest, ADamagedFileChangesNothingAndSaysWhy) {
    Boot();
    store->SetInt("InGameCurrency", 500);
    device.offered = "trilane-progress 1\nprefs 9999\n";
    carry->ImportProgress();
    EXPECT_EQ(store->GetInt("InGameCurrency"), 500);
    EXPECT_EQ(note->text, "Not imported: line 2: the prefs section is cut short");
    engine->Frame(1.0 / 60);
    EXPECT_EQ(built, 1);
    device.offered.clear();  // a cancelled chooser: nothing at all
    carry->ImportProgress();
    EXPECT_EQ(store->GetInt("InGameCurrency"), 500);
}

}  // namespace
