#pragma once
// Animation controller parameters: named triggers, bools, floats and ints the renderer poses by.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"

namespace eng {

class Animator : public Behaviour {
public:
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    // The frame a trigger was last set in, or -1.
    std::int64_t TriggerFrame(const std::string& name) const;
    int TriggerCount(const std::string& name) const;
    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::int64_t> triggers_;
    std::map<std::string, int> triggerCounts_;
};

}  // namespace eng
