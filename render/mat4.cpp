/*
 * Builds and combines the 4x4 transforms the renderer hands to OpenGL. The builders start from the
 * identity a new Mat4 holds and overwrite just the entries they need; indices 12 to 14 are the
 * translation column. Products apply the right-hand matrix first, so projection * view * world
 * takes a local point to clip space. The determinant, normal matrix and inverse derive from a
 * finished matrix and leave it unchanged.
 */
#include "render/mat4.h"

namespace render {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::Rotate(Quat q) {
    // Dividing by the squared length lets an unnormalised quaternion still give a pure rotation,
    // and a zero one gives the identity because s becomes 0. For (0, 1, 0, 1), n is 2 and s is 1,
    // so yy and wy are 1 and +z turns to +x: 90 degrees about y.
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    float s = n > 0 ? 2.0f / n : 0.0f;
    float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    Mat4 r;
    r.At(0, 0) = 1 - (yy + zz);
    r.At(0, 1) = xy - wz;
    r.At(0, 2) = xz + wy;
    r.At(1, 0) = xy + wz;
    r.At(1, 1) = 1 - (xx + zz);
    r.At(1, 2) = yz - wx;
    r.At(2, 0) = xz - wy;
    r.At(2, 1) = yz + wx;
    r.At(2, 2) = 1 - (xx + yy);
    return r;
}

Mat4 Mat4::Trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Rotate(rotation);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so
    // the scale acts along the object's own axes before it is turned.
    for (int c = 0; c < 3; ++c) {
        float s = c == 0 ? scale.x : c == 1 ? scale.y : scale.z;
        for (int row = 0; row < 3; ++row) r.At(row, c) *= s;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // PI / 360 halves the angle and converts it to radians in one step; a 90 degree field gives f
    // = 1.
    float f = 1.0f / std::tan(fovYDegrees * eng::Mathf::PI / 360.0f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Together with m[14] this maps the near plane to -1 and the far plane to +1 after the divide
    // by w. With near 1 and far 3 the entries are -2 and -3: z = -3 gives 6 - 3 = 3, over w = 3,
    // which is 1.
    r.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // Copies -z into w, so the divide shrinks things with distance in front of the eye.
    r.m[11] = -1;
    r.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.m[15] = 0;
    return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 r;
    // Opposite bounds must differ, or these divide by zero. With left 0 and right 200, x is scaled
    // by 0.01 and shifted by -1, so 0 lands on -1 and 200 on +1.
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farPlane - nearPlane);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // The product is gathered in a separate matrix, so either operand may also be the variable the
    // result is assigned to.
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    // The bottom row is ignored and there is no divide by w, so this suits affine matrices such as
    // world and view, not a perspective projection.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
    // Leaves out the translation column: directions turn and scale but do not move.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

float Mat4::Determinant3() const {
    // Expands along the top row. A negative result means the transform mirrors, which reverses
    // triangle winding; zero means it flattens space.
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

void Mat4::NormalMatrix(float out[9]) const {
    // The inverse-transpose equals the cofactor matrix over the determinant; the shader
    // normalises afterwards, so only the sign of the determinant matters.
    float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    // A mirrored matrix has a negative determinant, and without this sign its normals would point
    // inwards. Scale (2, 1, 1) yields the diagonal 1, 2, 2, which is the inverse-transpose 0.5, 1,
    // 1 times the determinant 2.
    float det = Determinant3();
    float s = det < 0 ? -1.0f : 1.0f;
    // Cofactors C(row, col); out is column-major: out[col * 3 + row].
    out[0] = s * (e * i - f * h);
    out[3] = s * -(d * i - f * g);
    out[6] = s * (d * h - e * g);
    out[1] = s * -(b * i - c * h);
    out[4] = s * (a * i - c * g);
    out[7] = s * -(a * h - b * g);
    out[2] = s * (b * f - c * e);
    out[5] = s * -(a * f - c * d);
    out[8] = s * (a * e - b * d);
}

Mat4 Mat4::Inverse() const {
    // Fills inv with the adjugate, the transposed cofactors, which becomes the inverse once
    // divided by the determinant. It handles a full 4x4, projections included.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the adjugate times the first column of the matrix gives the determinant, so
    // no further cofactors are needed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix yields the identity, with no error reported. The test is for exactly zero,
    // so a tiny determinant still divides and gives very large entries.
    if (det == 0) return r;
    for (int k = 0; k < 16; ++k) r.m[k] = inv[k] / det;
    return r;
}

}  // namespace render
