#pragma once
// Private to render/.
// The renderer's own small value types. The world is left-handed like the engine's: x right, y up,
// z forward, and a camera looks along +z. Matrices are column-major, ready for glUniformMatrix4fv.
// They mirror the engine's (engine/math/math.h) in the renderer's own layout; ToVec, ToQuat and
// ToRgba below are the one crossing from the engine's values.
#include <cmath>

#include "engine/math/math.h"

namespace render {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-8f ? Vec3{x / l, y / l, z / l} : Vec3{0, 0, 0};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // Rotation about an axis by an angle in degrees.
    static Quat AxisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.Normalized();
        float h = degrees * eng::Mathf::PI / 360.0f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

inline Vec3 ToVec(eng::Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Quat ToQuat(eng::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
constexpr Rgba ToRgba(eng::Color c) {
    return {c.r, c.g, c.b, c.a};
}

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotate(Quat q);
    // Translation * rotation * scale, the way a transform places an object.
    static Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale);
    // OpenGL clip space for an eye looking down -z; fov is vertical, in degrees.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    float Determinant3() const;
    // Inverse-transpose of the upper 3x3, column-major, for normals under non-uniform scale.
    void NormalMatrix(float out[9]) const;
    Mat4 Inverse() const;
};

}  // namespace render
