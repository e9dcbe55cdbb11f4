// Bitmap records: a 24-bit bitmap stretched onto the picture (EMR_STRETCHDIBITS), and the bitmaps
// other records carry: the pattern of a pattern brush, the (unused) source of EMR_STRETCHBLT.
#include <cmath>
#include <string>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "pictures/metafile_playback.h"
#include "pictures/metafile_records.h"

namespace coinline::pictures {

using namespace coinline::emf;

namespace {
namespace info = layout::bitmapInfoHeader;

// Where a record's bitmap lies in it: its header (with any colour table) and its bits.
struct BitmapPieces {
    std::uint32_t infoAt, infoSize, bitsAt, bitsSize;
};

BitmapPieces piecesOf(RecordFields& r, std::size_t at) {
    namespace pieces = layout::bitmapPieces;
    return {r.u32(at + pieces::offBmi), r.u32(at + pieces::cbBmi), r.u32(at + pieces::offBits),
            r.u32(at + pieces::cbBits)};
}

// A bitmap's rows: its height's size, stored bottom row first when the height is positive.
std::uint64_t rowsOf(std::int32_t height) { return std::uint64_t(std::abs(std::int64_t(height))); }

bool isSide(std::int64_t length, std::int64_t largest) { return length > 0 && length <= largest; }

}  // namespace

void checkBitmap(RecordFields& r, std::size_t at) {
    namespace pieces = layout::bitmapPieces;
    const BitmapPieces p = piecesOf(r, at);
    if (!r.holds(p.infoAt, p.infoSize)) r.fail(at + pieces::offBmi, "bitmap header runs outside the record");
    if (!r.holds(p.bitsAt, p.bitsSize)) r.fail(at + pieces::offBits, "bitmap bits run outside the record");
    if (p.infoSize == 0) return;
    if (p.infoSize < info::size)
        r.fail(at + pieces::cbBmi, "bitmap header of " + std::to_string(p.infoSize) + " bytes is shorter than " +
                                       std::to_string(info::size));
    const std::int32_t width = r.i32(p.infoAt + info::biWidth), height = r.i32(p.infoAt + info::biHeight);
    if (!isSide(width, kMaxBitmapSide) || !isSide(rowsOf(height), kMaxBitmapSide))
        r.fail(p.infoAt + info::biWidth,
               "bitmap of " + std::to_string(width) + " by " + std::to_string(height) + " pixels");
    const std::uint16_t bits = r.u16(p.infoAt + info::biBitCount);
    if (bits == 0 || bits > 32)
        r.fail(p.infoAt + info::biBitCount, "bitmap of " + std::to_string(bits) + " bits per pixel");
    if (r.u32(p.infoAt + info::biCompression) != BI_RGB) return;
    const std::uint64_t need = dibRowBytes(std::uint64_t(width), bits) * rowsOf(height);
    if (need > p.bitsSize)
        r.fail(at + pieces::cbBits,
               "bitmap needs " + std::to_string(need) + " bytes of bits, record holds " + std::to_string(p.bitsSize));
}

void checkBitmapRecord(RecordFields& r) {
    if (r.type() != EMR_STRETCHDIBITS) return;
    r.expectSizeAtLeast(layout::stretchDIBits::size);
    checkBitmap(r, layout::stretchDIBits::bitmap);
}

// ---------------------------------------------------------------------------------------------------
// The pattern brush's bitmap: 1 bit per pixel and two colours, tiled from the surface's origin.

std::optional<raster::Paint> patternOf(RecordFields& r) {
    constexpr std::int32_t kMaxPatternSide = 256;
    constexpr std::uint32_t kTwoColours = 8;  // two RGBQUADs: blue, green, red, reserved
    namespace brush = layout::createDIBPatternBrushPt;
    if (r.u32(brush::iUsage) != DIB_RGB_COLORS) return {};
    const BitmapPieces p = piecesOf(r, brush::bitmap);
    if (p.infoSize < info::size + kTwoColours) return {};
    const std::uint32_t headerSize = r.u32(p.infoAt + info::biSize);
    const std::int32_t width = r.i32(p.infoAt + info::biWidth), height = r.i32(p.infoAt + info::biHeight);
    if (r.u16(p.infoAt + info::biBitCount) != 1 || r.u32(p.infoAt + info::biCompression) != BI_RGB ||
        headerSize < info::size || std::uint64_t(headerSize) + kTwoColours > p.infoSize)
        return {};
    const std::uint64_t rows = rowsOf(height), stride = dibRowBytes(std::uint64_t(width), 1);
    if (!isSide(width, kMaxPatternSide) || !isSide(rows, kMaxPatternSide) || stride * rows > p.bitsSize) return {};

    raster::Paint paint;
    paint.patternWidth = width;
    paint.patternHeight = int(rows);
    ByteCursor& colours = r.at({std::size_t(p.infoAt) + headerSize, "the colour table"});
    for (QRgb* colour : {&paint.colour0, &paint.colour1}) {
        const auto quad = colours.take(4, "the colour table");
        *colour = qRgb(quad[2], quad[1], quad[0]) & 0xFFFFFF;
    }
    const auto bits = r.piece({p.bitsAt, "the pattern's bits"}, stride * rows);
    paint.patternBits.resize(std::size_t(width) * rows);
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint64_t row = (height > 0 ? rows - 1 - y : y) * stride;
        for (std::int32_t x = 0; x < width; ++x)
            paint.patternBits[y * width + x] = bits[row + x / 8] >> (7 - x % 8) & 1;
    }
    return paint;
}

