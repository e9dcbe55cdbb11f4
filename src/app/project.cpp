#include "app/project.h"

#include "app/chooser.h"
#include "app/program.h"
#include "app/stored_forms.h"
#include "stations/station_controls.h"
#include "stations/work_cycle.h"

namespace coinline::app {

using ui::Event;
using ui::EventBinding;
using ui::Guid;
using ui::WindowEntry;

namespace {

// Each window's class identifier; its stored description repeats it in its header.
constexpr Guid kClassIds[5] = {
    {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}},
    {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}},
    {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}},
    {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}},
    {0x00000000, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}},
};

template <int Station>
WindowEntry stationWindow() {
    constexpr const stations::StationControls& at = stations::kStationControls[Station - 1];
    auto index = [](int i) { return static_cast<std::uint8_t>(i); };
    return WindowEntry{
        stations::kStationWindows[Station - 1],
        kClassIds[Station - 1],
        storedForm(Station),
        {
            {index(at.Command1), Event::Click, &Command1Click, "Command1Click"},
            {index(at.Command2), Event::Click, &stations::Command2Click<Station>, "Command2Click"},
            {index(at.Timer1), Event::Tick, &stations::Timer1Tick<Station>, "Timer1Tick"},
            {index(at.Timer2), Event::Tick, &stations::Timer2Tick<Station>, "Timer2Tick"},
            {index(at.Timer3), Event::Tick, &stations::Timer3Tick<Station>, "Timer3Tick"},
            {index(at.Timer4), Event::Tick, &stations::Timer4Tick<Station>, "Timer4Tick"},
            {index(at.Timer5), Event::Tick, &stations::Timer5Tick<Station>, "Timer5Tick"},
        }};
}

WindowEntry chooserWindow() {
    // The photographs of stations 1 to 4 are Image1 to Image4, controls 12, 10, 8 and 9 of Form5.
    return WindowEntry{"Form5",
                       kClassIds[4],
                       storedForm(5),
                       {
                           {12, Event::Click, &StationPictureClick<1>, "StationPictureClick"},
                           {10, Event::Click, &StationPictureClick<2>, "StationPictureClick"},
                           {8, Event::Click, &StationPictureClick<3>, "StationPictureClick"},
                           {9, Event::Click, &StationPictureClick<4>, "StationPictureClick"},
                       }};
}

}  // namespace

const ui::ProjectDescription& coinlineProject() {
    static const ui::ProjectDescription project{
        .startupWindow = "Form5",
        .singleThreaded = true,
        .locale = 0x0409,
        .executableName = "coinline",
        .productName = "Coinline",
        .projectName = "Coinline",
        .windows = {stationWindow<1>(), stationWindow<2>(), stationWindow<3>(), stationWindow<4>(), chooserWindow()},
    };
    return project;
}

}  // namespace coinline::app
