#pragma once
// The four stations as the tests and benchmarks that open, run or check them know them: each station's
// window, what that window and the chooser say of it, how long its phases last, where the chooser shows
// it, and its two pictures. And the chooser itself, the window that offers them.

#include <array>
#include <string_view>

#include "support/picture_table.h"

namespace coinline::test {

// A control of the chooser: its name, its place in the chooser's stored order and, for a label, its caption.
struct ChooserControl {
    std::string_view name;
    int index;
    std::string_view caption = {};
};

struct StationFacts {
    std::string_view window;   // the station's own window
    std::string_view caption;  // that window's caption
    std::string_view title;    // its title label
    int phaseIntervalMs;       // every phase timer's interval; a work cycle is five of them
    // In the chooser: the station's photograph, and its caption and cycle time drawn over it.
    ChooserControl picture, captionLabel, cycleTimeLabel;
    const PhotographFacts& photograph;  // shown in the station's window and in the chooser
    const PictureFacts& goPicture;
};

// Stations 1 to 4. Only station 1's window caption has a blank before the number sign.
inline constexpr std::array<StationFacts, 4> kStations{{
    {"Form1",
     "WS #1",
     "Work Station 1",
     1000,
     {"Image1", 12},
     {"Label2", 11, "WS#1 - Press"},
     {"Label6", 7, "5 seconds"},
     kPhotographs[1],
     kGoPictures[0]},
    {"Form2",
     "WS#2",
     "Work Station 2",
     1200,
     {"Image2", 10},
     {"Label3", 3, "WS#2 - Carve"},
     {"Label7", 6, "6 seconds"},
     kPhotographs[2],
     kGoPictures[1]},
    {"Form3",
     "WS#3",
     "Work Station 3",
     1400,
     {"Image3", 8},
     {"Label4", 2, "WS#3 - Wash"},
     {"Label8", 5, "7 seconds"},
     kPhotographs[3],
     kGoPictures[2]},
    {"Form4",
     "WS#4",
     "Work Station 4",
     4000,
     {"Image4", 9},
     {"Label5", 1, "WS#4 - Polish"},
     {"Label9", 4, "20 seconds"},
     kPhotographs[4],
     kGoPictures[3]},
}};

struct ChooserFacts {
    std::string_view window, caption;
};
inline constexpr ChooserFacts kChooser{"Form5", "Welcome to: Quorzak (QZK)"};

}  // namespace coinline::test
