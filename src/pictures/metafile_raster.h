#pragma once
// Whole-pixel shapes and raster operations on a 32-bit surface: what the player draws with.
// A pixel belongs to a shape when its centre lies inside it, so a shape drawn twice covers
// the same pixels both times and nothing is blended.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <cstdint>
#include <span>
#include <vector>

namespace coinline::pictures::raster {

// Half-open box of pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    PixelBox intersected(const PixelBox& o) const;
    QRect rect() const { return empty() ? QRect() : QRect(x0, y0, x1 - x0, y1 - y0); }
    static PixelBox of(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
};

// The pixels whose centres lie in [left, right) x [top, bottom) of device space.
PixelBox pixelsCovering(const QRectF& area);

struct Span {
    int y, x0, x1;  // x0 <= x < x1, inside the clip
};

// One pixel's new value from its old one, bit by bit on the 24-bit colour.
enum class RasterOp { Copy, Xor, Mask, Nop };

// What a shape is filled or stroked with: one colour, or a 1-bit pattern tiled from the surface origin.
struct Paint {
    QRgb colour = 0;  // 0xRRGGBB when there is no pattern
    int patternWidth = 0, patternHeight = 0;
    std::vector<std::uint8_t> patternBits;  // row-major from the top, 1 = colour1
    QRgb colour0 = 0, colour1 = 0;
    static Paint solid(QRgb rgb) {
        Paint p;
        p.colour = rgb;
        return p;
    }
    bool isPattern() const { return patternWidth > 0; }
    QRgb at(int x, int y) const;
};

// Keeps of the spans only their pixels inside the region: a clip of several boxes, which shapes are
// first clipped to the box around.
void keepInside(const QRegion& region, std::vector<Span>& spans);

// Shapes, appended to `out` as spans clipped to `clip`. Points are in device pixels.
void fillPolygon(std::span<const QPointF> points, const PixelBox& clip, std::vector<Span>& out);
void fillRect(const QRectF& area, const PixelBox& clip, std::vector<Span>& out);
void fillEllipse(const QRectF& box, const PixelBox& clip, std::vector<Span>& out);
// One pixel wide; each segment leaves out its last pixel so joints are not drawn twice.
void thinLines(std::span<const QPointF> points, bool closed, const PixelBox& clip, std::vector<Span>& out);
void thinEllipse(const QRectF& box, const PixelBox& clip, std::vector<Span>& out);
// `width` device pixels wide, centred on the path, round at its joints and ends.
void wideLines(std::span<const QPointF> points, bool closed, double width, const PixelBox& clip,
               std::vector<Span>& out);
void wideEllipse(const QRectF& box, double width, const PixelBox& clip, std::vector<Span>& out);

// A 24-bit bitmap with rows of blue, green, red, each row padded to 4 bytes.
struct Bitmap24 {
    static constexpr std::uint32_t bitsPerPixel = 24;
    std::span<const std::uint8_t> bits;
    int width = 0, height = 0;
    bool bottomUp = true;  // rows stored bottom row first
};

// Scales `source` (pixels of the bitmap, top row 0, all on it) onto the device area and paints `pixels`
// with it: each the area-weighted average of the source pixels under the part of it inside the area, a
// pixel wholly past the area's edge the source's edge pixels there. No other pixel changes.
void stretchBitmap(QImage& surface, const Bitmap24& bitmap, const QRect& source, const QRectF& area,
                   const PixelBox& pixels);

// Applies the paint through the operation to every pixel of the spans (surface in a 32-bit format).
void paintSpans(QImage& surface, std::span<const Span> spans, const Paint& paint, RasterOp op);

}  // namespace coinline::pictures::raster
