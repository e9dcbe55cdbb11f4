#pragma once
// The shading of the polished coin: each face and bust shape filled with horizontal bands of colour.

#include <cstdint>
#include <vector>

#include "coin_scene.h"
#include "emf_records.h"

namespace coinline::coins {

struct Band {
    emf::Rect rect;
    std::uint32_t colour;
    bool shine = false;  // the paler streak across a highlight, its brush selected afresh for each band
                         // (the picture's record counts rely on those selections)
};

// A shape filled in horizontal bands through XOR, black and XOR again: a polygon or an ellipse.
struct GradientShape {
    Outline outline;  // for a polygon, the shape itself; for an ellipse, its outline
    bool ellipse = false;
    emf::Rect box{};         // the ellipse's box
    bool outlinePen = true;  // the outline step selects the one-pixel pen
    std::vector<Band> bands;
};

// The rectangle that covers every pixel of a polygon with this outline.
emf::Rect coverOf(const Outline& outline);

// The face first, then the bust's shapes and its round highlights, in drawing order.
std::vector<GradientShape> polishedFills(const CoinScene& scene);

}  // namespace coinline::coins
