// The timer rules the work cycle relies on, on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/timers.h"

using namespace coinline::format;
using namespace coinline::runtime;
using namespace std::chrono_literals;

namespace {

// A window of timers A, B, C ... (control indexes 1, 2, 3 ...) with the given intervals.
Window timers(std::vector<std::uint32_t> intervalsMs) {
    Window w;
    for (std::uint32_t interval : intervalsMs) {
        Control c;
        c.index = int(w.controls.size()) + 1;
        c.name = std::string(1, char('A' + w.controls.size()));
        c.kind = Kind::Timer;
        c.props = TimerProps{interval, 0, 0};
        w.controls.push_back(std::move(c));
    }
    return w;
}

TimerId timer(Window& w, char name) { return {&w, name - 'A' + 1}; }

// Runs every tick due up to `until`, each at its own moment, and records "name@ms".
struct Recorder {
    explicit Recorder(TimerQueue& q) : queue(q) {}
    TimerQueue& queue;
    std::vector<std::string> ticks;
    Nanos now{0};
    std::function<void(TimerId)> onTick = [](TimerId) {};

    void runUntil(Nanos until) {
        while (auto due = queue.nextDue()) {
            if (*due > until) break;
            now = *due;
            while (std::optional<TimerId> t = queue.takeDue(now)) {
                ticks.push_back(t->window->control(t->index)->name + "@" + std::to_string(now / 1ms));
                onTick(*t);
            }
        }
        now = until;
    }
};

}  // namespace

TEST(Timers, TicksFollowTheRulesOfEnablingDisablingAndTies) {
    struct Enabling {
        char timer;
        int atMs;
    };
    // What a handler does on each tick of one timer: enables or disables another.
    struct Reaction {
        char onTickOf, timer;
        bool enable;
    };
    struct Case {
        const char* rule;
        std::vector<std::uint32_t> intervalsMs;
        std::vector<Enabling> enablings;
        std::optional<Reaction> reaction;
        bool lastEnabledFirst;
        int untilMs;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"once per interval, counted from the enabling",
         {1000},
         {{'A', 250}},
         {},
         false,
         3500,
         {"A@1250", "A@2250", "A@3250"}},
        {"enabling an enabled timer keeps its countdown", {1000}, {{'A', 0}, {'A', 600}}, {}, false, 1500, {"A@1000"}},
        // Both are due at 1000; A's handler disables B before B's due tick is handled.
        {"disabling drops a due tick",
         {1000, 1000},
         {{'A', 0}, {'B', 0}},
         Reaction{'A', 'B', false},
         false,
         2500,
         {"A@1000", "A@2000"}},
        // A is due at 1000 too, but enabled last.
        {"ties go in the order of enabling",
         {500, 1000, 1000},
         {{'C', 0}, {'B', 0}, {'A', 500}},
         {},
         false,
         1000,
         {"C@1000", "B@1000", "A@1000"}},
        {"ties turned round",
         {500, 1000, 1000},
         {{'C', 0}, {'B', 0}, {'A', 500}},
         {},
         true,
         1000,
         {"A@1000", "B@1000", "C@1000"}},
        // A's second tick and B's first are due together; A was enabled first and goes first.
        {"a timer enabled inside a handler counts from that moment",
         {1000, 1000},
         {{'A', 0}},
         Reaction{'A', 'B', true},
         false,
         2000,
         {"A@1000", "A@2000", "B@2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Window w = timers(c.intervalsMs);
        TimerQueue q;
        q.setLastEnabledFirstOnTies(c.lastEnabledFirst);
        for (const Enabling& e : c.enablings) q.enable(timer(w, e.timer), std::chrono::milliseconds(e.atMs));
        Recorder r(q);
        if (c.reaction) {
            r.onTick = [&, react = *c.reaction](TimerId t) {
                if (t != timer(w, react.onTickOf)) return;
                if (react.enable)
                    q.enable(timer(w, react.timer), r.now);
                else
                    q.disable(timer(w, react.timer));
            };
        }
        r.runUntil(std::chrono::milliseconds(c.untilMs));
        EXPECT_EQ(r.ticks, c.ticks);
    }
}

TEST(Timers, IntervalZeroNeverTicks) {
    Window w = timers({0});
    TimerQueue q;
    q.enable(timer(w, 'A'), 0ms);
    EXPECT_TRUE(w.control(1)->enabled);
    EXPECT_FALSE(q.nextDue().has_value());
}

TEST(Timers, TicksDueTogetherTakeOneWakeUpAndNoneComesEarly) {
    Window w = timers({1000, 1000, 1000});
    TimerQueue q;
    q.enable(timer(w, 'A'), 0ms);
    q.enable(timer(w, 'B'), 400us);
    q.enable(timer(w, 'C'), 3ms);
    EXPECT_EQ(q.nextWake(0ms), Nanos(1000ms));
    EXPECT_EQ(q.nextWake(1ms), Nanos(1000ms + 400us));  // A waits for B, C is too far off
    EXPECT_EQ(q.takeDue(1000ms + 400us), timer(w, 'A'));
    EXPECT_EQ(q.takeDue(1000ms + 400us), timer(w, 'B'));
    EXPECT_EQ(q.takeDue(1000ms + 400us), std::nullopt);
}
