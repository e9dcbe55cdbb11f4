#pragma once
// Where the chooser's photographs stand in its window's stored order. The chooser's handler is bound to
// each through these indexes; a test checks them against the window's stored description, so that a
// reordered description cannot silently move a click to another station.

#include <array>

namespace coinline::app {

inline constexpr const char* kChooserWindow = "Form5";

// Station N's photograph is ImageN, control kStationPictures[N - 1] of the chooser.
inline constexpr std::array<int, 4> kStationPictures{12, 10, 8, 9};

}  // namespace coinline::app
