// Clipping records: a rectangle of logical units that the clip is narrowed to, and a region of
// reference-device rectangles that is combined with the clip or replaces it. Shapes paint only inside
// the clip, whatever its shape.
#include <string>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "pictures/metafile_playback.h"
#include "pictures/metafile_records.h"

namespace coinline::pictures {

using namespace coinline::emf;

namespace {
namespace region = layout::extSelectClipRgn;
namespace regionHeader = layout::rgnDataHeader;

void checkClipRegion(RecordFields& r) {
    r.expectSizeAtLeast(region::fixedSize);
    const std::uint32_t mode = r.u32(region::iMode);
    if (mode < RGN_AND || mode > RGN_COPY)
        r.fail(region::iMode, "region mode " + std::to_string(mode) + " is none of AND, OR, XOR, DIFF and COPY");
    const std::uint32_t bytes = r.u32(region::cbRgnData);
    if (bytes > r.size() - region::fixedSize)
        r.fail(region::cbRgnData, "region data of " + std::to_string(bytes) + " bytes run past the record");
    if (bytes == 0) {
        // No region: the clip goes back to the whole picture, which only replacing it can mean.
        if (mode != RGN_COPY) r.fail(region::cbRgnData, "no region to combine with the clip");
        return;
    }
    if (bytes < regionHeader::size || r.u32(region::rgnData + regionHeader::dwSize) != regionHeader::size)
        r.fail(region::cbRgnData, "region data without their " + std::to_string(regionHeader::size) + "-byte header");
    const std::uint64_t count = r.u32(region::rgnData + regionHeader::nCount);
    if (regionHeader::size + std::uint64_t{layout::kRectBytes} * count > bytes)
        r.fail(region::rgnData + regionHeader::nCount,
               "region of " + std::to_string(count) + " rectangles runs past its data");
}

}  // namespace

void checkClippingRecord(RecordFields& r) {
    switch (r.type()) {
    case EMR_INTERSECTCLIPRECT: return r.expectSize(layout::rectRecord::size);
    case EMR_EXTSELECTCLIPRGN: return checkClipRegion(r);
    default: return;
    }
}

void Playback::playClipping(RecordFields& r) {
    switch (r.type()) {
    case EMR_INTERSECTCLIPRECT:
        state_.clip &= raster::pixelsCovering(logicalBox(r, layout::rectRecord::box)).rect();
        return;
    case EMR_EXTSELECTCLIPRGN: return playClipRegion(r);
    default: return;
    }
}

void Playback::playClipRegion(RecordFields& r) {
    if (r.u32(region::cbRgnData) == 0) {  // the reader lets this through only to replace the clip
        state_.clip = baseClip_.rect();
        return;
    }
    const QRegion area = regionOf(r);
    switch (r.u32(region::iMode)) {
    case RGN_AND: state_.clip &= area; return;
    case RGN_OR: state_.clip |= area; return;
    case RGN_XOR: state_.clip ^= area; return;
    case RGN_DIFF: state_.clip -= area; return;
    default: state_.clip = area; return;  // RGN_COPY, the one mode left after the reader's check
    }
}

// The region's pixels on the surface, inside the base clip; a region of no rectangles is the empty set.
QRegion Playback::regionOf(RecordFields& r) const {
    const std::uint32_t count = r.u32(region::rgnData + regionHeader::nCount);
    ByteCursor& in = r.at(region::rectangles);
    QRegion area;
    for (std::uint32_t i = 0; i < count; ++i) {
        const double left = in.i32(region::rectangles.name), top = in.i32(region::rectangles.name);
        const double right = in.i32(region::rectangles.name), bottom = in.i32(region::rectangles.name);
        const QRectF rectangle = QRectF(fromDevice(left, top), fromDevice(right, bottom)).normalized();
        area += raster::pixelsCovering(rectangle).intersected(baseClip_).rect();
    }
    return area;
}

void Playback::paint(const raster::Paint& paint) {
    if (state_.clip.rectCount() > 1) raster::keepInside(state_.clip, spans_);
    raster::paintSpans(surface_, spans_, paint, state_.op);
}

}  // namespace coinline::pictures
