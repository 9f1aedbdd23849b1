/*
 * Turns raw stored integers into values the game can use directly. Upgrade levels and the
 * character choice fall back to 0 when out of range, and an unset mission target or reward becomes
 * its first value. Nothing here writes to the store.
 */
#include "game/schema/pref_keys.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace game::keys {

float UpgradeDuration(int level) {
    static constexpr float durations[] = {5, 8, 11, 14, 17, 21, 25};
    if (level < 0 || level > 6) return durations[0];
    return durations[level];
}

int StoredUpgradeLevel(const char* key) {
    const int stored = eng::PlayerPrefs::GetInt(key, IntDefault);
    if (stored >= 0 && stored <= TopUpgradeLevel) return stored;
    static std::set<std::string> told;
    // The insert succeeds once for each key, so a level read over and over logs a single error per
    // process.
    if (told.insert(key).second) {
        eng::Debug::LogError(std::string("prefs: ") + key + " holds " + std::to_string(stored) +
                             ", not an upgrade level from 0 to " + std::to_string(TopUpgradeLevel) +
                             "; it reads as 0 until the next upgrade");
    }
    return 0;
}

int MissionFirstTarget(std::string_view targetKey) {
    if (targetKey == GemSliderMaxValue) return 10000;
    if (targetKey == CostumeSliderMaxValue) return 2;
    return 10;
}

// Each mission climbs by the size of its first target.
int MissionTargetStep(std::string_view targetKey) {
    return MissionFirstTarget(targetKey);
}

int MissionTarget(std::string_view targetKey, int stored) {
    // For the gem mission a stored 0 gives 10000, while a stored 20000 comes back unchanged.
    return stored <= 0 ? MissionFirstTarget(targetKey) : stored;
}

int SelectedCharacterIn(int count) {
    const int stored = eng::PlayerPrefs::GetInt(SelectedCharacter, IntDefault);
    // With count 0 the result is still 0, which is then no valid index.
    return stored >= 0 && stored < count ? stored : 0;
}

int MissionReward(int stored) {
    return stored == 0 ? FirstMissionReward : stored;
}

}  // namespace game::keys
