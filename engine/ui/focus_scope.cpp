#include "engine/ui/focus_scope.h"

#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

void FocusScope::OnEnable() {
    Engine::Current().ui().ScopeOpened(*this);
}

void FocusScope::OnDisable() {
    Engine::Current().ui().ScopeClosed(*this);
}

}  // namespace eng
