#pragma once
// Where each control of a station window stands in that window's stored order. The handlers reach every
// control through these indexes; a test checks them against each window's stored description, so that
// a reordered description cannot silently move a handler's target.

#include <array>

namespace coinline::stations {

struct StationControls {
    int Command1, Command2;
    int Timer1, Timer2, Timer3, Timer4, Timer5;
    int Image1, Image2;
    int Label1, Label2;
    int Line1, Line2, Line3, Line4, Line5, Line6;
};

// Station N's window is FormN; its indexes are kStationControls[N - 1].
inline constexpr std::array<StationControls, 4> kStationControls{{
    // Command1 Command2 | Timer1..5        | Image1 Image2 | Label1 Label2 | Line1..6
    {2, 1, /**/ 7, 6, 5, 4, 3, /**/ 13, 8, /**/ 17, 12, /**/ 16, 15, 14, 11, 10, 9},  // Form1
    {6, 7, /**/ 1, 2, 3, 4, 5, /**/ 9, 8, /**/ 10, 14, /**/ 11, 12, 13, 15, 16, 17},  // Form2
    {6, 7, /**/ 1, 2, 3, 4, 5, /**/ 8, 9, /**/ 10, 14, /**/ 11, 12, 13, 15, 16, 17},  // Form3
    {2, 1, /**/ 7, 6, 5, 4, 3, /**/ 8, 9, /**/ 17, 13, /**/ 16, 15, 14, 12, 11, 10},  // Form4
}};

inline constexpr std::array<const char*, 4> kStationWindows{"Form1", "Form2", "Form3", "Form4"};

}  // namespace coinline::stations
