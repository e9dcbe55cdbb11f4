#include "runtime/timers.h"

#include <algorithm>

namespace coinline::runtime {

void TimerQueue::enable(Control& timer, Nanos now) {
    if (timer.enabled) return;  // the countdown keeps running
    timer.enabled = true;
    if (timer.timer().intervalMs == 0) return;  // an interval of 0 never ticks
    timer.due = now + std::chrono::milliseconds(timer.timer().intervalMs);
    timer.enabledSeq = ++seq_;
    enabled_.push_back(&timer);
}

void TimerQueue::disable(Control& timer) {
    timer.enabled = false;
    std::erase(enabled_, &timer);
}

void TimerQueue::clear() {
    // Nothing ticks any more; the timers' flags stay as the handlers left them.
    enabled_.clear();
}

bool TimerQueue::earlier(const Control* a, const Control* b) const {
    if (a->due != b->due) return a->due < b->due;
    return lastEnabledFirst_ ? a->enabledSeq > b->enabledSeq : a->enabledSeq < b->enabledSeq;
}

Control* TimerQueue::takeDue(Nanos now) {
    if (enabled_.empty()) return nullptr;
    Control* first = *std::ranges::min_element(enabled_, [this](auto* a, auto* b) { return earlier(a, b); });
    if (first->due > now) return nullptr;
    const Nanos interval = std::chrono::milliseconds(first->timer().intervalMs);
    first->due += interval;
    // A tick that could not be handled in time is not made up for by a burst: one tick, then the next
    // interval, as the platform's timers do.
    if (first->due <= now) first->due = now + interval;
    return first;
}

std::optional<Nanos> TimerQueue::nextDue() const {
    if (enabled_.empty()) return std::nullopt;
    return (*std::ranges::min_element(enabled_, [this](auto* a, auto* b) { return earlier(a, b); }))->due;
}

std::optional<Nanos> TimerQueue::nextWake(Nanos resolution) const {
    const std::optional<Nanos> first = nextDue();
    if (!first) return first;
    Nanos wake = *first;
    for (const Control* t : enabled_)
        if (t->due <= *first + resolution) wake = std::max(wake, t->due);
    return wake;
}

}  // namespace coinline::runtime
