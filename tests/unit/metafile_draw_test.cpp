// Drawing vector metafiles: raster operations, fills, pens, the pattern brush, clipping and mapping.
#include <gtest/gtest.h>

#include <QRegion>
#include <array>
#include <functional>

#include "pictures/picture.h"
#include "support/emf_builder.h"

namespace coinline::test {
namespace {
using namespace coinline::emf;

// Keeps the bytes alive as long as the picture that views them.
struct Drawable {
    Bytes bytes;
    std::shared_ptr<const pictures::Picture> picture;
};
Drawable drawable(const EmfBuilder& b) {
    Drawable d{b.bytes(), nullptr};
    auto made = pictures::Picture::make(d.bytes);
    EXPECT_TRUE(made) << made.error().message();
    if (made) d.picture = made.value();
    return d;
}

// A surface whose every pixel differs from its neighbours, so that any change shows.
QImage backdrop(int w = 40, int h = 40) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 6 + 3, y * 6 + 1, (x * 31 + y * 17) & 0xFF));
    return img;
}

QImage drawn(const EmfBuilder& b, const QRect& dest, QImage surface = backdrop(), QRect clip = {}) {
    Drawable d = drawable(b);
    if (d.picture) d.picture->draw(surface, dest, clip.isNull() ? surface.rect() : clip);
    return surface;
}