// ---------------------------------------------------------------------------------------------------
// Stretching a 24-bit bitmap

void Playback::playBitmap(RecordFields& r) {
    if (r.type() == EMR_STRETCHDIBITS) playStretchDIBits(r);
}

// The frame is stored in hundredths of a millimetre and a bitmap's destination in whole reference
// pixels, so a bitmap that fills the picture ends up to a reference pixel short of the frame's edge
// or past it. An edge that near the frame's is taken onto it: the bitmap covers the picture exactly.
QRectF Playback::reachingTheFrame(const QRectF& area) const {
    auto snap = [](double edge, double frameEdge, double referencePixel) {
        return std::abs(edge - frameEdge) < referencePixel ? frameEdge : edge;
    };
    const double across = std::abs(scaleX_), down = std::abs(scaleY_);
    return QRectF(QPointF(snap(area.left(), frame_.left(), across), snap(area.top(), frame_.top(), down)),
                  QPointF(snap(area.right(), frame_.right(), across), snap(area.bottom(), frame_.bottom(), down)));
}

void Playback::playStretchDIBits(RecordFields& r) {
    namespace dib = layout::stretchDIBits;
    const BitmapPieces p = piecesOf(r, dib::bitmap);
    if (r.u32(dib::iUsageSrc) != DIB_RGB_COLORS || r.u32(dib::dwRop) != SRCCOPY || p.infoSize < info::size) return;
    using raster::Bitmap24;
    const bool kindWeDraw =
        r.u16(p.infoAt + info::biBitCount) == Bitmap24::bitsPerPixel && r.u32(p.infoAt + info::biCompression) == BI_RGB;
    if (!kindWeDraw) return;
    // The reader has checked the bitmap's size and that its bits are all there.
    const std::int32_t width = r.i32(p.infoAt + info::biWidth), height = r.i32(p.infoAt + info::biHeight);
    const int rows = int(rowsOf(height));
    const std::uint64_t bytes = dibRowBytes(std::uint64_t(width), Bitmap24::bitsPerPixel) * rows;
    const Bitmap24 bitmap{r.piece({p.bitsAt, "the bitmap's bits"}, bytes), width, rows, height > 0};

    const std::int32_t x = r.i32(dib::xDest), y = r.i32(dib::yDest), cx = r.i32(dib::cxDest), cy = r.i32(dib::cyDest);
    const std::int32_t xSrc = r.i32(dib::xSrc), ySrc = r.i32(dib::ySrc), cxSrc = r.i32(dib::cxSrc),
                       cySrc = r.i32(dib::cySrc);
    // A source rectangle far off any bitmap we accept draws nothing.
    constexpr std::int32_t kFarOff = 1 << 24;
    if (cx <= 0 || cy <= 0 || !isSide(cxSrc, kFarOff) || !isSide(cySrc, kFarOff) ||
        std::abs(std::int64_t(xSrc)) > kFarOff || std::abs(std::int64_t(ySrc)) > kFarOff)
        return;
    const QRect source(xSrc, ySrc, cxSrc, cySrc);
    const QRectF area = QRectF(fromLogical(x, y), fromLogical(double(x) + cx, double(y) + cy)).normalized();
    // Only the part of the source rectangle that lies on the bitmap is drawn, onto its share of the area.
    const QRect onBitmap = source.intersected(QRect(0, 0, width, rows));
    if (onBitmap.isEmpty() || area.isEmpty()) return;
    const double sx = area.width() / source.width(), sy = area.height() / source.height();
    const QRectF share(area.left() + (onBitmap.left() - source.left()) * sx,
                       area.top() + (onBitmap.top() - source.top()) * sy, onBitmap.width() * sx,
                       onBitmap.height() * sy);
    // Each pixel's value depends on its place in the area alone, so the clip's boxes are drawn one by one.
    const raster::PixelBox pixels = raster::pixelsCovering(reachingTheFrame(share));
    for (const QRect& part : state_.clip)
        raster::stretchBitmap(surface_, bitmap, onBitmap, share, pixels.intersected(raster::PixelBox::of(part)));
}

}  // namespace coinline::pictures
