#include "platform/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>  // the browser's OpenAL has no effects extension
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/system/threads.h"

namespace platform {

OpenAlOutput::~OpenAlOutput() {
    Close();
}

namespace {

// Points stderr at /dev/null while it lives. ALSA prints its errors itself, with no switch to
// turn them off, so this is the one way to keep a machine without sound from flooding the
// terminal. Only the device search runs meanwhile, on the main thread.
class QuietStderr {
public:
    // Flushing first sends text already buffered to the real stderr. The redirect happens only if
    // the old descriptor was saved, since otherwise it could not be put back.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    // This flush comes before the switch back, so what was buffered meanwhile still goes to
    // /dev/null.
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool OpenAlOutput::Open(std::string* error, bool libraryMessages) {
    Close();
    ALCdevice* device = nullptr;
    if (libraryMessages) {
        device = alcOpenDevice(nullptr);
    } else {
        // OpenAL Soft also logs later, from its own threads: its log level keeps those quiet,
        // unless the player set one.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        if (error) *error = "audio: no sound device could be opened; playing silently";
        return false;
    }
    // No effect sends: the game uses no effects, and each of OpenAL Soft's voices would carry
    // the mixing state of two.
#ifdef __EMSCRIPTEN__
    const ALCint* attributes = nullptr;
#else
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (error) *error = "audio: the sound device refused a context; playing silently";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    if (eng::Threads::Available()) {
        stopThread_ = false;
        pumpOnThread_ = true;
        soundThread_ = std::thread([this] { SoundThread(); });
    }
    return true;
}

void OpenAlOutput::SoundThread() {
    // A buffer lasts 46 ms: looking every 10 ms keeps the queue full with time to spare.
    std::unique_lock<std::mutex> lock(streamsMutex_);
    while (!stopThread_) {
        wake_.wait_for(lock, std::chrono::milliseconds(10));
        if (stopThread_) break;
        lock.unlock();
        PumpStreams();
        lock.lock();
    }
}

void OpenAlOutput::Close() {
    if (!context_) return;
    if (soundThread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(streamsMutex_);
            stopThread_ = true;
        }
        wake_.notify_all();
        soundThread_.join();
        pumpOnThread_ = false;
    }
    {
        std::lock_guard<std::mutex> lock(streamsMutex_);
        for (auto& [s, st] : streams_) {
            alSourceStop(st.source);
            alSourcei(st.source, AL_BUFFER, 0);
            alDeleteBuffers(kStreamBuffersBetweenFrames, st.buffers.data());
        }
        streams_.clear();
    }
    for (auto& [s, id] : sources_) {
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    sources_.clear();
    for (auto& [c, b] : buffers_) alDeleteBuffers(1, &b.id);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
    device_ = nullptr;
}

unsigned OpenAlOutput::BufferFor(const eng::AudioClipPtr& clip) {
    // The address alone does not identify a clip, as a new one may be allocated where an old one
    // was freed. The weak pointer tells them apart: if it has expired, the stored buffer belongs
    // to the old clip.
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (!it->second.clip.expired()) return it->second.id;
        // A new clip at the address of a freed one.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    std::vector<int16_t> pcm(clip->samples.size());
    // Clamping comes before the cast, as converting an out-of-range float to an integer is
    // undefined. A sample of 1.5 becomes 1.0 and then 32767; 0.5 gives 16383.
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(),
                   [](float v) { return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); });
    ALuint id = 0;
    alGenBuffers(1, &id);
    // OpenAL copies the samples, so pcm may go at the end of this function. A sample rate of zero
    // or less falls back to 44100.
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate > 0 ? clip->sampleRate : 44100);
    buffers_[clip.get()] = {clip, id};
    return id;
}

void OpenAlOutput::Apply(eng::AudioSource& s, unsigned source, eng::AudioMixer* mixer) {
    float gain =
        std::clamp(s.volume, 0.0f, 1.0f) * (mixer ? mixer->GroupGain(s.outputAudioMixerGroup) : 1.0f);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.05f, 4.0f));  // OpenAL plays forwards only
    // A stream loops by being made on; its queue must not.
    alSourcei(source, AL_LOOPING, s.loop && !(s.clip && s.clip->stream) ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::FillBuffer(Stream& st, unsigned buffer) {
    st.stream->Render(block_.data(), block_.size());
    std::transform(block_.begin(), block_.end(), pcm_.begin(),
                   [](float v) { return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); });
    alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)),
                 44100);
    alSourceQueueBuffers(st.source, 1, &buffer);
}

