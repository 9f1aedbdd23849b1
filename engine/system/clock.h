#pragma once
// Real time, injected: the apps use the wall clock, headless runs a virtual one.
#include <memory>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds since start-up
    virtual void Sleep(double seconds) = 0;
    // Called by the frame loop when a frame of the given length begins (virtual clocks advance).
    virtual void FrameBegins(double dt) {}
    // True where the host paces the frames (the browser's requestAnimationFrame): frame pacing
    // then neither sleeps nor spins.
    virtual bool PacedByHost() const { return false; }
};

class SteadyClock : public Clock {
public:
    explicit SteadyClock(bool pacedByHost = false);
    double Now() override;
    void Sleep(double seconds) override;
    bool PacedByHost() const override { return pacedByHost_; }

private:
    double start_;
    bool pacedByHost_;
};

// Virtual real time: never waits. Each frame's real time is at least its frame time after the
// last; sleeping advances it by the sleep; each read advances it by a tenth of a millisecond, so a
// loop that spins until a deadline ends without waiting, and deterministically.
class VirtualClock : public Clock {
public:
    double Now() override;
    void Sleep(double seconds) override { now_ += seconds > 0 ? seconds : 0; }
    void FrameBegins(double dt) override;
    double Peek() const { return now_; }

private:
    double now_ = 0;
    double frameStart_ = 0;
};

}  // namespace eng
