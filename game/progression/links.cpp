/*
 * Passes the link on to the engine exactly as given.
 */
#include "game/progression/links.h"

#include "engine/runtime/engine.h"

namespace game {

void Links::OpenURL(const std::string& link) {
    eng::Application::OpenURL(link);
}

}  // namespace game
