#include "runtime/clock.h"

namespace coinline::runtime {

SteadyClock::SteadyClock() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (wake_) wake_();
    });
}

Nanos SteadyClock::now() const { return std::chrono::steady_clock::now().time_since_epoch(); }

void SteadyClock::wakeAt(Nanos when, std::function<void()> wake) {
    wake_ = std::move(wake);
    // Qt timers count whole milliseconds: round up so that a wake-up never comes early.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(Nanos{0}, when - now()));
    timer_.start(wait);
}

void SteadyClock::cancel() { timer_.stop(); }

void VirtualClock::wakeAt(Nanos when, std::function<void()> wake) {
    due_ = when;
    wake_ = std::move(wake);
}

void VirtualClock::advance(Nanos step) {
    const Nanos target = now_ + step;
    while (due_ && *due_ <= target) {
        now_ = std::max(now_, *due_);
        due_.reset();
        auto wake = wake_;
        wake();  // may ask for the next wake-up
    }
    now_ = target;
}

}  // namespace coinline::runtime