QRgb rgb(QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// The pixels a shape covers: drawn in black over white with plain copying.
QImage coverage(const std::function<void(EmfBuilder&)>& shape, const QRect& dest) {
    EmfBuilder b;
    b.select(NULL_PEN).select(BLACK_BRUSH);
    shape(b);
    QImage white(40, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    return drawn(b, dest, white);
}
bool covered(QImage& mask, int x, int y) { return rgb(mask, x, y) == 0; }

const QRect kDest(4, 4, 16, 16);  // one reference pixel per surface pixel

TEST(MetafileDraw, RasterOperationsActBitByBitOnFillsAndOutlines) {
    struct Case {
        std::uint32_t mode;
        QRgb (*expect)(QRgb before, QRgb colour);
    };
    const Case cases[] = {
        {R2_COPYPEN, [](QRgb, QRgb c) { return c; }},
        {R2_XORPEN, [](QRgb p, QRgb c) { return p ^ c; }},
        {R2_MASKPEN, [](QRgb p, QRgb c) { return p & c; }},
        {R2_NOP, [](QRgb p, QRgb) { return p; }},
    };
    const std::uint32_t colour = colourRef(0xF0, 0x0F, 0x33);
    const QRgb c = 0xF00F33;
    for (const Case& k : cases) {
        QImage before = backdrop();
        // Filled: pixels 2..5 of the box; the outline of the second box runs along x = 10.
        EmfBuilder b;
        b.rop(k.mode).select(NULL_PEN).solid(1, colour).box(2, 2, 6, 6);
        b.pen(2, PS_SOLID, 0, colour).select(2).select(NULL_BRUSH).box(10, 2, 14, 6);
        b.select(1).patBlt(2, 10, 4, 4);  // a rectangle filled with the brush: pixels 2..5 across, 10..13 down
        QImage after = drawn(b, kDest, before);
        EXPECT_EQ(rgb(after, 7, 7), k.expect(rgb(before, 7, 7), c)) << "fill, mode " << k.mode;
        EXPECT_EQ(rgb(after, 14, 8), k.expect(rgb(before, 14, 8), c)) << "outline, mode " << k.mode;
        EXPECT_EQ(rgb(after, 7, 15), k.expect(rgb(before, 7, 15), c)) << "brush-filled rectangle, mode " << k.mode;
        EXPECT_EQ(rgb(after, 16, 8), rgb(before, 16, 8)) << "hollow inside, mode " << k.mode;
        EXPECT_EQ(rgb(after, 11, 11), rgb(before, 11, 11)) << "outside, mode " << k.mode;
        EXPECT_EQ(rgb(after, 3, 3), rgb(before, 3, 3)) << "outside the destination, mode " << k.mode;
    }
}

TEST(MetafileDraw, PolygonsFillEvenOddAndWholePixels) {
    // An outer square and an inner one in the same direction: the inner one is a hole under even-odd.
    EmfBuilder b;
    b.select(NULL_PEN).solid(1, colourRef(255, 0, 0));
    b.polygon({{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}});
    QImage before = backdrop();
    QImage after = drawn(b, kDest, before);
    EXPECT_EQ(rgb(after, 4 + 6, 4 + 6), rgb(before, 10, 10));  // the hole
    for (int x = 0; x < 16; ++x) {                             // whole pixels: every pixel is either red or untouched
        for (int y = 0; y < 16; ++y) {
            bool inOuter = x < 12 && y < 12, inHole = x >= 4 && x < 8 && y >= 4 && y < 8;
            QRgb expect = inOuter && !inHole ? 0xFF0000 : rgb(before, 4 + x, 4 + y);
            ASSERT_EQ(rgb(after, 4 + x, 4 + y), expect) << x << "," << y;
        }
    }
}

TEST(MetafileDraw, CheckerboardIsAnchoredAtTheSurfaceOriginAndNotScaled) {
    for (QRect dest : {QRect(0, 0, 16, 16), QRect(1, 0, 16, 16), QRect(3, 4, 16, 16), QRect(5, 2, 32, 32)}) {
        EmfBuilder b;
        b.select(NULL_PEN).checkerboardBrush(1).select(1).box(0, 0, 16, 16);
        QImage after = drawn(b, dest);
        for (int y = dest.top(); y <= dest.bottom(); ++y)
            for (int x = dest.left(); x <= dest.right(); ++x)
                ASSERT_EQ(rgb(after, x, y), (x + y) % 2 ? 0u : 0xFFFFFFu) << x << "," << y << " in " << dest.x();
    }
}

// The pattern sequence: XOR box, NOP outline, MASKPEN pattern, XOR box, COPYPEN; `rops` false plays it all as copies.
EmfBuilder transparentPatternFill(std::uint32_t colour, bool rops) {
    auto mode = [rops](std::uint32_t m) { return rops ? m : R2_COPYPEN; };
    auto shape = [](EmfBuilder& b) { b.polygon({{2, 2}, {13, 4}, {6, 13}}); };
    EmfBuilder b;
    b.rop(mode(R2_XORPEN)).select(NULL_PEN).solid(1, colour).box(2, 2, 13, 13);
    b.rop(mode(R2_NOP)).pen(2, PS_SOLID, 0, 0).select(2).solid(3, colour);
    shape(b);
    b.rop(mode(R2_MASKPEN)).select(NULL_PEN).select(WHITE_BRUSH).remove(3).checkerboardBrush(3).select(3);
    shape(b);
    b.rop(mode(R2_XORPEN)).select(1).box(2, 2, 13, 13);
    b.rop(R2_COPYPEN);
    return b;
}

TEST(MetafileDraw, TransparentPatternFillLeavesOnlyTheStipple) {
    const QRgb c = 0xCC6600;
    QImage mask = coverage([](EmfBuilder& b) { b.polygon({{2, 2}, {13, 4}, {6, 13}}); }, kDest);
    QImage before = backdrop();
    QImage after = drawn(transparentPatternFill(colourRef(0xCC, 0x66, 0x00), true), kDest, before);
    int stippled = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            bool blackCell = (x + y) % 2 == 1;
            QRgb expect = covered(mask, x, y) && blackCell ? c : rgb(before, x, y);
            ASSERT_EQ(rgb(after, x, y), expect) << x << "," << y;
            stippled += expect == c;
        }
    EXPECT_GT(stippled, 20);

    // Played without its raster operations the same records leave a solid block over the box.
    QImage blocky = drawn(transparentPatternFill(colourRef(0xCC, 0x66, 0x00), false), kDest, before);
    EXPECT_FALSE(covered(mask, 4 + 12, 4 + 12));
    EXPECT_NE(rgb(blocky, 4 + 12, 4 + 12), rgb(before, 4 + 12, 4 + 12));
}

// The gradient sequence: XOR bands, NOP outline, black COPYPEN shape, the same bands XOR, COPYPEN.
std::uint32_t bandColour(int band) { return colourRef(200 + band * 5, 100 + band * 10, 4 + band * 15); }
void bands(EmfBuilder& b) {
    for (int k = 0; k < 6; ++k)
        b.select(WHITE_BRUSH).remove(1).solid(1, bandColour(k)).box(1, 1 + 2 * k, 14, 3 + 2 * k);
}
EmfBuilder clippedGradientFill(const std::function<void(EmfBuilder&)>& shape, bool rops) {
    EmfBuilder b;
    b.rop(rops ? R2_XORPEN : R2_COPYPEN).select(NULL_PEN);
    bands(b);
    b.rop(rops ? R2_NOP : R2_COPYPEN).pen(2, PS_SOLID, 0, 0).select(2);
    shape(b);
    b.rop(R2_COPYPEN).select(BLACK_BRUSH).select(NULL_PEN);
    shape(b);
    b.rop(rops ? R2_XORPEN : R2_COPYPEN);
    bands(b);
    b.rop(R2_COPYPEN);
    return b;
}

TEST(MetafileDraw, ClippedGradientFillShowsBandsOnlyInsideTheShape) {
    const std::function<void(EmfBuilder&)> shapes[] = {
        [](EmfBuilder& b) {
            b.polygon({{3, 1}, {12, 2}, {13, 12}, {2, 9}});
        },
        [](EmfBuilder& b) { b.ellipse(2, 2, 13, 12); },
    };
    for (const auto& shape : shapes) {
        QImage mask = coverage(shape, kDest);
        QImage before = backdrop();
        QImage after = drawn(clippedGradientFill(shape, true), kDest, before);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                QRgb expect = rgb(before, x, y);
                if (covered(mask, x, y)) {
                    std::uint32_t ref = bandColour((y - 4 - 1) / 2);
                    expect = qRgb(ref & 0xFF, ref >> 8 & 0xFF, ref >> 16 & 0xFF) & 0xFFFFFF;
                }
                ASSERT_EQ(rgb(after, x, y), expect) << x << "," << y;
            }
        // Without the raster operations the bands stand as blocks outside the shape.
        QImage blocky = drawn(clippedGradientFill(shape, false), kDest, before);
        EXPECT_FALSE(covered(mask, 4 + 1, 4 + 11));
        EXPECT_NE(rgb(blocky, 4 + 1, 4 + 11), rgb(before, 4 + 1, 4 + 11));
    }
}

