/*
 * Creates physics, audio and UI, and hands the world raw pointers and callbacks to them, while the
 * engine keeps ownership.
 */
#include "engine/runtime/engine.h"

#include <utility>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"

namespace eng {

Engine::Engine(std::unique_ptr<Clock> clock)
    : World(std::move(clock)),
      physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::make_unique<AudioSystem>()),
      ui_(std::make_unique<UiSystem>()) {
    Systems s;
    s.physics = physics_.get();
    s.audio = audio_.get();
    s.ui = ui_.get();
    s.transforms = physics_.get();
    // The callbacks capture raw pointers, so they must be uninstalled before the unique_ptr
    // members die.
    s.fixedStep = [p = physics_.get()](float dt) { p->Step(dt); };
    s.processInput = [u = ui_.get()](InputState& input) {
        u->ProcessPointer(input);
        u->ProcessKeys(input);
    };
    s.silence = [a = audio_.get()](bool quiet) { a->mixer().SetSilenced(quiet); };
    Install(std::move(s));
}

Engine::~Engine() {
    // The objects go while the systems they registered with are still there.
    TearDown();
    // Drops those pointers now: the members are destroyed right after this body, before the World
    // base.
    Install({});
}

}  // namespace eng
