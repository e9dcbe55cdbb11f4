// Timer accuracy on the real clock: the work cycle of Form1 (a relay of phase timers, 1000 ms a link)
// beside a bare Qt precise-timer relay of the same interval, both in one event loop. For each link it
// records how late the link came against the moment the previous one was handled plus the interval,
// and the drift of the whole chain against its nominal time.
//
// usage: timer_relay [links]   (default 50: ten cycles)

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/project.h"
#include "runtime/runtime.h"
#include "runtime/steady_clock.h"
#include "stations/station_controls.h"
#include "support/station_table.h"

using namespace coinline;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    std::vector<double> lateness;  // ms, per link
    double drift = 0;              // ms, last link against start + links x interval
};

void report(const char* name, Figures f) {
    std::ranges::sort(f.lateness);
    const auto at = [&f](double q) { return f.lateness[std::size_t(q * (f.lateness.size() - 1))]; };
    std::printf("%-22s links %3zu  lateness ms: median %.3f  p90 %.3f  max %.3f   drift after all links %.3f ms\n",
                name, f.lateness.size(), at(0.5), at(0.9), f.lateness.back(), f.drift);
}

}  // namespace

int main(int argc, char** argv) {
    const int links = argc > 1 ? std::atoi(argv[1]) : 50;
    const test::StationFacts& station1 = test::kStations[0];
    const auto interval = std::chrono::milliseconds(station1.phaseIntervalMs);
    QApplication app(argc, argv);

    // The bare relay: each single-shot precise timer is started in the previous one's timeout.
    Figures bare;
    Clock::time_point bareStart, bareLast;
    int bareCount = 0;
    std::function<void()> bareLink = [&] {
        const auto now = Clock::now();
        if (bareCount > 0) bare.lateness.push_back(ms(now - bareLast - interval));
        bareLast = now;
        if (bareCount++ < links)
            QTimer::singleShot(interval, Qt::PreciseTimer, bareLink);
        else
            bare.drift = ms(now - bareStart - links * interval);
    };

    // The work cycle: a phase begins with the first tick of its timer.
    runtime::SteadyClock clock;
    runtime::Forms forms(app::coinlineProject(), clock);
    Figures cycle;
    Clock::time_point cycleStart, cycleLast;
    int phases = 0;
    std::vector<int> lastTimer;
    forms.setObserver([&](const runtime::Window&, int index, runtime::Event event, runtime::Nanos) {
        if (event != runtime::Event::Tick) return;
        const auto now = Clock::now();
        // A repeated tick of the phase before is no new phase.
        if (!lastTimer.empty() && lastTimer.back() == index) return;
        lastTimer.push_back(index);
        cycle.lateness.push_back(ms(now - cycleLast - interval));
        cycleLast = now;
        if (++phases == links) {
            cycle.drift = ms(now - cycleStart - links * interval);
            forms.end();
        }
    });
    forms.start();
    runtime::Window& form1 = forms.instance(station1.window);
    if (forms.show(form1) < 0) return 1;

    QTimer::singleShot(100, [&] {
        bareStart = bareLast = Clock::now();
        bareLink();
        cycleStart = cycleLast = Clock::now();
        forms.click(form1, stations::kStationControls[0].Command2);
    });
    app.exec();
    report("bare Qt precise relay", bare);
    report("work cycle of Form1", cycle);
    return 0;
}
