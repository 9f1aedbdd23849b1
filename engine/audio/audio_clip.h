#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sample_stream.h"

namespace eng {

// Mono PCM samples in [-1, 1], or a stream that makes them while the clip plays.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
    std::shared_ptr<SampleStream> stream;  // when set, `samples` stays empty
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
