#pragma once
// Ties the process's ads network to an engine: the network's clock follows the engine's real time
// (its completions and events are delivered at the start of each frame), and the game is
// suspended while an ad covers the screen (the ads' own reports still run as they come).
namespace eng {
class Engine;
}

namespace game {

class AdNetworkLink {
public:
    // Call once per engine. The network may be replaced (AdNetwork::Reset) afterwards: the link
    // always talks to the current one.
    static void Attach(eng::Engine& engine);
};

}  // namespace game
