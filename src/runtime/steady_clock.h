#pragma once
// The program's real clock: steady time, woken by one precise Qt timer, so that nothing runs while
// nothing is due.

#include <QTimer>

#include "runtime/clock.h"

namespace coinline::runtime {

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

}  // namespace coinline::runtime
