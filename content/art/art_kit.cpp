/*
 * Names and registers models, points shapes at them, and divides out a tint that the shape will
 * multiply back in.
 */
#include "content/art/art_kit.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/shape.h"

namespace content::art {

// Figures that agree to three decimals give the same name: Key("box", {1, 0.25f}) is
// "box.1.000.0.250".
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string k = kind;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, ".%.3f", static_cast<double>(v));
        k += buf;
    }
    return k;
}

int Model(const std::string& name, eng::Mesh (*build)()) {
    return eng::MeshLibrary::Register(name, build);
}

void UseModel(eng::Shape& shape, int model) {
    shape.kind = eng::ShapeKind::Mesh;
    shape.mesh = model;
    shape.size = eng::Vector3::one();
    shape.offset = {};
    shape.color = eng::Color::white();
}

eng::Mesh Untinted(eng::Mesh mesh, eng::Color tint) {
    for (eng::MeshVertex& v : mesh.vertices) {
        // The 0.02 floor avoids dividing by zero. 0.4 under a tint of 0.5 becomes 0.8; a darker
        // tint can push it past 1.
        v.r /= std::max(tint.r, 0.02f);
        v.g /= std::max(tint.g, 0.02f);
        v.b /= std::max(tint.b, 0.02f);
    }
    return mesh;
}

}  // namespace content::art
