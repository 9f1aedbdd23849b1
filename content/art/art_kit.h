#pragma once
// Private to content/.
// Small helpers the model files share: surfaces by name, placing parts, and registering a model
// in the mesh library under its name.
#include <initializer_list>
#include <string>

#include "engine/math/math.h"
#include "engine/mesh/mesh_builder.h"

namespace eng {
class Shape;
}

namespace content::art {

inline constexpr float kPi = eng::Mathf::PI;

inline eng::Color Darker(eng::Color c, float k = 0.7f) {
    return {c.r * k, c.g * k, c.b * k, 1};
}
// A mesh's name in the library from its kind and the figures it was built from.
std::string Key(const char* kind, std::initializer_list<float> values);

inline eng::Surface Matte(eng::Color c) {
    return {c, 0, 0, 0};
}
inline eng::Surface Shiny(eng::Color c, float shine = 1) {
    return {c, shine, 0, 0};
}
inline eng::Surface Lit(eng::Color c) {
    return {c, 0, 1, 0};
}
inline eng::Place At(eng::Vector3 p, eng::Vector3 turnDegrees = {},
                     eng::Vector3 scale = eng::Vector3::one()) {
    return {p, eng::Quaternion::Euler(turnDegrees), scale};
}

// The id of the named model; `build` runs the first time the renderer draws it.
int Model(const std::string& name, eng::Mesh (*build)());

// Makes the shape draw the model at its own size, with the colours the model carries.
void UseModel(eng::Shape& shape, int model);

// Vertex colours divided by a tint the shape multiplies back in (a shape whose colour is the
// character's main colour, for menus that read it).
eng::Mesh Untinted(eng::Mesh mesh, eng::Color tint);

}  // namespace content::art
