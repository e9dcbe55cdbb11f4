// The work cycle of all four station windows on the virtual clock: what the user sees in each phase of
// the first three cycles, the nine ticks of a cycle, ties in either order, Start once, End at any moment,
// each step of each handler failing in turn, and the handlers' targets checked against each window's
// stored order.
#include <gtest/gtest.h>

#include <QTest>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/stored_forms.h"
#include "format/form_format.h"
#include "station_fixture.h"

using namespace coinline;
using namespace coinline::format;
using namespace coinline::runtime;
using stations::kStationControls;
using stations::StationControls;
using test::kStations;

namespace {

// What the user sees: the visible flags of the controls the cycle sets.
struct Screen {
    // arrow stands for Line1, Line2 and Line3, which the cycle always shows or hides together.
    bool start, end, photo, dash1, dash2, dash3, go, coin, arrow;
    bool operator==(const Screen&) const = default;
};
// Lets gtest print both screens when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Screen& s) {
    return os << "start " << s.start << " end " << s.end << " photo " << s.photo << " dashes " << s.dash1 << s.dash2
              << s.dash3 << " go " << s.go << " coin " << s.coin << " arrow " << s.arrow;
}

constexpr Screen kAtRest{true, false, true, false, false, false, false, false, false};
constexpr Screen kStarted{false, true, true, false, false, false, false, false, false};
// The reset phase looks the same as the moment right after Start.
constexpr Screen kReset = kStarted;
constexpr Screen kDash1{false, true, true, true, false, false, false, false, false};
constexpr Screen kDash2{false, true, true, true, true, false, false, false, false};
constexpr Screen kDash3{false, true, true, true, true, true, false, false, false};
constexpr Screen kGo{false, true, false, true, true, true, true, true, true};

// Start is Command2, End is Command1, the photo is Image1, the dashes are Line4 to Line6, GO is
// Label1 and the coin is Image2. The arrow's three lines are checked against each other here.
Screen screenOf(const Window& w, const StationControls& at) {
    auto shown = [&w](int index) { return w.control(index)->visible; };
    const bool arrow = shown(at.Line1);
    EXPECT_EQ(shown(at.Line2), arrow);
    EXPECT_EQ(shown(at.Line3), arrow);
    EXPECT_TRUE(shown(at.Label2));  // the title never changes
    return {shown(at.Command2), shown(at.Command1), shown(at.Image1),
            shown(at.Line4),    shown(at.Line5),    shown(at.Line6),
            shown(at.Label1),   shown(at.Image2),   arrow};
}

// The phase the user sees k phase intervals and a half after Start.
Screen expectedAfter(int k) {
    // k = 0 and k = 1 come before the first dash. From k = 2 the five phases repeat: k = 2 gives
    // kDash1, k = 6 gives kReset and k = 7 gives kDash1 again.
    if (k == 0) return kStarted;
    if (k == 1) return kReset;
    static constexpr Screen cycle[] = {kDash1, kDash2, kDash3, kGo, kReset};
    return cycle[(k - 2) % 5];
}

class WorkCycle : public ::testing::TestWithParam<int> {
protected:
    int station() const { return GetParam(); }
    // Stations are numbered from 1, while kStations and kStationControls are indexed from 0.
    int interval() const { return kStations[station() - 1].phaseIntervalMs; }
    const StationControls& at() const { return kStationControls[station() - 1]; }
};

}  // namespace

