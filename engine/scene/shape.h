#pragma once
// What an object looks like: content sets it, the renderer draws it.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {

// Mesh: a mesh of the library (eng::MeshLibrary), drawn at its own size times `size`.
enum class ShapeKind { Box, Sphere, Cylinder, Capsule, Mesh };
// Sleepers: wooden sleepers across a rail bed, a pattern the renderer filters so it never shimmers.
enum class ShapeLook { Plain, Striped, Sparkle, Glow, Sleepers };

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    Vector3 size = Vector3::one();  // full extents in local units (a mesh's scale)
    int mesh = -1;                  // the library mesh of a Mesh shape
    Vector3 offset{};               // local offset of the shape's centre
    Color color = Color::white();
    ShapeLook look = ShapeLook::Plain;
    // Height of a gentle up-and-down float, in world units (0: still), as pickups hover.
    float bob = 0;
    // Diameter of the soft round shadow the shape casts on the ground below it (0: none).
    float shadow = 0;
};

}  // namespace eng
