// The cost of one phase change of a station window: the tick's handler and the redraw it causes,
// on the virtual clock so that only the work is measured.

#include <benchmark/benchmark.h>
#include <QApplication>

#include "app/project.h"
#include "runtime/statements.h"
#include "runtime/window_render.h"
#include "stations/station_controls.h"
#include "support/station_table.h"

using namespace coinline;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "station_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Station N's window, started and run on the virtual clock to `phases` phase intervals after Start.
struct StartedStation {
    StartedStation(int station, double phases) : forms(app::coinlineProject(), clock) {
        application();
        forms.start();
        const test::StationFacts& facts = test::kStations[station - 1];
        runtime::showWindow(forms, facts.window);
        window = &forms.instance(facts.window);
        forms.click(*window, stations::kStationControls[station - 1].Command2);
        clock.advanceMs(phases * facts.phaseIntervalMs);
    }
    runtime::VirtualClock clock;
    runtime::Forms forms;
    runtime::Window* window = nullptr;
};

// One phase interval at a time: each step handles the phase's ticks and redraws the client area as
// the window would.
void PhaseChange(benchmark::State& state) {
    const int station = int(state.range(0));
    StartedStation run(station, 0.5);
    for (auto _ : state) {
        run.clock.advanceMs(test::kStations[station - 1].phaseIntervalMs);
        QImage image = runtime::renderClientArea(*run.window, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PhaseChange)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The redraw alone, in the GO signal, when the coin is shown.
void RedrawInGoSignal(benchmark::State& state) {
    StartedStation run(int(state.range(0)), 5.5);
    for (auto _ : state) {
        QImage image = runtime::renderClientArea(*run.window, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RedrawInGoSignal)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
