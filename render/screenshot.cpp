/*
 * Copies the bound framebuffer into memory as a top-down RGBA image and writes such an image out
 * as a PNG. Capture needs a current GL context and returns an empty Screenshot for a zero or
 * negative size; SavePng recognises that state and reports it instead of writing a file.
 */
#include "render/screenshot.h"

#include <cerrno>
#include <cstring>

#include "render/gl.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace render {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot shot;
    if (width <= 0 || height <= 0) return shot;
    shot.width = width;
    shot.height = height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    // Rows are packed without padding, which is the layout that raw's size and the row copy below
    // assume. The setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // OpenGL's rows start at the bottom; images start at the top.
    shot.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&shot.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row],
                    row);
    return shot;
}

bool Screenshot::SavePng(const std::string& path, std::string* error) const {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "screenshot " + path + ": nothing was captured";
        return false;
    }
    // Cleared so that a value left by an earlier call is not reported as the reason when the
    // writer fails without setting one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error)
            *error = "screenshot " + path + ": cannot be written" +
                     (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
        return false;
    }
    return true;
}

}  // namespace render
