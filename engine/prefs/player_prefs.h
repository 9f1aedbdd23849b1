#pragma once
// The game's way to read and write the preference store of the running engine.
#include <string>

namespace eng {

struct PlayerPrefs {
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace eng