TEST(MetafileDraw, DrawingOverItsOwnResultChangesNothing) {
    auto shape = [](EmfBuilder& b) { b.polygon({{3, 1}, {12, 2}, {13, 12}, {2, 9}}); };
    EmfBuilder b = clippedGradientFill(shape, true);
    b.pen(2, PS_SOLID, 2, colourRef(159, 127, 95)).select(2).select(NULL_BRUSH).ellipse(1, 1, 15, 15);
    b.pen(3, PS_SOLID, 0, colourRef(127, 95, 63)).select(3).polyline({{4, 12}, {8, 14}, {12, 12}});
    b.select(BLACK_BRUSH).patBlt(6, 6, 2, 4);
    for (QRect dest : {kDest, QRect(3, 5, 23, 19), QRect(0, 0, 9, 9)}) {
        QImage once = drawn(b, dest);
        QImage twice = drawn(b, dest, once);
        EXPECT_EQ(once, twice) << dest.width() << "x" << dest.height();
        EXPECT_NE(once, backdrop());
    }
}

TEST(MetafileDraw, NothingChangesOutsideTheClipOrTheDestination) {
    // After the row's clip records, a red bitmap over the picture's left half and a red box over its right
    // half, both reaching far past the picture; one reference pixel per surface pixel.
    struct Case {
        QRect dest, clip;
        QRegion changed;
        std::function<void(EmfBuilder&)> clipRecords = [](EmfBuilder&) {};
    };
    const QRect all(0, 0, 40, 40), square(4, 4, 32, 32);
    auto columns = [](std::initializer_list<std::pair<int, int>> xs) {  // surface columns of the square
        QRegion r;
        for (auto [from, to] : xs) r += QRect(from, 4, to - from, 32);
        return r;
    };
    const std::array<std::int32_t, 4> leftHalf{0, 0, 16, 32}, leftEdge{0, 0, 4, 32}, rightEdge{28, 0, 32, 32};
    const Case cases[] = {
        {kDest, all, kDest},
        {kDest, QRect(6, 7, 3, 2), QRect(6, 7, 3, 2)},
        {kDest, QRect(18, 18, 10, 10), QRect(18, 18, 2, 2)},
        {kDest, QRect(30, 30, 5, 5), QRect()},
        {QRect(-8, 30, 16, 16), all, QRect(0, 30, 8, 10)},
        // Regions of several rectangles, and each way of combining one with the clip.
        {square, all, columns({{4, 8}, {32, 36}}),  // 256 pixels, not the 1,024 of the box around them
         [=](EmfBuilder& b) {
             clipRegion(b, RGN_COPY, {leftEdge, rightEdge});
         }},
        {square, all, columns({{4, 8}}),  // 128 pixels
         [=](EmfBuilder& b) {
             clipRegion(clipRegion(b, RGN_COPY, {leftHalf}), RGN_AND, {leftEdge, rightEdge});
         }},
        {square, all, columns({{4, 8}, {32, 36}}),
         [=](EmfBuilder& b) { clipRegion(clipRegion(b, RGN_COPY, {leftEdge}), RGN_OR, {rightEdge}); }},
        {square, all, columns({{4, 12}, {20, 28}}),
         [=](EmfBuilder& b) {
             clipRegion(clipRegion(b, RGN_COPY, {leftHalf}), RGN_XOR, {{8, 0, 24, 32}});
         }},
        {square, all, columns({{4, 8}, {32, 36}}),
         [=](EmfBuilder& b) {
             clipRegion(b, RGN_DIFF, {{4, 0, 28, 32}});
         }},
        {square, QRect(0, 0, 24, 40), columns({{4, 8}}),  // never past the clip the picture is drawn with
         [=](EmfBuilder& b) { clipRegion(clipRegion(b, RGN_COPY, {leftEdge}), RGN_OR, {rightEdge}); }},
        {square, all, square,  // a region set inside a saved state ends with its restore
         [=](EmfBuilder& b) {
             clipRegion(b.record(EMR_SAVEDC, {}), RGN_COPY, {leftEdge}).record(EMR_RESTOREDC, {std::uint32_t(-1)});
         }},
        // No region data in COPY mode gives the whole picture back, however narrow the clip was.
        {square, all, square,
         [=](EmfBuilder& b) {
             clipRegion(b, RGN_COPY, {leftEdge}).record(EMR_EXTSELECTCLIPRGN, {0, RGN_COPY});
         }},
        // A region of no rectangles is the empty set: combining leaves the clip or empties it.
        {square, all, square, [=](EmfBuilder& b) { clipRegion(b, RGN_OR, {}); }},
        {square, all, square, [=](EmfBuilder& b) { clipRegion(b, RGN_XOR, {}); }},
        {square, all, square, [=](EmfBuilder& b) { clipRegion(b, RGN_DIFF, {}); }},
        {square, all, QRect(), [=](EmfBuilder& b) { clipRegion(b, RGN_AND, {}); }},
        {square, all, QRect(), [=](EmfBuilder& b) { clipRegion(b, RGN_COPY, {}); }},
        {square, all, square,
         [=](EmfBuilder& b) {
             clipRegion(b.record(EMR_SAVEDC, {}), RGN_AND, {}).record(EMR_RESTOREDC, {std::uint32_t(-1)});
         }},
    };
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const Case& c : cases) {
        EmfBuilder b(c.dest.width(), c.dest.height());
        c.clipRecords(b);
        const std::int32_t half = c.dest.width() / 2;
        b.photo(red, -50, -50, 50 + half, 130).select(NULL_PEN).solid(1, colourRef(255, 0, 0)).box(half, -50, 80, 80);
        QImage before = backdrop();
        QImage after = drawn(b, c.dest, before, c.clip);
        int changed = 0, wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                changed += rgb(after, x, y) != rgb(before, x, y);
                wrong += rgb(after, x, y) != (c.changed.contains(QPoint(x, y)) ? 0xFF0000 : rgb(before, x, y));
            }
        EXPECT_EQ(wrong, 0) << "case " << &c - cases << " changed " << changed << " pixels";
    }
}

