#pragma once
// A run of the real program on the virtual clock: the project description with its stored windows.

#include <map>
#include <string>
#include <vector>

#include "app/chooser_controls.h"
#include "app/project.h"
#include "runtime/window_view.h"
#include "stations/station_controls.h"
#include "support/station_table.h"
#include "test_support.h"

namespace coinline::test {

class ProgramRun {
public:
    ProgramRun() : forms(app::coinlineProject(), clock) {
        testApp();
        forms.setErrorReporter([](const std::string&) {});
        forms.setObserver([this](const runtime::Window& w, int index, runtime::Event event, runtime::Nanos when) {
            if (event == runtime::Event::Tick)
                ticks.push_back(w.control(index)->name + "@" + std::to_string(when / std::chrono::milliseconds(1)));
        });
        forms.start();
    }

    // Opens station N's window as the chooser does.
    runtime::Window& openStation(int station) {
        forms.click(forms.instance(app::kChooserWindow), app::kStationPictures[station - 1]);
        return forms.instance(kStations[station - 1].window);
    }

    runtime::VirtualClock clock;
    runtime::Forms forms;
    std::vector<std::string> ticks;
};

}  // namespace coinline::test
