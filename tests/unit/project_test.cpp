// The project description as the program starts from it: its settings, the five windows in stored order
// with their class identifiers, and the 32 event bindings, each control read back by name from its
// window's stored description.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/chooser.h"
#include "app/program.h"
#include "app/project.h"
#include "format/form_format.h"
#include "stations/work_cycle.h"
#include "support/station_table.h"

using namespace coinline;
using namespace coinline::format;
using runtime::Event;
using runtime::Handler;
using test::kStations;

namespace {

// One event binding as the program holds it, with the name that the window's stored description gives
// the bound control (the window's own name for index 0, the window itself).
struct Binding {
    std::string control;
    int index;
    Event event;
    std::string handlerName;
    Handler handler;
    bool operator==(const Binding&) const = default;
};
void PrintTo(const Binding& b, std::ostream* os) {
    *os << "\n  " << b.control << " (" << b.index << ") " << (b.event == Event::Click ? "click" : "tick") << " -> "
        << b.handlerName;
}

#define EACH_STATION(handler) \
    { &handler<1>, &handler<2>, &handler<3>, &handler<4> }

// The same seven bindings in each station window, in stored order; the control index and the handler
// differ from window to window (Form1, Form2, Form3, Form4).
struct StationBinding {
    const char* control;
    Event event;
    const char* handlerName;
    std::array<int, 4> index;
    std::array<Handler, 4> handler;
};
const StationBinding kStationBindings[] = {
    {"Command1",
     Event::Click,
     "Command1Click",
     {2, 6, 6, 2},
     {&app::Command1Click, &app::Command1Click, &app::Command1Click, &app::Command1Click}},
    {"Command2", Event::Click, "Command2Click", {1, 7, 7, 1}, EACH_STATION(stations::Command2Click)},
    {"Timer1", Event::Tick, "Timer1Tick", {7, 1, 1, 7}, EACH_STATION(stations::Timer1Tick)},
    {"Timer2", Event::Tick, "Timer2Tick", {6, 2, 2, 6}, EACH_STATION(stations::Timer2Tick)},
    {"Timer3", Event::Tick, "Timer3Tick", {5, 3, 3, 5}, EACH_STATION(stations::Timer3Tick)},
    {"Timer4", Event::Tick, "Timer4Tick", {4, 4, 4, 4}, EACH_STATION(stations::Timer4Tick)},
    {"Timer5", Event::Tick, "Timer5Tick", {3, 5, 5, 3}, EACH_STATION(stations::Timer5Tick)},
};
#undef EACH_STATION

// The chooser binds the clicks of the four station photographs and nothing else.
Binding pictureClick(int station, Handler handler) {
    const test::ChooserControl& picture = kStations[station - 1].picture;
    return {std::string(picture.name), picture.index, Event::Click, "StationPictureClick", handler};
}
const Binding kChooserBindings[] = {
    pictureClick(1, &app::StationPictureClick<1>),
    pictureClick(2, &app::StationPictureClick<2>),
    pictureClick(3, &app::StationPictureClick<3>),
    pictureClick(4, &app::StationPictureClick<4>),
};

struct WindowRow {
    std::string name;
    std::size_t controls;
    std::vector<Binding> bindings;
};

std::vector<WindowRow> expectedWindows() {
    std::vector<WindowRow> windows;
    for (int n = 1; n <= 4; ++n) {
        WindowRow station{std::string(kStations[n - 1].window), 17, {}};
        for (const StationBinding& b : kStationBindings)
            station.bindings.push_back({b.control, b.index[n - 1], b.event, b.handlerName, b.handler[n - 1]});
        windows.push_back(std::move(station));
    }
    windows.push_back(
        {std::string(test::kChooser.window), 13, {std::begin(kChooserBindings), std::end(kChooserBindings)}});
    return windows;
}

}  // namespace

TEST(Project, TheProgramsDescriptionHoldsItsSettingsWindowsAndBindings) {
    const runtime::ProjectDescription& project = app::coinlineProject();
    EXPECT_EQ(project.startupWindow, test::kChooser.window);
    EXPECT_TRUE(project.singleThreaded);
    EXPECT_EQ(project.locale, 0x0409);
    EXPECT_TRUE(project.components.empty());
    EXPECT_EQ(project.helpFile, "");
    EXPECT_EQ(project.executableName, "coinline");
    EXPECT_EQ(project.productName, "Coinline");
    EXPECT_EQ(project.projectName, "Coinline");

    const std::vector<WindowRow> expected = expectedWindows();
    ASSERT_EQ(project.windows.size(), expected.size());
    std::set<std::string> classIds;
    std::size_t bindings = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const runtime::WindowEntry& window = project.windows[i];
        SCOPED_TRACE(window.name);
        EXPECT_EQ(window.name, expected[i].name);
        const auto read = readDescription(window.description);
        ASSERT_TRUE(read) << read.error().message();
        const Description& stored = read.value();
        EXPECT_EQ(stored.window().name, window.name);
        EXPECT_EQ(toString(window.classId), toString(stored.classId));  // repeated in the stored header
        classIds.insert(toString(window.classId));
        EXPECT_EQ(stored.controlCount(), expected[i].controls);

        std::vector<Binding> actual;
        for (const runtime::EventBinding& b : window.bindings) {
            const Block* control = stored.block(b.controlIndex);
            actual.push_back(
                {control ? control->name : "(no control)", b.controlIndex, b.event, b.handlerName, b.handler});
        }
        EXPECT_EQ(actual, expected[i].bindings);
        bindings += actual.size();
    }
    EXPECT_EQ(classIds.size(), 5u);
    EXPECT_EQ(bindings, 32u);
}
