#pragma once
// The timers of all windows. An enabled timer ticks once per interval counted from its enabling;
// enabling it again keeps its countdown; disabling it drops a tick that is due but not yet handled.
// Ticks due together are handled in due order, ties by the order in which the timers were enabled.
// The queue knows a timer by its window and control index and keeps its own schedule; the timer
// control holds only its stored interval and its enabled flag.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/clock.h"
#include "runtime/window.h"

namespace coinline::runtime {

// A timer control: its window and its control index in that window.
struct TimerId {
    Window* window = nullptr;
    int index = 0;
    bool operator==(const TimerId&) const = default;
};

class TimerQueue {
public:
    // Set the timer's enabled flag, starting or dropping its countdown.
    void enable(TimerId timer, Nanos now);
    void disable(TimerId timer);
    void clear();  // at program end

    // The timer whose tick is due first, if it is due at `now`; its next tick is then counted on.
    std::optional<TimerId> takeDue(Nanos now);
    std::optional<Nanos> nextDue() const;
    // When to wake for the next tick: the first due moment, or the last of the ticks due within
    // `resolution` of it, so that ticks falling due together take one wake-up. Never before a tick is due.
    std::optional<Nanos> nextWake(Nanos resolution) const;

    // Where the platform lets two ticks fall due together either may come first; tests try both.
    void setLastEnabledFirstOnTies(bool on) { lastEnabledFirst_ = on; }

private:
    struct Countdown {
        TimerId timer;
        Nanos due;                 // when its next tick falls due
        std::uint64_t enabledSeq;  // the order of enabling, for ties
    };
    Countdown* first();
    const Countdown* first() const;

    std::vector<Countdown> countdowns_;  // one per enabled timer with an interval
    std::uint64_t seq_ = 0;
    bool lastEnabledFirst_ = false;
};

}  // namespace coinline::runtime