TEST_P(WorkCycle, HandlersReachTheControlsTheirWindowStoresUnderEachName) {
    auto description = readDescription(app::storedForm(station()));
    ASSERT_TRUE(description.ok()) << description.error().message();
    const std::pair<const char*, int StationControls::*> names[] = {
        {"Command1", &StationControls::Command1}, {"Command2", &StationControls::Command2},
        {"Timer1", &StationControls::Timer1},     {"Timer2", &StationControls::Timer2},
        {"Timer3", &StationControls::Timer3},     {"Timer4", &StationControls::Timer4},
        {"Timer5", &StationControls::Timer5},     {"Image1", &StationControls::Image1},
        {"Image2", &StationControls::Image2},     {"Label1", &StationControls::Label1},
        {"Label2", &StationControls::Label2},     {"Line1", &StationControls::Line1},
        {"Line2", &StationControls::Line2},       {"Line3", &StationControls::Line3},
        {"Line4", &StationControls::Line4},       {"Line5", &StationControls::Line5},
        {"Line6", &StationControls::Line6}};
    // The count must match as well, so a window with an extra control not in this table also
    // fails.
    ASSERT_EQ(description.value().controlCount(), std::size(names));
    for (auto [name, member] : names) EXPECT_EQ(description.value().block(at().*member)->name, name);
}

TEST_P(WorkCycle, OpensAtRestAndWaitsForStart) {
    test::ProgramRun run;
    Window& w = run.openStation(station());
    EXPECT_EQ(screenOf(w, at()), kAtRest);
    // None of the five timers runs before Start, so ten intervals later nothing has changed and no
    // tick is recorded.
    for (int t : {at().Timer1, at().Timer2, at().Timer3, at().Timer4, at().Timer5}) EXPECT_FALSE(w.control(t)->enabled);
    run.clock.advanceMs(10 * interval());
    EXPECT_EQ(screenOf(w, at()), kAtRest);
    EXPECT_TRUE(run.ticks.empty());
}

TEST_P(WorkCycle, PhasesFollowEachOtherForThreeCycles) {
    for (bool lastEnabledFirst : {false, true}) {
        SCOPED_TRACE(lastEnabledFirst ? "ties: successor first" : "ties: predecessor first");
        test::ProgramRun run;
        // Both tie orders must give the same phases, since the handlers are written so that either
        // order of simultaneous ticks ends in the same screen.
        run.forms.setLastEnabledFirstOnTies(lastEnabledFirst);
        Window& w = run.openStation(station());
        run.forms.click(w, at().Command2);
        // The half interval puts each check midway between ticks. The 17 checks are the two
        // opening phases plus three five-phase cycles.
        run.clock.advanceMs(interval() / 2.0);
        for (int k = 0; k < 17; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(screenOf(w, at()), expectedAfter(k));
            run.clock.advanceMs(interval());
        }
    }
}

TEST_P(WorkCycle, NineTicksACycleAndNoDrift) {
    test::ProgramRun run;
    Window& w = run.openStation(station());
    run.forms.click(w, at().Command2);
    run.clock.advanceMs(12 * interval() - 1);  // up to the instant before the second cycle's GO ends
    const int i = interval();
    auto at_ = [](const char* name, int ms) { return std::string(name) + "@" + std::to_string(ms); };
    // Each cycle of 5 intervals has nine ticks: two each of Timer2, Timer3, Timer4 and Timer1, and
    // one of Timer5, which disables itself. Where two are due together, as at 2i, the one enabled
    // earlier is listed first. Every tick falls on an exact multiple of i, so no tick drifts.
    const std::vector<std::string> expected{
        at_("Timer2", i),     at_("Timer2", 2 * i),  at_("Timer3", 2 * i),  at_("Timer3", 3 * i), at_("Timer4", 3 * i),
        at_("Timer4", 4 * i), at_("Timer5", 4 * i),  at_("Timer1", 5 * i),  at_("Timer1", 6 * i), at_("Timer2", 6 * i),
        at_("Timer2", 7 * i), at_("Timer3", 7 * i),  at_("Timer3", 8 * i),  at_("Timer4", 8 * i), at_("Timer4", 9 * i),
        at_("Timer5", 9 * i), at_("Timer1", 10 * i), at_("Timer1", 11 * i), at_("Timer2", 11 * i)};
    EXPECT_EQ(run.ticks, expected);
}