TEST(MetafileDraw, ClipRecordsAndSavedStates) {
    EmfBuilder b;
    b.record(EMR_SAVEDC, {}).intersectClip(2, 2, 6, 6).select(NULL_PEN).select(BLACK_BRUSH).box(0, 0, 16, 16);
    b.clipRegion(8, 8, 10, 10).select(WHITE_BRUSH).box(0, 0, 16, 16);
    b.record(EMR_RESTOREDC, {std::uint32_t(-1)});
    b.solid(1, colourRef(0, 0, 255)).box(12, 12, 14, 14);  // the saved state: full clip, black pen
    QImage before = backdrop();
    QImage after = drawn(b, kDest, before);
    EXPECT_EQ(rgb(after, 4 + 2, 4 + 2), 0u);
    EXPECT_EQ(rgb(after, 4 + 5, 4 + 5), 0u);
    EXPECT_EQ(rgb(after, 4 + 6, 4 + 6), rgb(before, 4 + 6, 4 + 6));
    EXPECT_EQ(rgb(after, 4 + 8, 4 + 9), 0xFFFFFFu);
    EXPECT_EQ(rgb(after, 4 + 10, 4 + 10), rgb(before, 4 + 10, 4 + 10));
    EXPECT_EQ(rgb(after, 4 + 13, 4 + 13), 0x0000FFu);  // inside, drawn after the restore
    EXPECT_EQ(rgb(after, 4 + 12, 4 + 12), 0u);         // its outline with the restored black pen
}

