#pragma once
// The run time's sense of time, behind one seam: real time in the program (steady_clock.h), a virtual
// clock in tests that advances instantly and runs exactly the wake-ups that fall due on the way.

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

class VirtualClock final : public Clock {
public:
    Nanos now() const override { return now_; }
    void wakeAt(Nanos when, std::function<void()> wake) override;
    void cancel() override { due_.reset(); }
    Nanos resolution() const override { return Nanos{0}; }

    // Moves time forward by `step`, running each wake-up at its own moment on the way.
    void advance(Nanos step);
    void advanceMs(double ms) {
        advance(std::chrono::duration_cast<Nanos>(std::chrono::duration<double, std::milli>(ms)));
    }

private:
    Nanos now_{0};
    std::optional<Nanos> due_;
    std::function<void()> wake_;
};

}  // namespace coinline::runtime
