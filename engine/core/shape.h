#pragma once
// What an object looks like: content sets it, the renderer draws it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Cylinder, Capsule };
enum class ShapeLook { Plain, Striped, Sparkle, Glow };

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    Vector3 size = Vector3::one();  // full extents in local units
    Vector3 offset{};               // local offset of the shape's centre
    Color color = Color::white();
    ShapeLook look = ShapeLook::Plain;
};

}  // namespace eng