// Changed pixels of one row between two x positions.
std::vector<int> changedOnRow(QImage& before, QImage& after, int y, int x0, int x1) {
    std::vector<int> xs;
    for (int x = x0; x < x1; ++x)
        if (rgb(before, x, y) != rgb(after, x, y)) xs.push_back(x);
    return xs;
}

TEST(MetafileDraw, PensThinWideAndNull) {
    const QRect twice(0, 0, 32, 32);  // two surface pixels per reference pixel
    QImage before = backdrop();
    auto outline = [&](std::uint32_t style, std::int32_t width) {
        EmfBuilder b;
        b.pen(1, style, width, colourRef(0, 0, 255)).select(1).select(NULL_BRUSH).box(2, 2, 12, 12);
        return drawn(b, twice, before);
    };
    QImage thin = outline(PS_SOLID, 0);
    EXPECT_EQ(changedOnRow(before, thin, 12, 0, 40), (std::vector<int>{4, 24}));
    QImage wide = outline(PS_SOLID, 2);  // 4 surface pixels, centred on x = 4 and x = 24
    EXPECT_EQ(changedOnRow(before, wide, 12, 0, 40), (std::vector<int>{2, 3, 4, 5, 22, 23, 24, 25}));
    QImage none = outline(PS_NULL, 3);
    EXPECT_EQ(none, before);

    // Fill first, outline on top; a polyline has no fill.
    EmfBuilder b;
    b.pen(1, PS_SOLID, 0, colourRef(0, 0, 255)).select(1).select(BLACK_BRUSH).box(2, 2, 12, 12);
    b.polyline({{14, 2}, {14, 10}, {15, 10}});
    QImage both = drawn(b, twice, before);
    EXPECT_EQ(rgb(both, 4, 12), 0x0000FFu);
    EXPECT_EQ(rgb(both, 12, 12), 0u);
    EXPECT_EQ(changedOnRow(before, both, 12, 26, 40), (std::vector<int>{28}));
}