void OpenAlOutput::StartStream(eng::AudioSource& s, unsigned source) {
    std::lock_guard<std::mutex> lock(streamsMutex_);
    // The theme carries on where it is: playing it again does not start it over.
    if (streams_.count(&s)) return;
    Stream& st = streams_[&s];
    st.source = source;
    st.stream = s.clip->stream;
    alGenBuffers(kStreamBuffersBetweenFrames, st.buffers.data());
    // The buffers are filled by the sound thread (or the next Update), not here: making sound
    // never holds up the frame that starts it.
}

void OpenAlOutput::StopStream(eng::AudioSource& s) {
    std::lock_guard<std::mutex> lock(streamsMutex_);
    auto it = streams_.find(&s);
    if (it == streams_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteBuffers(kStreamBuffersBetweenFrames, it->second.buffers.data());
    streams_.erase(it);
}

int OpenAlOutput::PumpStreams() {
    std::lock_guard<std::mutex> lock(streamsMutex_);
    int filled = 0;
    const int depth = pumpOnThread_ ? kStreamBuffers : kStreamBuffersBetweenFrames;
    for (auto& [s, st] : streams_) {
        if (!st.primed) {
            for (int i = 0; i < kStreamBuffers; ++i) FillBuffer(st, st.buffers[i]);
            filled += kStreamBuffers;
            st.queued = kStreamBuffers;
            st.primed = true;
            alSourcePlay(st.source);
            continue;
        }
        ALint done = 0;
        alGetSourcei(st.source, AL_BUFFERS_PROCESSED, &done);
        for (ALint i = 0; i < done; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(st.source, 1, &b);
            FillBuffer(st, b);
            ++filled;
        }
        // Between frames the queue deepens a block at a time: no frame pays for all of it.
        if (st.queued < depth) {
            FillBuffer(st, st.buffers[st.queued++]);
            ++filled;
        }
        // Ran dry (a long stall): start again from what is queued now.
        ALint state = 0;
        alGetSourcei(st.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(st.source);
    }
    return filled;
}

void OpenAlOutput::Play(eng::AudioSource& s) {
    if (!context_ || !s.clip || (s.clip->samples.empty() && !s.clip->stream)) return;
    ALuint& source = sources_[&s];
    if (!source) {
        alGenSources(1, &source);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // a phone game's sound is not placed in space
    }
    if (s.clip->stream) {
        eng::AudioMixer* mixer = s.outputAudioMixerGroup ? s.outputAudioMixerGroup->mixer : lastMixer_;
        Apply(s, source, mixer);
        StartStream(s, source);
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(s.clip)));
    eng::AudioMixer* mixer = s.outputAudioMixerGroup ? s.outputAudioMixerGroup->mixer : lastMixer_;
    Apply(s, source, mixer);
    alSourcePlay(source);  // from the start, as Play restarts a playing source
}

void OpenAlOutput::Stop(eng::AudioSource& s) {
    StopStream(s);
    auto it = sources_.find(&s);
    if (it != sources_.end()) alSourceStop(it->second);
}

void OpenAlOutput::SourceDestroyed(eng::AudioSource& s) {
    StopStream(s);
    auto it = sources_.find(&s);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlOutput::Update(eng::AudioMixer& mixer) {
    lastMixer_ = &mixer;
    if (!context_) return;
    if (!pumpOnThread_) PumpStreams();  // no threads: between frames
    for (auto& [s, source] : sources_) {
        if (s->clip && s->clip->stream) {
            Apply(*s, source, &mixer);
            continue;
        }
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            Apply(*s, source, &mixer);
        } else if (state == AL_STOPPED && s->isPlaying() && !s->loop) {
            s->Finished();
        }
    }
}

// A source that has not been played has no entry and counts as silent. The const_cast serves only
// the lookup, as the map's keys are non-const pointers.
float OpenAlOutput::GainOf(const eng::AudioSource& s) const {
    auto it = sources_.find(const_cast<eng::AudioSource*>(&s));
    if (it == sources_.end()) return 0;
    ALfloat g = 0;
    alGetSourcef(it->second, AL_GAIN, &g);
    return g;
}

bool OpenAlOutput::IsPlaying(const eng::AudioSource& s) const {
    auto it = sources_.find(const_cast<eng::AudioSource*>(&s));
    if (it == sources_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform
