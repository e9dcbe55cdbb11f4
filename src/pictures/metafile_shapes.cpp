// Shape records: polygons and polylines of 16-bit points, ellipses, and rectangles filled with the
// brush (EMR_STRETCHBLT without a source, PATCOPY). The brush fills, the pen outlines on top.
#include <cmath>
#include <string>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "pictures/metafile_playback.h"
#include "pictures/metafile_records.h"

namespace coinline::pictures {

using namespace coinline::emf;

// Runs before playing, so playback reads only fields whose record size has been checked here.
void checkShapeRecord(RecordFields& r) {
    namespace poly = layout::poly16;
    switch (r.type()) {
    case EMR_POLYGON16:
    case EMR_POLYLINE16: {
        r.expectSizeAtLeast(poly::fixedSize);
        const std::uint32_t count = r.u32(poly::cpts);
        // Computed in 64 bits so that count times point size cannot wrap round; the record must
        // hold exactly the points it counts, no more and no fewer.
        const std::uint64_t need = poly::fixedSize + std::uint64_t{poly::pointBytes} * count;
        if (need != r.size())
            r.fail(poly::cpts, "point count " + std::to_string(count) + " needs " + std::to_string(need) +
                                   " bytes, record has " + std::to_string(r.size()));
        return;
    }
    case EMR_ELLIPSE: return r.expectSize(layout::rectRecord::size);
    case EMR_STRETCHBLT:
        r.expectSizeAtLeast(layout::stretchBlt::minimumSize);
        // Playback draws only brush fills from this record, but the carried bitmap is checked all
        // the same.
        return checkBitmap(r, layout::stretchBlt::bitmap);
    default: return;
    }
}

// Maps the logical pen width to device pixels along x only. Under anisotropic mapping, width 2
// with viewport extent 200, window extent 100 and scaleX_ 1.5 gives 2 × 2 × 1.5 = 6 pixels;
// setExtent never stores a zero extent.
double Playback::penWidthOnSurface() const {
    double perLogical = state_.anisotropic ? std::abs(state_.viewportExtX / state_.windowExtX) : 1.0;
    return state_.pen.width * perLogical * std::abs(scaleX_);
}

template <class ThinFn, class WideFn>
void Playback::stroke(ThinFn thin, WideFn wide) {
    if (state_.pen.null) return;
    spans_.clear();
    // A width of zero or less is always one pixel wide, whatever the mapping.
    if (state_.pen.width <= 0)
        thin(spans_);
    else
        wide(spans_, penWidthOnSurface());
    paint(raster::Paint::solid(state_.pen.colour));
}

template <class FillFn, class ThinFn, class WideFn>
void Playback::drawShape(FillFn fill, ThinFn thin, WideFn wide) {
    // The fill is painted before the outline so the pen lands on top; a brush with no paint leaves
    // the inside untouched.
    if (state_.brush.paint) {
        spans_.clear();
        fill(spans_);
        paint(*state_.brush.paint);
    }
    stroke(thin, wide);
}

void Playback::playShape(RecordFields& r) {
    switch (r.type()) {
    case EMR_POLYGON16: return playPoly(r, true);
    case EMR_POLYLINE16: return playPoly(r, false);
    case EMR_ELLIPSE: {
        const QRectF box = logicalBox(r, layout::rectRecord::box);
        const raster::PixelBox clip = clipBounds();
        return drawShape([&](auto& out) { raster::fillEllipse(box, clip, out); },
                         [&](auto& out) { raster::thinEllipse(box, clip, out); },
                         [&](auto& out, double w) { raster::wideEllipse(box, w, clip, out); });
    }
    case EMR_STRETCHBLT: {
        namespace blt = layout::stretchBlt;
        // Any other raster operation, or a brush with no paint, leaves the picture unchanged.
        if (r.u32(blt::dwRop) != PATCOPY || !state_.brush.paint) return;  // only brush fills occur
        const std::int32_t x = r.i32(blt::xDest), y = r.i32(blt::yDest);
        const std::int32_t cx = r.i32(blt::cxDest), cy = r.i32(blt::cyDest);
        // Far corner computed in doubles so that x + cx cannot overflow 32 bits.
        const QRectF area(fromLogical(x, y), fromLogical(double(x) + cx, double(y) + cy));
        spans_.clear();
        raster::fillRect(area, clipBounds(), spans_);
        paint(*state_.brush.paint);
        return;
    }
    default: return;
    }
}

void Playback::playPoly(RecordFields& r, bool closed) {
    namespace poly = layout::poly16;
    const std::uint32_t count = r.u32(poly::cpts);
    // The checked size guarantees count points follow, so these reads stay inside the record.
    ByteCursor& in = r.at(poly::apts);
    points_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        // x is read in its own statement because the order of evaluating call arguments is
        // unspecified; reading both inside one call could swap x and y.
        const std::int16_t x = in.i16(poly::apts.name);
        points_.push_back(fromLogical(x, in.i16(poly::apts.name)));
    }
    const raster::PixelBox clip = clipBounds();
    auto thin = [&](auto& out) { raster::thinLines(points_, closed, clip, out); };
    auto wide = [&](auto& out, double w) { raster::wideLines(points_, closed, w, clip, out); };
    // Only a polygon is filled; a polyline gets the pen alone.
    if (closed)
        drawShape([&](auto& out) { raster::fillPolygon(points_, clip, out); }, thin, wide);
    else
        stroke(thin, wide);  // a polyline has no fill
}

}  // namespace coinline::pictures
