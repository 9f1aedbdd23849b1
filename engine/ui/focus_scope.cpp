/*
 * Registers the scope with the UI system while enabled, so enabling order ranks scopes.
 */
#include "engine/ui/focus_scope.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {

void FocusScope::OnEnable() {
    World::Current().ui().ScopeOpened(*this);
}

void FocusScope::OnDisable() {
    World::Current().ui().ScopeClosed(*this);
}

}  // namespace eng
