/*
 * Provides the arithmetic that positions, directions, rotations and colours go through, as plain
 * structs passed by value with no shared state. Rotations are built by Quaternion::Euler from
 * Mathf::Sin and Mathf::Cos, combined by multiplying quaternions, and applied by multiplying a
 * quaternion with a vector. The scalar helpers in the second Mathf block wrap the standard
 * library, and Lerp there limits its factor just as the vector Lerp does.
 */
#pragma once
// Small value types the game computes with: vectors, rotations, colours.
#include <algorithm>
#include <cmath>

namespace eng {

// π, written once: as a double for the sound synthesizer's phases, as a float everywhere else.
inline constexpr double kPi = 3.14159265358979323846;

namespace Mathf {
inline constexpr float PI = static_cast<float>(kPi);
// Sine and cosine of radians, the same bits on every platform (the C libraries' sinf and cosf
// differ in the last bit for some angles, and rotations feed the game state).
float Sin(float radians);
float Cos(float radians);
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Compares components exactly, with no tolerance: 0 equals -0, and a vector holding NaN
    // differs from itself.
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 zero() { return {0, 0}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    bool operator==(const Vector3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Lengths of 1e-5 or less give the zero vector instead of a division by almost nothing, so the
    // result has length 1 or 0 and callers must expect both.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: Cross(right, up) is forward, Cross(up, right) is
    // back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Moves towards target by at most maxDelta, landing on it exactly.
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: without it, equal points would divide 0
        // by 0. With maxDelta 3, going from x = 0 to 10 gives 3, while from x = 8 the distance 2
        // is within reach and gives 10 itself.
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
};

inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// The defaults make the identity. The rotation formulas below hold for unit quaternions only.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // In a * b, b turns the vector first and a second, so swapping the factors gives a different
    // rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same as q * v * inverse(q) with two cross products. For 90 degrees about y, u =
    // (0, 0.707, 0) and w = 0.707; v = (0, 0, 1) gives t = (1.414, 0, 0), and the sum (0, 0, 1) +
    // (1, 0, 0) + (0, 0, -1) is (1, 0, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    bool operator==(const Quaternion&) const = default;
    // Negating the vector part inverts only a quaternion of length 1; nothing here divides by the
    // length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez) {
        constexpr float d2r = Mathf::PI / 180.0f;
        auto axis = [](float ax, float ay, float az, float deg) {
            // No turn about this axis: what the sine and cosine would give, without them.
            if (deg == 0 && !std::signbit(deg)) return Quaternion{0, 0, 0, 1};
            // A quaternion holds the half angle: 90 degrees gives h = 0.785 and both s and w about
            // 0.707.
            float h = deg * d2r * 0.5f, s = Mathf::Sin(h);
            return Quaternion{ax * s, ay * s, az * s, Mathf::Cos(h)};
        };
        // Reads from right to left: the z turn is rightmost, so it reaches the vector first.
        return axis(0, 1, 0, ey) * axis(1, 0, 0, ex) * axis(0, 0, 1, ez);
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// lo must not be above hi, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float Abs(float v) {
    return std::fabs(v);
}
inline float Sqrt(float v) {
    return std::sqrt(v);
}
inline float Min(float a, float b) {
    return std::min(a, b);
}
inline float Max(float a, float b) {
    return std::max(a, b);
}
// The tolerance grows with the larger value and never drops below 1e-7: around 100 it is 1e-4, and
// for values under 0.1 the floor takes over. Two equal infinities are not approximately equal,
// because their difference is NaN.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
}  // namespace Mathf

}  // namespace eng
