#pragma once
// The state of a headless run as JSON: what `--dump` writes and each `--dump-at` snapshot holds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/json_value.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace headless {

struct SceneLoad {
    std::int64_t frame;
    std::string name;
};

class StateDump {
public:
    // frame, time, scene, gameState, prefs, log, sounds, scenes, run (in a run scene), objects.
    static JsonValue Snapshot(eng::Engine& engine, const std::vector<SceneLoad>& scenesLoaded);
    // Names from the root down, joined by '/': the path a script's click takes.
    static std::string PathOf(const eng::GameObject& g);
};

}  // namespace headless