TEST(MetafileDraw, AWidePenCoversThePixelsWithinHalfItsWidthOfThePath) {
    // Straight, upright and slanted segments, drawn at twice the size: 3 units are 6 pixels.
    const std::vector<QPointF> path = {{2, 2}, {12, 2}, {12, 12}, {4, 9}, {3, 14}};
    EmfBuilder b;
    b.pen(1, PS_SOLID, 3, colourRef(255, 255, 255)).select(1);
    b.polyline({{2, 2}, {12, 2}, {12, 12}, {4, 9}, {3, 14}});
    QImage black(40, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage after = drawn(b, QRect(0, 0, 32, 32), black);
    auto distance = [](QPointF p, QPointF a, QPointF c) {
        QPointF d = c - a;
        double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        QPointF e = a + t * d - p;
        return std::sqrt(QPointF::dotProduct(e, e));
    };
    int mismatches = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            QPointF centre(x + 0.5, y + 0.5);
            double nearest = 1e9;
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                nearest = std::min(nearest, distance(centre, path[i] * 2, path[i + 1] * 2));
            if (std::abs(nearest - 3) < 1e-6) continue;  // exactly on the edge: either way
            mismatches += (nearest < 3) != (rgb(after, x, y) != 0);
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(MetafileDraw, EllipsesRectanglesAndColours) {
    EmfBuilder b;
    b.select(NULL_PEN).solid(1, 0x02000000 | colourRef(10, 20, 30)).ellipse(0, 0, 8, 8);  // palette-relative
    b.select(BLACK_BRUSH).patBlt(10, 1, 3, 2);
    b.select(NULL_BRUSH).patBlt(10, 10, 3, 3);  // a hollow brush fills nothing
    QImage before = backdrop();
    QImage after = drawn(b, kDest, before);
    EXPECT_EQ(rgb(after, 4 + 4, 4 + 4), qRgb(10, 20, 30) & 0xFFFFFFu);
    EXPECT_EQ(rgb(after, 4 + 0, 4 + 0), rgb(before, 4, 4));  // corner of the box, outside the ellipse
    EXPECT_EQ(changedOnRow(before, after, 4 + 1, 4 + 9, 4 + 16), (std::vector<int>{14, 15, 16}));
    EXPECT_EQ(changedOnRow(before, after, 4 + 3, 4 + 9, 4 + 16), (std::vector<int>{}));
    EXPECT_EQ(changedOnRow(before, after, 4 + 11, 4 + 9, 4 + 16), (std::vector<int>{}));
}

TEST(MetafileDraw, MapsLogicalUnitsAndTheFrameOntoTheDestination) {
    EmfBuilder b;
    b.record(EMR_SETMAPMODE, {MM_ANISOTROPIC}).record(EMR_SETWINDOWEXTEX, {32, 32});
    b.record(EMR_SETVIEWPORTEXTEX, {16, 16}).record(EMR_SETVIEWPORTORGEX, {2, 0});
    b.select(NULL_PEN).select(BLACK_BRUSH).box(0, 0, 8, 8);  // reference pixels (2, 0) to (6, 4)
    // Each axis by its own factor: 16 reference pixels across become 32, down become 8.
    QImage before = backdrop();
    QImage after = drawn(b, QRect(0, 10, 32, 8), before);
    for (int y = 8; y < 20; ++y)
        EXPECT_EQ(changedOnRow(before, after, y, 0, 40),
                  y >= 10 && y < 12 ? (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}) : std::vector<int>{})
            << y;
}

TEST(MetafileDraw, ACoinWithTheGoMappingFitsItsSquare) {
    // The GO pictures' header and mapping; the coin's disc inside their frame.
    EmfBuilder b = goPictureStart();
    b.pen(1, PS_SOLID, 5, colourRef(159, 127, 95)).select(1).solid(2, colourRef(102, 0, 51)).ellipse(6, 6, 230, 230);
    goPictureEnd(b);
    QImage before = backdrop(70, 70);
    const QRect square(6, 7, kGoShown.width, kGoShown.height);
    QImage after = drawn(b, square, before);
    QRect touched;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) touched |= QRect(x, y, 1, 1);
    EXPECT_TRUE(square.contains(touched));
    EXPECT_GE(touched.width(), 54);
    for (QPoint corner : {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()})
        EXPECT_EQ(after.pixel(corner), before.pixel(corner));
    EXPECT_EQ(rgb(after, square.center().x(), square.center().y()), qRgb(102, 0, 51) & 0xFFFFFFu);
    EXPECT_EQ(rgb(after, square.center().x(), square.top() + 1), qRgb(159, 127, 95) & 0xFFFFFFu);  // the rim
}

TEST(MetafileDraw, ABadRecordStopsPlaybackThere) {
    // A red box is drawn before the bad record, and a green one after it must not be.
    const std::function<void(EmfBuilder&)> badRecords[] = {
        [](EmfBuilder& b) { b.select(2); },                                          // entry 2 was never created
        [](EmfBuilder& b) { b.record(EMR_RESTOREDC, {std::uint32_t(-1)}); },         // nothing was saved
        [](EmfBuilder& b) { b.record(EMR_SAVEDC, {}).record(EMR_RESTOREDC, {0}); },  // 0 names no saved state
        [](EmfBuilder& b) { b.record(EMR_SAVEDC, {}).record(EMR_RESTOREDC, {std::uint32_t(-2)}); },  // one saved
    };
    for (const auto& bad : badRecords) {
        EmfBuilder b;
        b.select(NULL_PEN).solid(1, colourRef(255, 0, 0)).box(0, 0, 4, 4);
        bad(b);
        b.solid(1, colourRef(0, 255, 0)).box(8, 8, 12, 12);
        QImage before = backdrop();
        QImage after = drawn(b, kDest, before);
        EXPECT_EQ(rgb(after, 5, 5), 0xFF0000u) << "row " << &bad - badRecords;
        EXPECT_EQ(rgb(after, 13, 13), rgb(before, 13, 13)) << "row " << &bad - badRecords;
    }
}

TEST(MetafileDraw, OtherSurfaceFormatsAreDrawnToo) {
    EmfBuilder b;
    b.select(NULL_PEN).solid(1, colourRef(255, 0, 0)).rop(R2_XORPEN).box(0, 0, 4, 4);
    QImage surface(20, 20, QImage::Format_RGB888);
    surface.fill(qRgb(0, 0, 255));
    QImage after = drawn(b, kDest, surface);
    EXPECT_EQ(after.format(), QImage::Format_RGB888);
    EXPECT_EQ(rgb(after, 5, 5), 0xFF00FFu);
    EXPECT_EQ(rgb(after, 9, 9), 0x0000FFu);
}

}  // namespace
}  // namespace coinline::test
