#include "render/draw_list.h"

namespace render {

Mat4 Camera::View() const {
    // Inverse of the camera's rigid placement: rotate by the conjugate, then translate.
    Quat inv{-rotation.x, -rotation.y, -rotation.z, rotation.w};
    Mat4 view = Mat4::Rotate(inv) * Mat4::Translate(position * -1.0f);
    return Mat4::Scale({1, 1, -1}) * view;
}

Mat4 Camera::Projection(float aspect) const {
    return Mat4::Perspective(fovY, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

}  // namespace render
