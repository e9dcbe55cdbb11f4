#pragma once
// The run time's sense of time, behind one seam: real time in the program, a virtual clock in tests
// that advances instantly and runs exactly the wake-ups that fall due on the way.

#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace coinline::runtime {

using Nanos = std::chrono::nanoseconds;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Nanos now() const = 0;
    // Calls `wake` once at `when` (replacing any earlier request), or never after `cancel`.
    virtual void wakeAt(Nanos when, std::function<void()> wake) = 0;
    virtual void cancel() = 0;
    // Ticks that fall due this close together are handled in one wake-up, each in its turn.
    virtual Nanos resolution() const = 0;
};

// Steady time, woken by one precise Qt timer: nothing runs while nothing is due.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    Nanos now() const override;
    void wakeAt(Nanos when, std::function<void()> wake) override;
    void cancel() override;
    // A few milliseconds: a phase's repeated tick and the next phase's first tick, which fall due about
    // one handling apart, then cost one wake-up. The platform's own timers are coarser still.
    Nanos resolution() const override { return std::chrono::milliseconds(3); }

private:
    QTimer timer_;
    std::function<void()> wake_;
};

class VirtualClock final : public Clock {
public:
    Nanos now() const override { return now_; }
    void wakeAt(Nanos when, std::function<void()> wake) override;
    void cancel() override { due_.reset(); }
    Nanos resolution() const override { return Nanos{0}; }

    // Moves time forward by `step`, running each wake-up at its own moment on the way.
    void advance(Nanos step);
    void advanceMs(double ms) { advance(std::chrono::duration_cast<Nanos>(std::chrono::duration<double, std::milli>(ms))); }

private:
    Nanos now_{0};
    std::optional<Nanos> due_;
    std::function<void()> wake_;
};

}  // namespace coinline::runtime
