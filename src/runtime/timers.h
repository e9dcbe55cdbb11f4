#pragma once
// The timers of all windows. An enabled timer ticks once per interval counted from its enabling;
// enabling it again keeps its countdown; disabling it drops a tick that is due but not yet handled.
// Ticks due together are handled in due order, ties by the order in which the timers were enabled.

#include <cstdint>
#include <vector>

#include "runtime/clock.h"
#include "runtime/window.h"

namespace coinline::runtime {

class TimerQueue {
public:
    void enable(Control& timer, Nanos now);
    void disable(Control& timer);
    void clear();  // at program end

    // The timer whose tick is due first, if it is due at `now`; its next tick is then counted on.
    Control* takeDue(Nanos now);
    std::optional<Nanos> nextDue() const;
    // When to wake for the next tick: the first due moment, or the last of the ticks due within
    // `resolution` of it, so that ticks falling due together take one wake-up. Never before a tick is due.
    std::optional<Nanos> nextWake(Nanos resolution) const;

    // Where the platform lets two ticks fall due together either may come first; tests try both.
    void setLastEnabledFirstOnTies(bool on) { lastEnabledFirst_ = on; }

private:
    bool earlier(const Control* a, const Control* b) const;
    bool lastEnabledFirst_ = false;
    std::vector<Control*> enabled_;
    std::uint64_t seq_ = 0;
};

}  // namespace coinline::runtime
