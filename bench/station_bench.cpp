// The cost of one phase change of a station window: the tick's handler and the redraw it causes,
// on the virtual clock so that only the work is measured.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/project.h"
#include "stations/station_controls.h"
#include "ui/runtime.h"
#include "ui/window_render.h"

using namespace coinline;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "station_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs station N's cycle one phase interval at a time; each step handles the phase's ticks and
// redraws the client area as the window would.
void PhaseChange(benchmark::State& state) {
    application();
    const int station = int(state.range(0));
    static constexpr int kInterval[] = {1000, 1200, 1400, 4000};
    ui::VirtualClock clock;
    ui::Forms forms(app::coinlineProject(), clock);
    forms.start();
    ui::Window& window = forms.instance(stations::kStationWindows[station - 1]);
    forms.show(window);
    forms.click(window, stations::kStationControls[station - 1].Command2);
    clock.advanceMs(kInterval[station - 1] / 2.0);
    for (auto _ : state) {
        clock.advanceMs(kInterval[station - 1]);
        QImage image = ui::renderClientArea(window, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PhaseChange)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The redraw alone, in the GO signal (both pictures' worth of drawing: the coin is shown).
void RedrawInGoSignal(benchmark::State& state) {
    application();
    const int station = int(state.range(0));
    static constexpr int kInterval[] = {1000, 1200, 1400, 4000};
    ui::VirtualClock clock;
    ui::Forms forms(app::coinlineProject(), clock);
    forms.start();
    ui::Window& window = forms.instance(stations::kStationWindows[station - 1]);
    forms.show(window);
    forms.click(window, stations::kStationControls[station - 1].Command2);
    clock.advanceMs(5.5 * kInterval[station - 1]);
    for (auto _ : state) {
        QImage image = ui::renderClientArea(window, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RedrawInGoSignal)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
