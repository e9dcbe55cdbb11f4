#include "polish_shading.h"

#include <algorithm>
#include <cmath>

namespace coinline::coins {

namespace {

using emf::Rect;
using emf::rgb;

// Points of the outline polygons that the fills over ellipses trace in R2_NOP mode.
constexpr int kPolishedFaceOutline = 73;
constexpr int kHighlightOutline = 37;

// The polished coin's shading. The face runs from deep orange at the top to pale peach at the
// bottom, one colour per band. The bust shares one ramp from orange to dark red-brown: each shape
// takes a window of it placed by the shape's height on the coin, so the light falls alike on all.
constexpr int kPolishBands = 1001;      // bands of the 39 gradient fills in all
constexpr int kSharedBandColours = 45;  // bust bands that repeat the colour of the band above
constexpr int kShineBands = 4;          // paler bands across the middle of each highlight
constexpr double kShineShade = 0.5;     // the shine's place on the ramp, as a part of its middle band's
constexpr int kPolishColours = 278;     // distinct brush colours of the polished coin
constexpr std::uint32_t kFaceTop = rgb(204, 102, 4), kFaceBottom = rgb(255, 204, 153);
constexpr std::uint32_t kBustLight = rgb(250, 160, 64), kBustDark = rgb(70, 22, 8);

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(va + (vb - va) * t)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// `count` bands of heights as equal as can be, across the cover, coloured by band index.
std::vector<Band> bandsOver(const Rect& cover, int count, auto&& colourOf) {
    std::vector<Band> bands;
    const int height = cover.bottom - cover.top;
    for (int i = 0; i < count; ++i) {
        const int top = cover.top + height * i / count, bottom = cover.top + height * (i + 1) / count;
        bands.push_back({{cover.left, top, cover.right, bottom}, colourOf(i)});
    }
    return bands;
}

std::vector<Rect> polishCovers(const CoinScene& scene) {
    std::vector<Rect> covers{scene.face};
    for (const BustShape& shape : scene.bust) covers.push_back(coverOf(shape.outline));
    for (const Rect& r : scene.highlights) covers.push_back(r);
    return covers;
}

std::vector<int> polishBandCounts(const std::vector<Rect>& covers) {
    std::vector<double> heights;
    for (const Rect& r : covers) heights.push_back(r.bottom - r.top);
    return apportion(heights, kPolishBands, 1);
}

GradientShape polishedFace(const CoinScene& scene) {
    const std::vector<Rect> covers = polishCovers(scene);
    const int count = polishBandCounts(covers)[0];
    // The face's outline step keeps the null pen: in R2_NOP mode no pen shows anyway.
    GradientShape face{ellipseOutline(scene.face, kPolishedFaceOutline), true, scene.face, false, {}};
    face.bands =
        bandsOver(scene.face, count, [&](int i) { return mix(kFaceTop, kFaceBottom, double(i) / (count - 1)); });
    return face;
}

std::vector<GradientShape> polishedBust(const CoinScene& scene) {
    const std::vector<Rect> covers = polishCovers(scene);
    const std::vector<int> counts = polishBandCounts(covers);
    const int faceColours = counts[0];
    const int rampSize = kPolishColours - faceColours - 2;  // the lettering adds two colours
    const std::vector<int> bustCounts(counts.begin() + 1, counts.end());
    std::vector<double> weights(bustCounts.begin(), bustCounts.end());
    for (double& w : weights) w -= 1;  // every band of a one-band fill keeps its own colour
    const std::vector<int> shared = apportion(weights, kSharedBandColours, 0);
    int bustTop = covers[1].top, bustBottom = covers[1].bottom;
    for (std::size_t j = 1; j < covers.size(); ++j) {
        bustTop = std::min(bustTop, covers[j].top);
        bustBottom = std::max(bustBottom, covers[j].bottom);
    }
    std::vector<GradientShape> fills;
    for (std::size_t j = 0; j < bustCounts.size(); ++j) {
        const Rect& cover = covers[j + 1];
        const int bands = bustCounts[j], colours = bands - shared[j];
        const double place =
            double(cover.top - bustTop) / std::max(1, bustBottom - bustTop - (cover.bottom - cover.top));
        const int start = static_cast<int>(std::lround(std::clamp(place, 0.0, 1.0) * (rampSize - colours)));
        auto rampColour = [&](int index) { return mix(kBustLight, kBustDark, double(index) / (rampSize - 1)); };
        auto indexOf = [&](int band) { return start + band * colours / bands; };
        GradientShape fill;
        if (j < scene.bust.size()) {
            fill.outline = scene.bust[j].outline;
        } else {
            fill.ellipse = true;
            fill.box = cover;
            fill.outline = ellipseOutline(cover, kHighlightOutline);
        }
        fill.bands = bandsOver(cover, bands, [&](int i) { return rampColour(indexOf(i)); });
        if (fill.ellipse) {  // a highlight: a paler colour of the ramp across its middle
            const int first = (bands - kShineBands) / 2;
            const int lit = static_cast<int>(std::lround(indexOf(first + kShineBands / 2) * kShineShade));
            for (int i = first; i < first + kShineBands; ++i)
                fill.bands[i] = {fill.bands[i].rect, rampColour(lit), true};
        }
        fills.push_back(std::move(fill));
    }
    return fills;
}

}  // namespace

emf::Rect coverOf(const Outline& outline) {
    Rect r = boundsOf(outline);
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

std::vector<GradientShape> polishedFills(const CoinScene& scene) {
    std::vector<GradientShape> fills{polishedFace(scene)};
    for (GradientShape& shape : polishedBust(scene)) fills.push_back(std::move(shape));
    return fills;
}

}  // namespace coinline::coins