TEST_P(WorkCycle, EndAtAnyMomentEndsTheProgramAndNoTickFollows) {
    const int i = interval();
    // The moments include exact tick instants and the instant before them, so End is checked both
    // before and after a tick's handler at the same time.
    for (int ms : {0, i - 1, i, 2 * i, 3 * i + i / 2, 4 * i, 5 * i - 1, 5 * i, 6 * i, 12 * i - 1}) {
        SCOPED_TRACE(ms);
        test::ProgramRun run;
        Window& w = run.openStation(station());
        run.forms.click(w, at().Command2);
        run.clock.advanceMs(ms);
        const std::size_t ticksBefore = run.ticks.size();
        run.forms.click(w, at().Command1);
        EXPECT_TRUE(run.forms.ended());
        // A clean End exits with 0; a failed step exits with 1.
        EXPECT_EQ(run.forms.exitStatus(), 0);
        EXPECT_FALSE(run.forms.view(w)->isVisible());
        EXPECT_FALSE(run.forms.view(run.forms.instance(test::kChooser.window))->isVisible());
        // Twenty more intervals add no tick, so End leaves no timer running.
        run.clock.advanceMs(20 * i);
        EXPECT_EQ(run.ticks.size(), ticksBefore);
    }
}

TEST_P(WorkCycle, StartWorksOnceAndTheKeyboardWaitsForTab) {
    test::ProgramRun run;
    Window& w = run.openStation(station());
    WindowView* view = run.forms.view(w);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // Start has the focus when the window opens.
    ASSERT_EQ(view->focusWidget(), view->button(at().Command2));
    const QPoint startCentre = view->button(at().Command2)->geometry().center();
    QTest::keyClick(view->focusWidget(), Qt::Key_Space);  // Start from the keyboard
    EXPECT_EQ(screenOf(w, at()), kStarted);
    // Start hides itself, so neither this Space nor a click where Start stood may start the cycle
    // again or end the program.
    QTest::keyClick(view->focusWidget(), Qt::Key_Space);       // no button has the focus now
    QTest::mouseClick(view, Qt::LeftButton, {}, startCentre);  // where Start stood
    EXPECT_FALSE(run.forms.ended());
    run.clock.advanceMs(2.5 * interval());
    // 2.5 intervals after the one Start is k = 2, kDash1. A second Start would have put the cycle
    // back.
    EXPECT_EQ(screenOf(w, at()), kDash1);  // the cycle was started once, not again
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->focusWidget(), view->button(at().Command1));
    QTest::keyClick(view->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(run.forms.ended());
}

