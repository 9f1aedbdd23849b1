#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Mono PCM samples in [-1, 1].
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
