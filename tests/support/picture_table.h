#pragma once
// The nine pictures the build makes, as the tests and benchmarks that check or play them know them:
// size, records, object table, bounds, frame and natural size; for the photographs also the bitmap and
// where it is drawn; and the places the windows show them at.

#include <array>
#include <cstdint>
#include <string_view>

namespace coinline::test {

struct PictureBox {  // inclusive on all four sides, in reference pixels
    std::int32_t left, top, right, bottom;
};

struct PictureFacts {
    std::string_view file;  // in the build's pictures folder
    std::uint32_t bytes, records;
    std::uint16_t handles;  // object table entries, entry 0 included
    PictureBox bounds;
    std::int32_t frameWidth, frameHeight;  // hundredths of a millimetre, from (0, 0)
    int twipsWidth, twipsHeight;           // the natural size
};

// The reference device that every picture names: about 300 dots per inch.
struct ReferenceDevice {
    std::int32_t pixelsAcross, pixelsDown, millimetresAcross, millimetresDown;
};
inline constexpr ReferenceDevice kReferenceDevice{2400, 3162, 203, 268};

// The GO pictures of stations 1 to 4.
inline constexpr std::array<PictureFacts, 4> kGoPictures{{
    {"go1.emf", 20'788, 628, 5, {4, 5, 230, 230}, 2002, 1993, 1135, 1130},
    {"go2.emf", 41'984, 1'343, 8, {4, 5, 230, 230}, 2002, 1993, 1135, 1130},
    {"go3.emf", 20'280, 654, 8, {3, 6, 229, 234}, 2002, 1993, 1135, 1130},
    {"go4.emf", 232'876, 10'521, 8, {4, 6, 232, 233}, 2002, 1993, 1135, 1130},
}};

// A photograph is one 24-bit bitmap stretched from (0, 0) over the whole of the picture's bounds.
struct PhotographFacts {
    PictureFacts picture;
    std::string_view name;  // as the photograph wrapper knows it
    std::int32_t bitmapWidth, bitmapHeight;
    std::int32_t pixelsPerMetre;
    bool backgroundMode;  // the station 1 photograph lacks the background mode record
    std::int32_t drawnWidth() const { return picture.bounds.right - picture.bounds.left + 1; }
    std::int32_t drawnHeight() const { return picture.bounds.bottom - picture.bounds.top + 1; }
};

// The chooser's background, then the photographs of stations 1 to 4.
inline constexpr std::array<PhotographFacts, 5> kPhotographs{{
    {{"chooser.emf", 1'561'172, 9, 1, {0, 0, 899, 577}, 7620, 4895, 4320, 2775}, "chooser", 900, 578, 11811, true},
    {{"station1.emf", 518'720, 8, 1, {0, 0, 373, 558}, 3166, 4736, 1795, 2685}, "station1", 340, 508, 6693, false},
    {{"station2.emf", 522'984, 9, 1, {0, 0, 549, 401}, 4657, 3404, 2640, 1930}, "station2", 510, 341, 6693, true},
    {{"station3.emf", 515'672, 9, 1, {0, 0, 397, 590}, 3369, 5009, 1910, 2840}, "station3", 340, 505, 6693, true},
    {{"station4.emf", 518'732, 9, 1, {0, 0, 353, 651}, 2999, 5521, 1700, 3130}, "station4", 340, 508, 6693, true},
}};
inline constexpr const PhotographFacts& kChooserBackground = kPhotographs[0];

// Where the windows show them, in pixels at 96 dots per inch.
struct ShownSize {
    int width, height;
};
inline constexpr ShownSize kGoShown{57, 57};                   // a station window's GO picture
inline constexpr ShownSize kStationPhotoShown{89, 129};        // a station window's photograph
inline constexpr ShownSize kChooserPhotoShown{147, 267};       // the station photographs in the chooser
inline constexpr ShownSize kChooserBackgroundShown{288, 185};  // the chooser's background, at its natural size

}  // namespace coinline::test
