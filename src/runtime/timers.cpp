#include "runtime/timers.h"

#include <algorithm>

namespace coinline::runtime {

namespace {

Control& controlOf(TimerId timer) { return *timer.window->control(timer.index); }

Nanos intervalOf(TimerId timer) { return std::chrono::milliseconds(controlOf(timer).timer().intervalMs); }

}  // namespace

void TimerQueue::enable(TimerId timer, Nanos now) {
    Control& control = controlOf(timer);
    if (control.enabled) return;  // the countdown keeps running
    control.enabled = true;
    const Nanos interval = intervalOf(timer);
    if (interval == Nanos{0}) return;  // an interval of 0 never ticks
    countdowns_.push_back({timer, now + interval, ++seq_});
}

void TimerQueue::disable(TimerId timer) {
    controlOf(timer).enabled = false;
    std::erase_if(countdowns_, [timer](const Countdown& c) { return c.timer == timer; });
}

void TimerQueue::clear() {
    // Nothing ticks any more; the timers' flags stay as the handlers left them.
    countdowns_.clear();
}

const TimerQueue::Countdown* TimerQueue::first() const {
    if (countdowns_.empty()) return nullptr;
    return &*std::ranges::min_element(countdowns_, [this](const Countdown& a, const Countdown& b) {
        if (a.due != b.due) return a.due < b.due;
        return lastEnabledFirst_ ? a.enabledSeq > b.enabledSeq : a.enabledSeq < b.enabledSeq;
    });
}

TimerQueue::Countdown* TimerQueue::first() { return const_cast<Countdown*>(std::as_const(*this).first()); }

std::optional<TimerId> TimerQueue::takeDue(Nanos now) {
    Countdown* due = first();
    if (!due || due->due > now) return std::nullopt;
    const Nanos interval = intervalOf(due->timer);
    due->due += interval;
    // A tick that could not be handled in time is not made up for by a burst: one tick, then the next
    // interval, as the platform's timers do.
    if (due->due <= now) due->due = now + interval;
    return due->timer;
}

std::optional<Nanos> TimerQueue::nextDue() const {
    const Countdown* due = first();
    return due ? std::optional(due->due) : std::nullopt;
}

std::optional<Nanos> TimerQueue::nextWake(Nanos resolution) const {
    const std::optional<Nanos> firstDue = nextDue();
    if (!firstDue) return firstDue;
    Nanos wake = *firstDue;
    for (const Countdown& c : countdowns_)
        if (c.due <= *firstDue + resolution) wake = std::max(wake, c.due);
    return wake;
}

}  // namespace coinline::runtime
