#include "go_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "coin_scene.h"
#include "emf_records.h"
#include "painter.h"
#include "polish_shading.h"
#include "emf/emf_constants.h"

namespace coinline::coins {

namespace {

using emf::Point16;
using emf::Rect;
using emf::rgb;

constexpr emf::Rect kFrame{0, 0, 2002, 1993};
constexpr std::int32_t kWindowExt[2] = {237, 235};

// Points of the outline polygon that the washed face's pattern fill traces in R2_NOP mode.
constexpr int kWashedFaceOutline = 157;

constexpr std::uint32_t kShadow = rgb(63, 31, 0);
constexpr std::uint32_t kRim = rgb(159, 127, 95);
constexpr std::uint32_t kEmboss = rgb(127, 95, 63);  // letter faces and strokes

// Where each station's picture sits on the reference device and how it maps onto it.
struct Placement {
    Rect bounds;
    Rect startClip;      // reference pixels, before the mapping is set
    Rect endClip;        // the one rectangle the clip is set back to at the end
    std::int32_t viewportOrg[2];
    std::int32_t viewportExt[2];
    std::int32_t rimWidth;
    std::uint16_t handles;
};

Placement placementOf(int station) {
    switch (station) {
        case 1: return {{4, 5, 230, 230}, {-1, 0, 236, 235}, {0, 0, 236, 235}, {-1, 0}, {237, 235}, 5, 5};
        case 2: return {{4, 5, 230, 230}, {-1, 0, 236, 235}, {0, 0, 236, 235}, {-1, 0}, {237, 235}, 5, 8};
        case 3: return {{3, 6, 229, 234}, {0, 0, 236, 236}, {0, 0, 236, 236}, {0, 0}, {236, 236}, 6, 8};
        case 4: return {{4, 6, 232, 233}, {-1, 1, 236, 236}, {0, 1, 236, 236}, {-1, 1}, {237, 235}, 5, 8};
        default: throw std::invalid_argument("station must be 1 to 4");
    }
}

std::array<Point16, 4> rectPolygon(const Rect& r) {
    auto p = [](std::int32_t x, std::int32_t y) { return Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; };
    return {p(r.left, r.top), p(r.right, r.top), p(r.right, r.bottom), p(r.left, r.bottom)};
}

class CoinPicture {
public:
    CoinPicture(int station, emf::MetafileWriter& w)
        : station_(station), place_(placementOf(station)), scene_(coinScene(station)), w_(w), paint_(w) {}

    void draw();

private:
    void beginMapping();
    void coin();
    void face();
    void bust();
    void startFromDefaults();
    void lettering();
    void strokes();
    void rim();
    void end();

    void ownBrushFill(std::uint32_t colour, auto&& drawShape);
    void patternFill(const Outline& outline, const Rect* ellipse, std::uint32_t colour);
    void gradientFill(const GradientShape& shape);
    std::uint32_t drawBands(const std::vector<Band>& bands, bool keepLast);

