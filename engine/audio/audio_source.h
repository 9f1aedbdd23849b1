#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

struct AudioMixerGroup;

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    void Play();
    void Stop();
    bool isPlaying() const;
    // The platform reports a one-shot that ran out.
    void Finished() { playing_ = false; }
    // Real time the last Play happened at.
    double startedAt() const { return startedAt_; }
    // How many times Play was called: a watcher can tell a new start from one it has seen.
    int playCount() const { return plays_; }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int plays_ = 0;
};

}  // namespace eng
