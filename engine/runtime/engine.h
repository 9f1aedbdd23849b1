#pragma once
// The engine: the world of objects with its systems installed, the physics, sound and the UI.
// The game, the renderer and the platform talk to this; below it each part knows the world
// (engine/core/world.h) only.
#include <memory>

#include "engine/core/world.h"

namespace eng {

class Engine : public World {
public:
    // Becomes the current engine (the one the static facades talk to) until destroyed.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    static Engine& Current() { return static_cast<Engine&>(World::Current()); }

private:
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<UiSystem> ui_;
};

}  // namespace eng
