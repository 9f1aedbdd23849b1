#pragma once
// Private to content/.
// The theme, made while it plays: the arrangement the screen asks for, crossfaded from the one
// before, with a shared delay and reverb and a limiter that keeps the peaks under -1 dBFS.
// The game sets what it wants from its own thread; the sound thread (or, without threads, the
// frame loop) calls Render, which allocates nothing.
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "content/audio/music/music_player.h"
#include "content/audio/music/music_score.h"
#include "engine/audio/sample_stream.h"

namespace content::music {

// The largest sample the limiter lets through: about -1.4 dBFS.
inline constexpr float kMusicCeiling = 0.85f;

class MusicSynth : public eng::SampleStream {
public:
    explicit MusicSynth(Arrangement first = Arrangement::Menu, double sampleRate = 44100);

    // Safe from any thread; takes effect at the next block.
    void SetArrangement(Arrangement a) { target_.store(static_cast<int>(a)); }
    void SetPowerLayer(bool on) { powerOn_.store(on); }
    Arrangement target() const { return static_cast<Arrangement>(target_.load()); }
    // The arrangement now leading (after the last block made).
    Arrangement playing() const { return static_cast<Arrangement>(playing_.load()); }

    void Render(float* out, std::size_t count) override;

private:
    void Follow();
    float Effects(float dry, float delaySend, float reverbSend);

    double rate_;
    std::atomic<int> target_;
    std::atomic<int> playing_;
    std::atomic<bool> powerOn_{false};
    std::array<MusicPlayer, 2> players_{};
    int lead_ = 0;
    float power_ = 0;

    std::vector<float> delay_;
    std::size_t delayAt_ = 0, delayLength_ = 1;
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    std::array<Comb, 4> combs_;
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    std::array<AllPass, 2> allPasses_;
};

}  // namespace content::music
