/*
 * Answers a component's questions through its owning object and passes a behaviour's enabling and
 * timed sequences on to the current world. The owner must be set before the transform or tag is
 * asked for.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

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
    // Setting the same value again returns here, so the world hears only of real changes.
    if (enabled_ == on) return;
    enabled_ = on;
    World::Current().BehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject().activeInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine c) {
    return World::Current().StartCoroutine(*this, std::move(c));
}
void Behaviour::StopCoroutine(CoroutineHandle h) {
    World::Current().StopCoroutine(h);
}
void Behaviour::StopAllCoroutines() {
    World::Current().StopCoroutinesOf(*this);
}

}  // namespace eng
