/*
 * Test clock with one pending wake-up, fired at its own moment as time advances.
 */
#include "runtime/clock.h"

namespace coinline::runtime {

void VirtualClock::wakeAt(Nanos when, std::function<void()> wake) {
    due_ = when;
    wake_ = std::move(wake);
}

void VirtualClock::advance(Nanos step) {
    const Nanos target = now_ + step;
    while (due_ && *due_ <= target) {
        now_ = std::max(now_, *due_);
        due_.reset();
        // Copied before the call: the callback may call wakeAt, which replaces wake_ while it
        // runs.
        auto wake = wake_;
        wake();  // may ask for the next wake-up
    }
    now_ = target;
}

}  // namespace coinline::runtime
