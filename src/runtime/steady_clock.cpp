#include "runtime/steady_clock.h"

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

}  // namespace coinline::runtime
