#pragma once
// Sound through OpenAL Soft: each engine AudioSource gets an OpenAL source, each clip a buffer
// (made on first play, kept while the clip lives). Levels follow the source's volume and its
// mixer group's level in decibels ("music", "SFX"), re-read every frame.
//
// A clip with a stream (the music) is made while it plays: its source gets a short queue of
// small buffers, refilled from the stream as they run out, on a sound thread of its own, or
// where there are no threads (the browser) by Update between frames. Between frames the queue
// grows, a block a frame, to outlast a slow frame: a frame longer than what is queued would
// leave a gap in the music.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

    // Samples in one streamed buffer, and buffers queued per stream: about 0.19 s in all with a
    // sound thread; about 0.56 s between frames (a frame of a busy phone's browser, three times).
    static constexpr int kStreamBlock = 2048;
    static constexpr int kStreamBuffers = 4;
    static constexpr int kStreamBuffersBetweenFrames = 12;
    // Refills every streamed source's spent buffers (the sound thread's work; Update calls it
    // where there are no threads). Returns the buffers refilled.
    int PumpStreams();

private:
    struct Stream {
        unsigned source = 0;
        std::shared_ptr<eng::SampleStream> stream;
        std::array<unsigned, kStreamBuffersBetweenFrames> buffers{};
        int queued = 0;  // of the buffers, in use
        bool primed = false;
    };
    void StartStream(eng::AudioSource& s, unsigned source);
    void StopStream(eng::AudioSource& s);
    void FillBuffer(Stream& st, unsigned buffer);
    void SoundThread();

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

    std::mutex streamsMutex_;  // the streams, between the game's thread and the sound thread
    std::map<eng::AudioSource*, Stream> streams_;
    std::vector<float> block_ = std::vector<float>(kStreamBlock);
    std::vector<std::int16_t> pcm_ = std::vector<std::int16_t>(kStreamBlock);
    std::thread soundThread_;
    std::condition_variable wake_;
    bool stopThread_ = false;
    // Whether the sound thread pumps the streams: set before it starts and cleared after it has
    // ended, so it reads this and never soundThread_, which the game's thread is still assigning.
    bool pumpOnThread_ = false;
};

}  // namespace platform
