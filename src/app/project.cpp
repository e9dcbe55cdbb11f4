/*
 * Builds the program's single project description: the chooser as start-up window, then five
 * window entries, the four stations and the chooser. Each station entry comes from one template
 * instantiated per station, which takes its window name, control indexes and class identifier from
 * tables at station minus one and its bytes from storedForm(station). Every entry binds control
 * indexes and events to handler functions and their names.
 */
#include "app/project.h"

#include "app/chooser.h"
#include "app/chooser_controls.h"
#include "app/program.h"
#include "app/stored_forms.h"
#include "stations/station_controls.h"
#include "stations/work_cycle.h"

namespace coinline::app {

using format::Guid;
using runtime::Event;
using runtime::EventBinding;
using runtime::WindowEntry;

namespace {

// Each window's class identifier; its stored description repeats it in its header.
constexpr Guid kClassIds[5] = {
    // Form1: {ACCE74CA-5D5D-4703-BBAE-304BC4934B11}
    {0xACCE74CA, 0x5D5D, 0x4703, {0xBB, 0xAE, 0x30, 0x4B, 0xC4, 0x93, 0x4B, 0x11}},
    // Form2: {BB26B5BF-046C-43D8-916D-110F8785536C}
    {0xBB26B5BF, 0x046C, 0x43D8, {0x91, 0x6D, 0x11, 0x0F, 0x87, 0x85, 0x53, 0x6C}},
    // Form3: {38312FFC-E218-4ED7-A23E-568756F09BD7}
    {0x38312FFC, 0xE218, 0x4ED7, {0xA2, 0x3E, 0x56, 0x87, 0x56, 0xF0, 0x9B, 0xD7}},
    // Form4: {8DAB44E7-0D57-4FFC-BFB1-67D9E9579877}
    {0x8DAB44E7, 0x0D57, 0x4FFC, {0xBF, 0xB1, 0x67, 0xD9, 0xE9, 0x57, 0x98, 0x77}},
    // Form5: {1EFA7554-9708-4CFA-8F31-BF14F48183A5}
    {0x1EFA7554, 0x9708, 0x4CFA, {0x8F, 0x31, 0xBF, 0x14, 0xF4, 0x81, 0x83, 0xA5}},
};

// The bindings hold a control index as one byte, and the cast keeps only its low eight bits.
std::uint8_t index(int controlIndex) { return static_cast<std::uint8_t>(controlIndex); }

// Station runs 1 to 4. Command1 goes to the shared program-end handler, and the other six bindings
// go to that station's own instantiations.
template <int Station>
WindowEntry stationWindow() {
    constexpr const stations::StationControls& at = stations::kStationControls[Station - 1];
    return WindowEntry{stations::kStationWindows[Station - 1],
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

// The chooser is window 5, so it takes the fifth class identifier and storedForm(5). With
// kStationPictures {12, 10, 8, 9}, a click on control 12 runs StationPictureClick<1> and a click
// on control 10 runs StationPictureClick<2>.
WindowEntry chooserWindow() {
    const auto picture = [](int station) { return index(kStationPictures[station - 1]); };
    return WindowEntry{kChooserWindow,
                       kClassIds[4],
                       storedForm(5),
                       {
                           {picture(1), Event::Click, &StationPictureClick<1>, "StationPictureClick"},
                           {picture(2), Event::Click, &StationPictureClick<2>, "StationPictureClick"},
                           {picture(3), Event::Click, &StationPictureClick<3>, "StationPictureClick"},
                           {picture(4), Event::Click, &StationPictureClick<4>, "StationPictureClick"},
                       }};
}

}  // namespace

// The description is a function-local static: it is built once, on the first call, and that same
// object is returned to every caller after that.
const runtime::ProjectDescription& coinlineProject() {
    // The windows go in stored order, stations 1 to 4 at positions 0 to 3 and the chooser last,
    // which matches kClassIds and storedForm's numbering.
    static const runtime::ProjectDescription project{
        .startupWindow = kChooserWindow,
        .singleThreaded = true,
        .locale = 0x0409,  // English (United States)
        .components = {},  // none: labels, images, lines, push buttons and timers are the run time's own
        .helpFile = "",
        .executableName = "coinline",
        .productName = "Coinline",
        .projectName = "Coinline",
        .windows = {stationWindow<1>(), stationWindow<2>(), stationWindow<3>(), stationWindow<4>(), chooserWindow()},
    };
    return project;
}

}  // namespace coinline::app