    int station_;
    Placement place_;
    CoinScene scene_;
    emf::MetafileWriter& w_;
    Painter paint_;
    std::uint32_t nullPen_ = 0;
    std::uint32_t outlinePen_ = 0;
    std::uint32_t hollow_ = 0;
};

void CoinPicture::ownBrushFill(std::uint32_t colour, auto&& drawShape) {
    const std::uint32_t brush = paint_.createSolidBrush(colour);
    paint_.select(brush);
    drawShape();
    paint_.select(emf::WHITE_BRUSH);
    paint_.destroy(brush);
}

// Inside the shape, the pixels under the pattern's black cells become the colour; nothing else changes.
void CoinPicture::patternFill(const Outline& outline, const Rect* ellipse, std::uint32_t colour) {
    const Rect cover = ellipse ? *ellipse : coverOf(outline);
    emf::setStretchBltMode(w_, emf::HALFTONE);
    emf::setRop2(w_, emf::R2_XORPEN);
    paint_.select(nullPen_);
    const std::uint32_t solid = paint_.createSolidBrush(colour);
    paint_.select(solid);
    emf::polygon16(w_, rectPolygon(cover));
    emf::setRop2(w_, emf::R2_NOP);
    paint_.select(outlinePen_);
    const std::uint32_t outlineBrush = paint_.createSolidBrush(colour);
    paint_.select(outlineBrush);
    emf::polygon16(w_, outline);
    emf::setRop2(w_, emf::R2_MASKPEN);
    paint_.select(nullPen_);
    const std::uint32_t checker = paint_.createCheckerBrush();
    paint_.select(checker);
    paint_.destroy(outlineBrush);
    if (ellipse) emf::ellipse(w_, *ellipse); else emf::polygon16(w_, outline);
    emf::setRop2(w_, emf::R2_XORPEN);
    paint_.select(solid);
    emf::polygon16(w_, rectPolygon(cover));
    emf::setRop2(w_, emf::R2_COPYPEN);
    paint_.select(emf::WHITE_BRUSH);
    paint_.destroy(checker);
    paint_.destroy(solid);
    emf::setStretchBltMode(w_, emf::BLACKONWHITE);
}

// Neighbouring bands of one colour share a brush; a shine selects its brush again for each band.
// With `keepLast` the last band's brush stays selected and is returned, for the caller to delete
// once another brush has replaced it.
std::uint32_t CoinPicture::drawBands(const std::vector<Band>& bands, bool keepLast) {
    for (std::size_t i = 0; i < bands.size();) {
        const bool shine = bands[i].shine;
        const std::uint32_t brush = paint_.createSolidBrush(bands[i].colour);
        std::size_t j = i;
        for (; j < bands.size() && bands[j].shine == shine && bands[j].colour == bands[i].colour; ++j) {
            if (j == i || shine) paint_.select(brush);
            emf::polygon16(w_, rectPolygon(bands[j].rect));
        }
        i = j;
        if (keepLast && i == bands.size()) return brush;
        paint_.select(emf::WHITE_BRUSH);
        paint_.destroy(brush);
    }
    return 0;
}

// Inside the shape, the bands' colours; outside it the two XOR passes cancel.
void CoinPicture::gradientFill(const GradientShape& shape) {
    emf::setStretchBltMode(w_, emf::HALFTONE);
    emf::setRop2(w_, emf::R2_XORPEN);
    paint_.select(nullPen_);
    const std::uint32_t lastBandBrush = drawBands(shape.bands, true);
    emf::setRop2(w_, emf::R2_NOP);
    if (shape.outlinePen) paint_.select(outlinePen_);
    emf::polygon16(w_, shape.outline);
    emf::setRop2(w_, emf::R2_COPYPEN);
    paint_.select(emf::BLACK_BRUSH);
    if (lastBandBrush) paint_.destroy(lastBandBrush);
    paint_.select(nullPen_);
    if (shape.ellipse) emf::ellipse(w_, shape.box); else emf::polygon16(w_, shape.outline);
    emf::setRop2(w_, emf::R2_XORPEN);
    drawBands(shape.bands, false);
    emf::setRop2(w_, emf::R2_COPYPEN);
    emf::setStretchBltMode(w_, emf::BLACKONWHITE);
}

void CoinPicture::draw() {
    beginMapping();
    coin();
    bust();
    lettering();
    strokes();
    rim();
    end();
}

void CoinPicture::beginMapping() {
    emf::saveDC(w_);
    emf::intersectClipRect(w_, place_.startClip);
    emf::setMapMode(w_, emf::MM_ANISOTROPIC);
    emf::setWindowOrg(w_, 0, 0);
    emf::setWindowExt(w_, kWindowExt[0], kWindowExt[1]);
    emf::setViewportOrg(w_, place_.viewportOrg[0], place_.viewportOrg[1]);
    emf::setViewportExt(w_, place_.viewportExt[0], place_.viewportExt[1]);
    emf::setBkMode(w_, emf::TRANSPARENT);
}

void CoinPicture::coin() {
    // The shadow: the face's circle a few units lower right, of which the face leaves a crescent.
    const std::uint32_t shadowColour = station_ == 4 ? kShadow : emf::paletteRgb(63, 31, 0);
    const std::uint32_t shadowPen = paint_.createPen(emf::PS_SOLID, place_.rimWidth, shadowColour);
    paint_.select(shadowPen);
    const std::uint32_t hollow = paint_.createHollowBrush();
    paint_.select(hollow);
    const int d = scene_.shadowOffset;
    emf::ellipse(w_, {scene_.face.left + d, scene_.face.top + d, scene_.face.right + d, scene_.face.bottom + d});
    nullPen_ = paint_.createPen(emf::PS_NULL, 0, 0);
    paint_.select(nullPen_);
    paint_.destroy(shadowPen);
    if (station_ == 2 || station_ == 3) {  // these keep the hollow brush for the rim
        hollow_ = hollow;
    } else {
        paint_.select(emf::WHITE_BRUSH);
        paint_.destroy(hollow);
    }
    if (station_ != 1) outlinePen_ = paint_.createPen(emf::PS_SOLID, 0, emf::paletteRgb(127, 95, 63));
    face();
}

void CoinPicture::face() {
    switch (station_) {
        case 1: ownBrushFill(rgb(102, 0, 51), [&] { emf::ellipse(w_, scene_.face); }); break;
        case 2: ownBrushFill(rgb(128, 0, 0), [&] { emf::ellipse(w_, scene_.face); }); break;
        case 3:
            ownBrushFill(rgb(95, 63, 31), [&] { emf::ellipse(w_, scene_.face); });
            patternFill(ellipseOutline(scene_.face, kWashedFaceOutline), &scene_.face, rgb(255, 153, 102));
            break;
        default: gradientFill(polishedFills(scene_).front()); break;
    }
}

void CoinPicture::bust() {
    switch (station_) {
        case 1:
            for (const BustShape& shape : scene_.bust)
                ownBrushFill(rgb(102, 0, 51), [&] { emf::polygon16(w_, shape.outline); });
            break;
        case 2:
            paint_.select(emf::WHITE_BRUSH);  // the stippled bust starts from the default brush
            for (const BustShape& shape : scene_.bust) patternFill(shape.outline, nullptr, rgb(204, 102, 0));
            break;
        case 3: {
            // Coat and skin details lie under the stipple; hair, beard and features on top of it.
            auto solid = [&](const BustShape& shape, std::uint32_t colour) {
                ownBrushFill(colour, [&] { emf::polygon16(w_, shape.outline); });
            };
            for (const BustShape& shape : scene_.bust)
                if (shape.part == Part::Coat || shape.part == Part::Skin)
                    solid(shape, shape.part == Part::Coat ? rgb(95, 47, 15) : rgb(159, 95, 31));
            patternFill(scene_.silhouette.outline, nullptr, rgb(255, 204, 102));
            for (const BustShape& shape : scene_.bust)
                if (shape.part != Part::Coat && shape.part != Part::Skin) solid(shape, kShadow);
            break;
        }
        default: {
            const std::vector<GradientShape> polished = polishedFills(scene_);
            for (std::size_t i = 1; i < polished.size(); ++i) gradientFill(polished[i]);
            break;
        }
    }
}

void CoinPicture::startFromDefaults() {
    paint_.select(emf::BLACK_PEN);
    paint_.select(emf::WHITE_BRUSH);
}

void CoinPicture::lettering() {
    startFromDefaults();
    // Quarter units, so that shadow and highlight can sit half a unit off the face.
    emf::setWindowOrg(w_, 0, 0);
    emf::setWindowExt(w_, kWindowExt[0] * kLetterScale, kWindowExt[1] * kLetterScale);
    constexpr int kOffset = kLetterScale / 2;
    const std::uint32_t letterPen = paint_.createPen(emf::PS_NULL, 0, 0);
    auto drawLetter = [&](const Letter& letter, int dx, int dy) {
        if (letter.bar) {
            const Rect& r = letter.barRect;
            emf::patBlt(w_, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top);
            return;
        }
        Outline moved = letter.outline;
        for (Point16& p : moved) p = {static_cast<std::int16_t>(p.x + dx), static_cast<std::int16_t>(p.y + dy)};
        paint_.select(letterPen);
        emf::polygon16(w_, moved);
        paint_.select(emf::BLACK_PEN);
    };
    for (const Letter& letter : scene_.letters) {
        ownBrushFill(kShadow, [&] { drawLetter(letter, kOffset, kOffset); });
        drawLetter(letter, -kOffset, -kOffset);  // the white highlight: the default brush
        ownBrushFill(kEmboss, [&] { drawLetter(letter, 0, 0); });
    }
    paint_.destroy(letterPen);
    emf::setWindowOrg(w_, 0, 0);
    emf::setWindowExt(w_, kWindowExt[0], kWindowExt[1]);
    emf::setViewportOrg(w_, place_.viewportOrg[0], place_.viewportOrg[1]);
}

void CoinPicture::strokes() {
    startFromDefaults();
    std::uint32_t hollow = 0;
    if (station_ == 1) {
        hollow = paint_.createHollowBrush();
        paint_.select(hollow);
    }
    for (const Outline& stroke : scene_.strokes) {
        const std::uint32_t pen = paint_.createPen(emf::PS_SOLID, 0, station_ == 4 ? kEmboss : emf::paletteRgb(127, 95, 63));
        paint_.select(pen);
        emf::polyline16(w_, stroke);
        paint_.select(nullPen_);
        paint_.destroy(pen);
    }
    if (hollow) {
        paint_.select(emf::WHITE_BRUSH);
        paint_.destroy(hollow);
    }
}

void CoinPicture::rim() {
    const std::uint32_t pen = paint_.createPen(emf::PS_SOLID, place_.rimWidth, kRim);
    paint_.select(pen);
    const std::uint32_t hollow = hollow_ ? hollow_ : paint_.createHollowBrush();
    paint_.select(hollow);
    emf::ellipse(w_, scene_.face);
    paint_.select(emf::BLACK_PEN);
    paint_.select(emf::WHITE_BRUSH);
    paint_.destroy(pen);
    paint_.destroy(hollow);
    paint_.destroy(nullPen_);
    if (station_ == 3) paint_.destroy(outlinePen_);
}

void CoinPicture::end() {
    if (station_ == 3) paint_.select(paint_.createFont(42));
    else paint_.select(emf::DEVICE_DEFAULT_FONT);
    emf::selectClipRect(w_, place_.endClip);
    emf::selectPalette(w_, emf::DEFAULT_PALETTE);
    emf::restoreDC(w_, -1);
}

}  // namespace

std::vector<std::uint8_t> goPicture(int station) {
    const Placement place = placementOf(station);
    emf::MetafileWriter w({place.bounds, kFrame, place.handles});
    CoinPicture(station, w).draw();
    return w.finish();
}

}  // namespace coinline::coins
