#pragma once
// Reading the frame back: for screenshots, bug reports and the tests that check what was drawn.
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    // Reads the bound framebuffer (the window's, or a RenderTarget's).
    static Screenshot Capture(int width, int height);
    // Writes a PNG; false with a message naming the path when it cannot.
    bool SavePng(const std::string& path, std::string* error) const;

    // Pixel at (x, y) with y counted from the top, as in the image file.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace render
