#pragma once
// Bends the world by a random amount through two global shader floats.
#include <string>

#include "engine/core/component.h"

namespace game {

class WorldCurver : public eng::Behaviour {
public:
    float curveStrength = 0;   // along the track, drawn when activated
    float curveStrength2 = 0;  // sideways, drawn when activated
    int m_CurveStrengthID = 0;
    int m_CurveStrengthID2 = 0;

    void OnEnable() override;
    void Update() override;

    // The identifier of a global shader float, the same for the same name all process long.
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);
};

}  // namespace game
