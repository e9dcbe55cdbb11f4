#pragma once
// The coin as data: face, bust, lettering and strokes in logical units 0..236 (lettering in
// quarter units, so that its embossing can be offset by a fraction of a unit).

#include <string_view>
#include <vector>

#include "coin_geometry.h"

namespace coinline::coins {

// What a bust shape depicts; the stations colour the parts differently.
enum class Part { Coat, Skin, Hair, Beard, Feature };

struct BustShape {
    Part part;
    Outline outline;
};

struct Letter {
    Outline outline;      // quarter units; empty for a bar
    bool bar = false;     // an upright stroke, drawn as a brush-filled rectangle
    emf::Rect barRect{};  // quarter units, left/top inclusive, right/bottom exclusive
};

struct CoinScene {
    int grid = 1;                       // 3 on the washed coin: blocky edges and lettering
    emf::Rect face{};                   // the face's ellipse box
    int shadowOffset = 3;               // the shadow circle lies this far lower right
    std::vector<BustShape> bust;        // drawn in order
    BustShape silhouette;               // head, neck and coat in one outline (the washed coin)
    std::vector<emf::Rect> highlights;  // round highlights modelled on the polished bust
    std::vector<Letter> letters;        // 23: the motto, the word at the left, the year
    std::vector<Outline> strokes;       // the three curved strokes on the shoulder
};

inline constexpr int kLetterScale = 4;  // lettering units per logical unit
inline constexpr std::string_view kMotto = "FORGED TOGETHER";
inline constexpr std::string_view kLeftWord = "CIVIC";
inline constexpr std::string_view kYear = "2026";

// The scene of one station's coin, 1 to 4.
CoinScene coinScene(int station);

// A polygon that follows an ellipse box, for the outline steps of the fills over ellipses.
Outline ellipseOutline(const emf::Rect& box, int points);

}  // namespace coinline::coins
