#include "go_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "coin_scene.h"
#include "emf/emf_constants.h"
#include "emf_records.h"
#include "painter.h"
#include "polish_shading.h"

namespace coinline::coins {

namespace {

using emf::paletteRelative;
using emf::Point16;
using emf::Rect;
using emf::rgb;

constexpr emf::Rect kFrame{0, 0, 2002, 1993};
constexpr std::int32_t kWindowExt[2] = {237, 235};

// Points of the outline polygon that the washed face's pattern fill traces in R2_NOP mode.
constexpr int kWashedFaceOutline = 157;

// The coin's colours, each named once.
constexpr std::uint32_t kShadow = rgb(63, 31, 0);  // the shadow, the letters' shadows, a washed coin's features
constexpr std::uint32_t kRim = rgb(159, 127, 95);
constexpr std::uint32_t kEmboss = rgb(127, 95, 63);  // letter faces, strokes, the fills' outlines
constexpr std::uint32_t kStruck = rgb(102, 0, 51);   // a struck coin's face and bust
constexpr std::uint32_t kCarvedFace = rgb(128, 0, 0);
constexpr std::uint32_t kCarvedBust = rgb(204, 102, 0);
constexpr std::uint32_t kWashedFace = rgb(95, 63, 31);
constexpr std::uint32_t kWashedFaceStipple = rgb(255, 153, 102);
constexpr std::uint32_t kWashedSilhouette = rgb(255, 204, 102);
constexpr std::uint32_t kWashedCoat = rgb(95, 47, 15);
constexpr std::uint32_t kWashedSkin = rgb(159, 95, 31);

// Where each station's picture sits on the reference device and how it maps onto it.
struct Placement {
    Rect bounds;
    Rect startClip;  // reference pixels, before the mapping is set
    Rect endClip;    // the one rectangle the clip is set back to at the end
    std::int32_t viewportOrg[2];
    std::int32_t viewportExt[2];
    std::int32_t rimWidth;
    std::uint16_t handles;
};

// Stations 1 (Press) to 4 (Polish).
constexpr std::array<Placement, 4> kPlacements{{
    {{4, 5, 230, 230}, {-1, 0, 236, 235}, {0, 0, 236, 235}, {-1, 0}, {237, 235}, 5, 5},
    {{4, 5, 230, 230}, {-1, 0, 236, 235}, {0, 0, 236, 235}, {-1, 0}, {237, 235}, 5, 8},
    {{3, 6, 229, 234}, {0, 0, 236, 236}, {0, 0, 236, 236}, {0, 0}, {236, 236}, 6, 8},
    {{4, 6, 232, 233}, {-1, 1, 236, 236}, {0, 1, 236, 236}, {-1, 1}, {237, 235}, 5, 8},
}};

// How the face and the bust are filled: flat (struck), the bust stippled (carved), flat under stipples
// (washed), or in shaded bands (polished).
enum class Finish { Struck, Carved, Washed, Polished };

// How each station's coin is drawn, beside where it is placed.
struct Style {
    Finish finish;
    std::uint32_t face = 0;              // flat colour; a polished face is shaded instead
    std::uint32_t bust = 0;              // flat colour when struck, the stipple when carved or washed
    std::uint32_t shadowPen, strokePen;  // a polished coin's name their colours outright, the others' the palette
    bool rimKeepsShadowBrush = false;    // the rim is drawn with the hollow brush the shadow was drawn with
    bool strokesOverHollowBrush = false;
    bool outlinePenDeleted = false;  // the other finishes leave it in the object table
    std::int32_t endFontHeight = 0;  // the font left selected at the end; 0 for the device's own
};

// Stations 1 to 4, as the placements.
constexpr std::array<Style, 4> kStyles{{
    {.finish = Finish::Struck,
     .face = kStruck,
     .bust = kStruck,
     .shadowPen = paletteRelative(kShadow),
     .strokePen = paletteRelative(kEmboss),
     .strokesOverHollowBrush = true},
    {.finish = Finish::Carved,
     .face = kCarvedFace,
     .bust = kCarvedBust,
     .shadowPen = paletteRelative(kShadow),
     .strokePen = paletteRelative(kEmboss),
     .rimKeepsShadowBrush = true},
    {.finish = Finish::Washed,
     .face = kWashedFace,
     .bust = kWashedSilhouette,
     .shadowPen = paletteRelative(kShadow),
     .strokePen = paletteRelative(kEmboss),
     .rimKeepsShadowBrush = true,
     .outlinePenDeleted = true,
     .endFontHeight = 42},
    {.finish = Finish::Polished, .shadowPen = kShadow, .strokePen = kEmboss},
}};

std::size_t stationIndex(int station) {
    if (station < 1 || station > 4) throw std::invalid_argument("station must be 1 to 4");
    return static_cast<std::size_t>(station - 1);
}

std::array<Point16, 4> rectPolygon(const Rect& r) {
    auto p = [](std::int32_t x, std::int32_t y) {
        return Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    return {p(r.left, r.top), p(r.right, r.top), p(r.right, r.bottom), p(r.left, r.bottom)};
}

class CoinPicture {
public:
    CoinPicture(int station, emf::MetafileWriter& w)
        : place_(kPlacements[stationIndex(station)]),
          style_(kStyles[stationIndex(station)]),
          scene_(coinScene(station)),
          w_(w),
          paint_(w) {}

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

    Placement place_;
    Style style_;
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
    if (ellipse)
        emf::ellipse(w_, *ellipse);
    else
        emf::polygon16(w_, outline);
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
    if (shape.ellipse)
        emf::ellipse(w_, shape.box);
    else
        emf::polygon16(w_, shape.outline);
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
    const std::uint32_t shadowPen = paint_.createPen(emf::PS_SOLID, place_.rimWidth, style_.shadowPen);
    paint_.select(shadowPen);
    const std::uint32_t hollow = paint_.createHollowBrush();
    paint_.select(hollow);
    const int d = scene_.shadowOffset;
    emf::ellipse(w_, {scene_.face.left + d, scene_.face.top + d, scene_.face.right + d, scene_.face.bottom + d});
    nullPen_ = paint_.createPen(emf::PS_NULL, 0, 0);
    paint_.select(nullPen_);
    paint_.destroy(shadowPen);
    if (style_.rimKeepsShadowBrush) {
        hollow_ = hollow;
    } else {
        paint_.select(emf::WHITE_BRUSH);
        paint_.destroy(hollow);
    }
    // The stippled and shaded fills trace their outlines with it.
    if (style_.finish != Finish::Struck) outlinePen_ = paint_.createPen(emf::PS_SOLID, 0, paletteRelative(kEmboss));
    face();
}

void CoinPicture::face() {
    if (style_.finish == Finish::Polished) {
        gradientFill(polishedFills(scene_).front());
        return;
    }
    ownBrushFill(style_.face, [&] { emf::ellipse(w_, scene_.face); });
    if (style_.finish == Finish::Washed)
        patternFill(ellipseOutline(scene_.face, kWashedFaceOutline), &scene_.face, kWashedFaceStipple);
}

void CoinPicture::bust() {
    switch (style_.finish) {
    case Finish::Struck:
        for (const BustShape& shape : scene_.bust)
            ownBrushFill(style_.bust, [&] { emf::polygon16(w_, shape.outline); });
        break;
    case Finish::Carved:
        paint_.select(emf::WHITE_BRUSH);  // the stippled bust starts from the default brush
        for (const BustShape& shape : scene_.bust) patternFill(shape.outline, nullptr, style_.bust);
        break;
    case Finish::Washed: {
        // Coat and skin details lie under the stipple; hair, beard and features on top of it.
        auto solid = [&](const BustShape& shape, std::uint32_t colour) {
            ownBrushFill(colour, [&] { emf::polygon16(w_, shape.outline); });
        };
        for (const BustShape& shape : scene_.bust)
            if (shape.part == Part::Coat || shape.part == Part::Skin)
                solid(shape, shape.part == Part::Coat ? kWashedCoat : kWashedSkin);
        patternFill(scene_.silhouette.outline, nullptr, style_.bust);
        for (const BustShape& shape : scene_.bust)
            if (shape.part != Part::Coat && shape.part != Part::Skin) solid(shape, kShadow);
        break;
    }
    case Finish::Polished: {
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
    if (style_.strokesOverHollowBrush) {
        hollow = paint_.createHollowBrush();
        paint_.select(hollow);
    }
    for (const Outline& stroke : scene_.strokes) {
        const std::uint32_t pen = paint_.createPen(emf::PS_SOLID, 0, style_.strokePen);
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
    if (style_.outlinePenDeleted) paint_.destroy(outlinePen_);
}

void CoinPicture::end() {
    if (style_.endFontHeight)
        paint_.select(paint_.createFont(style_.endFontHeight));
    else
        paint_.select(emf::DEVICE_DEFAULT_FONT);
    emf::selectClipRect(w_, place_.endClip);
    emf::selectPalette(w_, emf::DEFAULT_PALETTE);
    emf::restoreDC(w_, -1);
}

}  // namespace

std::vector<std::uint8_t> goPicture(int station) {
    const Placement& place = kPlacements[stationIndex(station)];
    emf::MetafileWriter w({place.bounds, kFrame, place.handles});
    CoinPicture(station, w).draw();
    return w.finish();
}

}  // namespace coinline::coins
