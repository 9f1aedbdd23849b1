#pragma once
// Sound through OpenAL Soft: each engine AudioSource gets an OpenAL source, each clip a buffer
// (made on first play, kept while the clip lives). Levels follow the source's volume and its
// mixer group's level in decibels ("music", "SFX"), re-read every frame.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

namespace eng {
class AudioMixer;
}

namespace platform {

class OpenAlOutput : public eng::AudioOutput {
public:
    OpenAlOutput() = default;
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Opens the default device; false with a message when there is none (the game then plays
    // silently, as headless does). Unless libraryMessages, the sound libraries' own complaints
    // while looking for a device (OpenAL Soft's and ALSA's, on stderr) are kept off the terminal.
    bool Open(std::string* error, bool libraryMessages = false);
    void Close();
    bool isOpen() const { return context_ != nullptr; }

    void Play(eng::AudioSource& s) override;
    void Stop(eng::AudioSource& s) override;
    void SourceDestroyed(eng::AudioSource& s) override;

    // Once a frame: applies volumes and mixer levels, and reports one-shots that ran out.
    void Update(eng::AudioMixer& mixer);

    // What a source plays at right now (for tests): OpenAL's gain and whether it is playing.
    float GainOf(const eng::AudioSource& s) const;
    bool IsPlaying(const eng::AudioSource& s) const;

private:
    unsigned BufferFor(const eng::AudioClipPtr& clip);
    void Apply(eng::AudioSource& s, unsigned source, eng::AudioMixer* mixer);

    void* device_ = nullptr;   // ALCdevice, kept opaque so OpenAL stays out of this header
    void* context_ = nullptr;  // ALCcontext
    struct Buffer {
        std::weak_ptr<const eng::AudioClip> clip;
        unsigned id = 0;
    };
    std::map<const eng::AudioClip*, Buffer> buffers_;
    std::map<eng::AudioSource*, unsigned> sources_;
    eng::AudioMixer* lastMixer_ = nullptr;
};

}  // namespace platform
