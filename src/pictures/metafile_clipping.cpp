// Clipping records: a rectangle of logical units that the clip is narrowed to, and a region of
// reference-device rectangles that replaces it.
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
    const std::uint32_t bytes = r.u32(region::cbRgnData);
    if (bytes > r.size() - region::fixedSize)
        r.fail(region::cbRgnData, "region data of " + std::to_string(bytes) + " bytes run past the record");
    if (bytes == 0) return;  // no region: the clip goes back to the whole picture
    if (bytes < regionHeader::size || r.u32(region::rgnData + regionHeader::dwSize) != regionHeader::size)
        r.fail(region::cbRgnData,
               "region data without their " + std::to_string(regionHeader::size) + "-byte header");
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
        state_.clip = state_.clip.intersected(raster::pixelsCovering(logicalBox(r, layout::rectRecord::box)));
        return;
    case EMR_EXTSELECTCLIPRGN: return playClipRegion(r);
    default: return;
    }
}

void Playback::playClipRegion(RecordFields& r) {
    if (r.u32(region::iMode) != RGN_COPY) return;  // only replacing the clip occurs
    if (r.u32(region::cbRgnData) == 0) {
        state_.clip = baseClip_;
        return;
    }
    const std::uint32_t count = r.u32(region::rgnData + regionHeader::nCount);
    if (count == 0) r.fail(region::rgnData + regionHeader::nCount, "a region of no rectangles");
    // The region's rectangles in reference pixels; the clip is the box around them.
    ByteCursor& in = r.at(region::rectangles);
    QRectF box;
    for (std::uint32_t i = 0; i < count; ++i) {
        const double left = in.i32(region::rectangles.name), top = in.i32(region::rectangles.name);
        const double right = in.i32(region::rectangles.name), bottom = in.i32(region::rectangles.name);
        box |= QRectF(fromDevice(left, top), fromDevice(right, bottom)).normalized();
    }
    state_.clip = raster::pixelsCovering(box).intersected(baseClip_);
}

}  // namespace coinline::pictures
