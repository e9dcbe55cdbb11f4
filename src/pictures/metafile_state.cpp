// Mapping and drawing-state records: the window and the viewport, the modes, saving and restoring.
#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "pictures/metafile_playback.h"
#include "pictures/metafile_records.h"

namespace coinline::pictures {

using namespace coinline::emf;
using raster::RasterOp;

void checkStateRecord(RecordFields& r) {
    switch (r.type()) {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX: return r.expectSize(layout::setPoint::size);
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE: return r.expectSize(layout::setMode::size);
    case EMR_SAVEDC: return r.expectSize(layout::record::size);
    case EMR_RESTOREDC: return r.expectSize(layout::restoreDC::size);
    default: return;
    }
}

namespace {

// Sets an origin from the record's point.
void setPoint(RecordFields& r, double& x, double& y) {
    x = r.i32(layout::setPoint::x);
    y = r.i32(layout::setPoint::y);
}

// Sets an extent from the record's point; one with a zero in it is ignored (mapping divides by it).
void setExtent(RecordFields& r, double& cx, double& cy) {
    const std::int32_t x = r.i32(layout::setPoint::x), y = r.i32(layout::setPoint::y);
    if (x != 0 && y != 0) cx = x, cy = y;
}

// Other modes do not occur; the current one stays.
RasterOp rasterOp(std::uint32_t mode, RasterOp current) {
    switch (mode) {
    case R2_COPYPEN: return RasterOp::Copy;
    case R2_XORPEN: return RasterOp::Xor;
    case R2_MASKPEN: return RasterOp::Mask;
    case R2_NOP: return RasterOp::Nop;
    default: return current;
    }
}

}  // namespace

void Playback::playState(RecordFields& r) {
    DrawingState& s = state_;
    switch (r.type()) {
    case EMR_SETWINDOWORGEX: return setPoint(r, s.windowOrgX, s.windowOrgY);
    case EMR_SETVIEWPORTORGEX: return setPoint(r, s.viewportOrgX, s.viewportOrgY);
    case EMR_SETWINDOWEXTEX: return setExtent(r, s.windowExtX, s.windowExtY);
    case EMR_SETVIEWPORTEXTEX: return setExtent(r, s.viewportExtX, s.viewportExtY);
    case EMR_SETMAPMODE: s.anisotropic = r.u32(layout::setMode::iMode) == MM_ANISOTROPIC; return;
    case EMR_SETROP2: s.op = rasterOp(r.u32(layout::setMode::iMode), s.op); return;
    case EMR_SAVEDC: saved_.push_back(s); return;
    case EMR_RESTOREDC: {
        const std::int64_t relative = r.i32(layout::restoreDC::iRelative);
        if (relative >= 0 || std::uint64_t(-relative) > saved_.size())
            r.fail(layout::restoreDC::iRelative, "restores a state that was not saved");
        const std::size_t keep = saved_.size() - std::size_t(-relative);
        s = saved_[keep];
        saved_.resize(keep);
        return;
    }
    default: return;  // the background and stretching modes change nothing we draw
    }
}

}  // namespace coinline::pictures
