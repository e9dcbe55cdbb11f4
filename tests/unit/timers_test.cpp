// The timer rules the work cycle relies on, on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/timers.h"

using namespace coinline::format;
using namespace coinline::pictures;
using namespace coinline::runtime;
using namespace std::chrono_literals;

namespace {

Control makeTimer(const char* name, std::uint32_t intervalMs) {
    Control c;
    c.name = name;
    c.kind = Kind::Timer;
    c.props = TimerProps{intervalMs, 0, 0};
    return c;
}

// Runs every tick due up to `until`, each at its own moment, and records "name@ms".
struct Recorder {
    explicit Recorder(TimerQueue& q) : queue(q) {}
    TimerQueue& queue;
    std::vector<std::string> ticks;
    Nanos now{0};
    std::function<void(Control&)> onTick = [](Control&) {};

    void runUntil(Nanos until) {
        while (auto due = queue.nextDue()) {
            if (*due > until) break;
            now = *due;
            while (Control* t = queue.takeDue(now)) {
                ticks.push_back(t->name + "@" + std::to_string(now / 1ms));
                onTick(*t);
            }
        }
        now = until;
    }
};

}  // namespace

TEST(Timers, TickOncePerIntervalCountedFromEnabling) {
    TimerQueue q;
    Control a = makeTimer("A", 1000);
    q.enable(a, 250ms);
    Recorder r(q);
    r.runUntil(3500ms);
    EXPECT_EQ(r.ticks, (std::vector<std::string>{"A@1250", "A@2250", "A@3250"}));
}

TEST(Timers, EnablingAnEnabledTimerKeepsItsCountdown) {
    TimerQueue q;
    Control a = makeTimer("A", 1000);
    q.enable(a, 0ms);
    q.enable(a, 600ms);
    Recorder r(q);
    r.runUntil(1500ms);
    EXPECT_EQ(r.ticks, (std::vector<std::string>{"A@1000"}));
}

TEST(Timers, DisablingDropsADueTick) {
    TimerQueue q;
    Control a = makeTimer("A", 1000), b = makeTimer("B", 1000);
    q.enable(a, 0ms);
    q.enable(b, 0ms);
    Recorder r(q);
    // Both are due at 1000; A's handler disables B before B's due tick is handled.
    r.onTick = [&](Control& t) {
        if (t.name == "A") q.disable(b);
    };
    r.runUntil(2500ms);
    EXPECT_EQ(r.ticks, (std::vector<std::string>{"A@1000", "A@2000"}));
}

TEST(Timers, TiesGoInTheOrderOfEnabling) {
    TimerQueue q;
    Control a = makeTimer("A", 500), b = makeTimer("B", 1000), c = makeTimer("C", 1000);
    q.enable(c, 0ms);
    q.enable(b, 0ms);
    q.enable(a, 500ms);  // due at 1000 too, but enabled last
    Recorder r(q);
    r.runUntil(1000ms);
    EXPECT_EQ(r.ticks, (std::vector<std::string>{"C@1000", "B@1000", "A@1000"}));
}

TEST(Timers, ATimerEnabledInsideAHandlerCountsFromThatMoment) {
    TimerQueue q;
    Control a = makeTimer("A", 1000), b = makeTimer("B", 1000);
    q.enable(a, 0ms);
    Recorder r(q);
    r.onTick = [&](Control& t) {
        if (t.name == "A") q.enable(b, r.now);
    };
    r.runUntil(2000ms);
    // A's second tick and B's first are due together; A was enabled first and goes first.
    EXPECT_EQ(r.ticks, (std::vector<std::string>{"A@1000", "A@2000", "B@2000"}));
}

TEST(Timers, IntervalZeroNeverTicks) {
    TimerQueue q;
    Control a = makeTimer("A", 0);
    q.enable(a, 0ms);
    EXPECT_TRUE(a.enabled);
    EXPECT_FALSE(q.nextDue().has_value());
}

TEST(Timers, TicksDueTogetherTakeOneWakeUpAndNoneComesEarly) {
    TimerQueue q;
    Control a = makeTimer("A", 1000), b = makeTimer("B", 1000), c = makeTimer("C", 1000);
    q.enable(a, 0ms);
    q.enable(b, 400us);
    q.enable(c, 3ms);
    EXPECT_EQ(q.nextWake(0ms), Nanos(1000ms));
    EXPECT_EQ(q.nextWake(1ms), Nanos(1000ms + 400us));  // A waits for B, C is too far off
    EXPECT_EQ(q.takeDue(1000ms + 400us), &a);
    EXPECT_EQ(q.takeDue(1000ms + 400us), &b);
    EXPECT_EQ(q.takeDue(1000ms + 400us), nullptr);
}
