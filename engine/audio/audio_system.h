#pragma once
// The audio of one engine: the mixer, the sources that play, and where their sound goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioSource;
class AudioMixer;

// Where sound goes: the platform's device, or nowhere (headless).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(AudioSource& s) = 0;
    virtual void Stop(AudioSource& s) = 0;
    virtual void SourceDestroyed(AudioSource& s) {}
};

struct StartedSound {
    std::int64_t frame;
    std::string name;
};

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioMixer& mixer() { return *mixer_; }
    void SetOutput(AudioOutput* out) { output_ = out; }
    AudioOutput* output() const { return output_; }
    // Every source that started, in order (the headless record), while it is kept: a game that
    // writes no dump keeps none (SetKeepStarted(false)), so a long session does not grow by it.
    const std::vector<StartedSound>& started() const { return started_; }
    void RecordStart(const std::string& name, std::int64_t frame) {
        if (keepStarted_) started_.push_back({frame, name});
    }
    void SetKeepStarted(bool keep) { keepStarted_ = keep; }
    void ClearStarted() { started_.clear(); }  // a watcher that has read the record (a soak)
    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    std::unique_ptr<AudioMixer> mixer_;
    AudioOutput* output_ = nullptr;
    std::vector<StartedSound> started_;
    bool keepStarted_ = true;
    std::vector<AudioSource*> sources_;
};

}  // namespace eng
