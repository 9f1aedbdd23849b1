#pragma once
// Sound made while it plays: a clip that carries a stream has no samples of its own, and the
// output asks the stream for the next few thousand samples whenever it runs low.
#include <cstddef>

namespace eng {

class SampleStream {
public:
    virtual ~SampleStream() = default;
    // Writes the next `count` mono samples in [-1, 1]. Called from the sound thread (or, without
    // threads, between frames); it must not allocate.
    virtual void Render(float* out, std::size_t count) = 0;
};

}  // namespace eng
