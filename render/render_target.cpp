/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer, for drawing away from the
 * window. Create builds the three objects and records the size once the driver accepts them; Bind
 * then directs drawing there and BindDefault directs it back. Release returns the object to its
 * empty state, and both a failed Create and the destructor go through it.
 */
#include "render/render_target.h"

#include <cstring>

namespace render {

RenderTarget::~RenderTarget() {
    Release();
}

bool RenderTarget::Create(int width, int height, std::string* error) {
    // Drops earlier objects first, so Create can be called again to resize. A refused size
    // therefore leaves the target empty, not at its old size.
    Release();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        if (error)
            *error = "render target " + std::to_string(width) + "x" + std::to_string(height) +
                     ": size out of range (largest " + std::to_string(maxSize) + ")";
        return false;
    }
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level, and the default minifying filter expects mipmaps, which would
    // leave it incomplete for sampling. Clamping is likewise what ES 2 asks of sizes that are not
    // powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // 16-bit depth smears thin shapes into the ground a hundred units away; take 24 bits where
    // the driver has them.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool depth24 = ext && std::strstr(ext, "GL_OES_depth24");
    constexpr GLenum kDepth24 = 0x81A6;  // GL_DEPTH_COMPONENT24_OES
    glRenderbufferStorage(GL_RENDERBUFFER, depth24 ? kDepth24 : GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbinds before looking at the status, so success and failure both leave the default
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "render target: framebuffer incomplete (status " + std::to_string(status) + ")";
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Bind() const {
    // Leaves the viewport alone; Renderer::Render sets it from the size it is given.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::BindDefault() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
    // Zero marks an object that does not exist, so this copes with a half-built target and a
    // repeated call, and an empty target makes no GL calls. Otherwise the context must be current.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (colour_) glDeleteTextures(1, &colour_);
    framebuffer_ = depth_ = colour_ = 0;
    width_ = height_ = 0;
}

}  // namespace render