TEST_P(WorkCycle, AFailingStepLeavesExactlyTheStepsBeforeIt) {
    // The steps of each handler in their order: a control and the flag it is set to (true: shown or
    // enabled). Each handler is caught at a run in which every step changes a flag, so that a step run
    // out of its place leaves something else behind. End's handler has no steps: it is program end.
    struct Step {
        const char* control;
        bool flag;
    };
    struct HandlerSteps {
        const char* name;
        const char* control;  // whose event runs it
        Event event;
        double from;  // its first run from this many phase intervals after Start on
        std::vector<Step> steps;
        std::vector<Step> stepsInForm2 = {};  // where Form2's order differs
    };
    // from picks the handler's first run at or after that many intervals. Timer3Tick at 1.5
    // catches its tick at 2 intervals, and Timer2Tick at 5.5 skips the early ticks and catches the
    // tick after GO.
    const HandlerSteps handlers[] = {
        {"Command2Click", "Command2", Event::Click, 0, {{"Timer2", true}, {"Command1", true}, {"Command2", false}}},
        {"Timer2Tick",
         "Timer2",
         Event::Tick,
         5.5,  // the reset after a GO signal
         {{"Timer1", false},
          {"Image1", true},
          {"Label1", false},
          {"Image2", false},
          {"Line1", false},
          {"Line2", false},
          {"Line3", false},
          {"Line5", false},
          {"Line6", false},
          {"Line4", false},
          {"Timer3", true}}},
        {"Timer3Tick", "Timer3", Event::Tick, 1.5, {{"Timer2", false}, {"Line4", true}, {"Timer4", true}}},
        {"Timer4Tick", "Timer4", Event::Tick, 2.5, {{"Timer3", false}, {"Line5", true}, {"Timer5", true}}},
        {"Timer5Tick",
         "Timer5",
         Event::Tick,
         3.5,
         {{"Timer4", false}, {"Line6", true}, {"Timer1", true}, {"Timer5", false}}},
        {"Timer1Tick",
         "Timer1",
         Event::Tick,
         4.5,
         {{"Image1", false},
          {"Label1", true},
          {"Image2", true},
          {"Line1", true},
          {"Line2", true},
          {"Line3", true},
          {"Timer2", true}},
         {{"Image1", false},
          {"Image2", true},
          {"Label1", true},
          {"Line1", true},
          {"Line2", true},
          {"Line3", true},
          {"Timer2", true}}},
    };
    // Every flag of the window: visible, or enabled for a timer.
    using Flags = std::map<std::string, bool>;
    const auto flagsOf = [](const Window& w) {
        Flags flags;
        for (const Control& c : w.controls) flags[c.name] = c.kind == Kind::Timer ? c.enabled : c.visible;
        return flags;
    };
    const std::string form(kStations[station() - 1].window);
    for (const HandlerSteps& h : handlers) {
        // Only Form2's Timer1Tick sets Label1 and Image2 in the other order.
        const std::vector<Step>& steps = station() == 2 && !h.stepsInForm2.empty() ? h.stepsInForm2 : h.steps;
        // k counts steps from 1: the k-th step fails, and steps 1 to k - 1 must stay done.
        for (std::size_t k = 1; k <= steps.size(); ++k) {
            SCOPED_TRACE(std::string(h.name) + ", step " + std::to_string(k) + " fails");
            test::ProgramRun run;
            Window& w = run.openStation(station());
            // The fraction is converted to milliseconds and truncated; with 5.5 intervals the
            // handler's tick at 6 intervals is still later.
            const Nanos from = std::chrono::milliseconds(static_cast<int>(h.from * interval()));
            Flags expected;
            run.forms.setObserver([&](const Window& window, int index, Event event, Nanos when) {
                // The handler is caught only once: after the first matching run, expected is no
                // longer empty.
                if (!expected.empty() || &window != &w || window.control(index)->name != h.control ||
                    event != h.event || when < from)
                    return;
                expected = flagsOf(w);
                // Each step must change its flag at this run, or a step that was skipped or run
                // out of place would go unseen.
                for (const Step& step : steps) EXPECT_NE(expected.at(step.control), step.flag) << step.control;
                for (std::size_t done = 0; done + 1 < k; ++done) expected[steps[done].control] = steps[done].flag;
                // Asks for the k-th operation of this handler run to fail.
                run.forms.failOperation(static_cast<int>(k));
            });
            run.forms.click(w, at().Command2);
            // Two intervals past from leave time for the caught tick and the failure that follows.
            run.clock.advanceMs((h.from + 2) * interval());
            ASSERT_FALSE(expected.empty()) << "the handler did not run";
            EXPECT_TRUE(run.forms.ended());
            EXPECT_EQ(run.forms.exitStatus(), 1);
            EXPECT_EQ(flagsOf(w), expected);
            // The error must name the handler, the form, the failing control and the flag being
            // set, enabled for a timer and visible otherwise.
            const bool timer = std::string_view(steps[k - 1].control).starts_with("Timer");
            for (const std::string& part :
                 {"In " + std::string(h.name) + " of " + form,
                  std::string(steps[k - 1].control) + ": set " + (timer ? "enabled" : "visible")})
                EXPECT_NE(run.forms.lastError().find(part), std::string::npos) << run.forms.lastError();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, WorkCycle, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return std::string(kStations[info.param - 1].window); });
