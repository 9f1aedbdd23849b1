/*
 * Draws two random curve strengths on enabling and writes both to global shader floats on every
 * update. The floats are addressed by ids that index a name table shared by the whole process, and
 * OnEnable must fill them first, since id 0 stands for no property.
 */
#include "game/track/world_curver.h"

#include <deque>
#include <mutex>

#include "engine/core/random.h"
#include "engine/runtime/engine.h"

namespace game {

namespace {
std::mutex g_idLock;
// A deque, because push_back leaves references to its elements valid: PropertyName hands one out
// after releasing the lock.
std::deque<std::string>& Names() {
    static std::deque<std::string> names{""};  // id 0 is no property
    return names;
}
}  // namespace

int WorldCurver::PropertyToID(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_idLock);
    auto& names = Names();
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& WorldCurver::PropertyName(int id) {
    std::lock_guard<std::mutex> lock(g_idLock);
    auto& names = Names();
    return names.at(id >= 0 && id < static_cast<int>(names.size()) ? id : 0);
}

void WorldCurver::OnEnable() {
    // Gives 0.0008 to 0.002 here, and -0.0015 to 0.0015 for the sideways bend.
    curveStrength = eng::Random::Range(0.2f, 0.5f) * 0.004f;
    curveStrength2 = eng::Random::Range(-0.5f, 0.5f) * 0.003f;
    m_CurveStrengthID = PropertyToID("_CurveStrength");
    m_CurveStrengthID2 = PropertyToID("_CurveStrength2");
}

void WorldCurver::Update() {
    eng::Shader::SetGlobalFloat(PropertyName(m_CurveStrengthID), curveStrength);
    eng::Shader::SetGlobalFloat(PropertyName(m_CurveStrengthID2), curveStrength2);
}

}  // namespace game
