#include "engine/core/component.h"

#include "engine/runtime/engine.h"

namespace eng {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::tag() const {
    return owner_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return owner_->tag == t;
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine::Current().BehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject().activeInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine c) {
    return Engine::Current().StartCoroutine(*this, std::move(c));
}
void Behaviour::StopCoroutine(CoroutineHandle h) {
    Engine::Current().StopCoroutine(h);
}
void Behaviour::StopAllCoroutines() {
    Engine::Current().StopCoroutinesOf(*this);
}

}  // namespace eng
