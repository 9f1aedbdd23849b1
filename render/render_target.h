#pragma once
// An offscreen framebuffer (colour texture + depth) for screenshots at any size, benchmarks
// and tests that must not depend on the window's size.
#include <string>

#include "render/gl.h"

namespace render {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Needs a current context; false with a message when the driver refuses the size.
    bool Create(int width, int height, std::string* error);
    void Bind() const;
    static void BindDefault();
    void Release();
    GLuint texture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace render
