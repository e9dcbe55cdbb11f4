#pragma once
// The record families. Each family's checks (the reader's part) and its playing (its part of Playback)
// stand together in a file of its own: metafile_state.cpp, metafile_objects.cpp, metafile_shapes.cpp,
// metafile_bitmaps.cpp and metafile_clipping.cpp; the end-of-file record is the reader's (metafile.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "emf/emf_constants.h"
#include "pictures/metafile_fields.h"
#include "pictures/metafile_raster.h"

namespace coinline::pictures {

enum class RecordFamily {
    State,    // mapping, modes, saving and restoring the drawing state
    Objects,  // pens, brushes (the pattern brush too) and fonts: created, selected, deleted
    Shapes,   // polygons, polylines, ellipses and brush-filled rectangles
    Bitmaps,  // bitmaps stretched onto the picture
    Clipping,
    EndOfFile,
    Other,  // the header, and records that change nothing we draw: the format lets a player skip them
};
constexpr RecordFamily familyOf(std::uint32_t type) {
    using namespace emf;
    switch (type) {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SAVEDC:
    case EMR_RESTOREDC: return RecordFamily::State;
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
    case EMR_DELETEOBJECT: return RecordFamily::Objects;
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_ELLIPSE:
    case EMR_STRETCHBLT: return RecordFamily::Shapes;
    case EMR_STRETCHDIBITS: return RecordFamily::Bitmaps;
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXTSELECTCLIPRGN: return RecordFamily::Clipping;
    case EMR_EOF: return RecordFamily::EndOfFile;
    default: return RecordFamily::Other;
    }
}

// Each family's checks: a record we could not play safely is refused through `r`.
void checkStateRecord(RecordFields& r);
void checkObjectRecord(RecordFields& r, std::uint16_t handles);
void checkShapeRecord(RecordFields& r);
void checkBitmapRecord(RecordFields& r);
void checkClippingRecord(RecordFields& r);

// The bitmap a record carries, its pieces at `pieces` (emf::layout::bitmapPieces): that it lies inside
// the record, and that its bits are as many as its size needs.
void checkBitmap(RecordFields& r, std::size_t pieces);
// The 1-bit pattern of a pattern brush record, when it is one we draw.
std::optional<raster::Paint> patternOf(RecordFields& r);

}  // namespace coinline::pictures
