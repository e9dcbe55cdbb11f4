// What the screen shows of a window is what the program renders for it: the client area in a screenshot
// against the program's own drawing of that window in the same state, pixel for pixel, outside the
// visible push buttons (Qt draws those). The state is reached as a user reaches it, through the
// program's own handlers, on a virtual clock.
//
//   client_area_check SCREENSHOT LEFT TOP chooser
//   client_area_check SCREENSHOT LEFT TOP station N PHASE
//
// LEFT and TOP are the client area's place in the screenshot. PHASE counts whole phase intervals since
// Start (0 at rest, 2 to 4 the dashes, 5 the GO signal, 6 the next cycle's reset); the state is the one
// in the middle of that phase. Exits 0 when the
// two agree, 1 with the first difference when they do not (and writes the rendered side beside the
// screenshot), 2 on a wrong call.
#include <QApplication>
#include <QImage>
#include <QRegion>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/chooser_controls.h"
#include "app/project.h"
#include "runtime/clock.h"
#include "runtime/runtime.h"
#include "runtime/units.h"
#include "runtime/window_render.h"
#include "stations/station_controls.h"
#include "support/station_table.h"

namespace {

using namespace coinline;

constexpr double kDpi = 96;  // the private display's

int usage() {
    std::fputs("usage: client_area_check SCREENSHOT LEFT TOP chooser | station N PHASE\n", stderr);
    return 2;
}

// The visible push buttons' pixels.
QRegion buttons(const runtime::Window& window) {
    QRegion area;
    for (const runtime::Control& c : window.controls)
        if (c.kind == format::Kind::PushButton && c.visible) area += runtime::twipsToPixels(c.button().rect, kDpi);
    return area;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return usage();
    const std::string shotFile = argv[1], what = argv[4];
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const int station = what == "station" && argc == 7 ? std::atoi(argv[5]) : 0;
    const int phase = station ? std::atoi(argv[6]) : 0;
    if (what != "chooser" && (station < 1 || station > 4 || phase < 0)) return usage();

    QApplication application(argc, argv);
    runtime::VirtualClock clock;
    runtime::Forms forms(app::coinlineProject(), clock);
    std::string error;
    forms.setErrorReporter([&error](const std::string& message) { error = message; });
    forms.start();
    runtime::Window* window = &forms.instance(app::kChooserWindow);
    if (station) {
        forms.click(*window, app::kStationPictures[station - 1]);
        window = &forms.instance(stations::kStationWindows[station - 1]);
        forms.click(*window, stations::kStationControls[station - 1].Command2);  // Start
        clock.advanceMs((phase + 0.5) * test::kStations[station - 1].phaseIntervalMs);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "client_area_check: the program stopped: %s\n", error.c_str());
        return 1;
    }

    const QImage rendered = runtime::renderClientArea(*window, kDpi).convertToFormat(QImage::Format_RGB32);
    const QImage shot = QImage(QString::fromStdString(shotFile)).convertToFormat(QImage::Format_RGB32);
    const QRect area(QPoint(left, top), rendered.size());
    if (!shot.rect().contains(area)) {
        std::fprintf(stderr, "client_area_check: the screenshot %s does not hold the client area %dx%d at (%d,%d)\n",
                     shotFile.c_str(), area.width(), area.height(), left, top);
        return 1;
    }
    const QRegion skipped = buttons(*window);
    int differ = 0;
    QPoint first;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x)
            if (!skipped.contains(QPoint(x, y)) && shot.pixel(left + x, top + y) != rendered.pixel(x, y) && !differ++)
                first = QPoint(x, y);
    if (differ == 0) return 0;

    const QString renderedFile = QString::fromStdString(shotFile) + ".rendered.png";
    rendered.save(renderedFile);
    const QRgb s = shot.pixel(first + area.topLeft()), r = rendered.pixel(first);
    std::fprintf(stderr,
                 "client_area_check: %d pixels differ; the first at (%d,%d) is %d,%d,%d on the screen and %d,%d,%d "
                 "rendered (%s)\n",
                 differ, first.x(), first.y(), qRed(s), qGreen(s), qBlue(s), qRed(r), qGreen(r), qBlue(r),
                 qPrintable(renderedFile));
    return 1;
}
