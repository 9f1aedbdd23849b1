/*
 * Stores parameters by name and stamps triggers with the world's frame count; lookups of unset
 * names return defaults without adding entries.
 */
#include "engine/scene/animator.h"

#include "engine/core/world.h"

namespace eng {

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = World::Current().frameCount();
    // Kept apart from triggers_, so ResetTrigger forgets the frame but not the count, and two sets
    // in one frame count twice.
    ++triggerCounts_[name];
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

std::int64_t Animator::TriggerFrame(const std::string& name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? -1 : it->second;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

}  // namespace eng
