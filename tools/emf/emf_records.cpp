/*
 * Encodes each metafile record the generators emit, handing MetafileWriter::append the record type
 * and a lambda that writes the body; append frames the body with type and size. Shared helpers
 * write the common shapes: two values, one value, a rectangle, or a bounded point list. Object
 * handles come from the caller. selectObject asks the writer whether a non-stock entry is in use,
 * and deleteObject releases the entry before emitting its record.
 */
#include "emf_records.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"

namespace coinline::emf {

namespace {

void pointRecord(MetafileWriter& w, std::uint32_t type, std::int32_t a, std::int32_t b) {
    w.append(type, [&](ByteWriter& out) { out.i32(a).i32(b); });
}

void valueRecord(MetafileWriter& w, std::uint32_t type, std::uint32_t v) {
    w.append(type, [&](ByteWriter& out) { out.u32(v); });
}

void rectRecord(MetafileWriter& w, std::uint32_t type, const Rect& r) {
    w.append(type, [&](ByteWriter& out) { rect(out, r); });
}

// An empty list is refused up front because boundsOf reads points[0].
void pointsRecord(MetafileWriter& w, std::uint32_t type, std::span<const Point16> points) {
    if (points.empty()) throw std::invalid_argument("a polygon or polyline needs points");
    w.append(type, [&](ByteWriter& out) {
        // Bounds rectangle, point count, then one 16-bit x, y pair per point; the record's size is
        // therefore the fixed part plus 4 bytes per point.
        rect(out, boundsOf(points)).u32(static_cast<std::uint32_t>(points.size()));
        for (const Point16& p : points) out.i16(p.x).i16(p.y);
    });
}

constexpr std::uint32_t kBitmapInfoHeaderSize = layout::bitmapInfoHeader::size;

void bitmapInfoHeader(ByteWriter& out, std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                      std::uint32_t imageSize, std::int32_t pixelsPerMetre, std::uint32_t coloursUsed) {
    // Header size, width, height, one plane, bit depth, uncompressed BI_RGB, image size; then the
    // same resolution on both axes, colours used, and 0 important colours.
    out.u32(kBitmapInfoHeaderSize).i32(width).i32(height).u16(1).u16(bitCount).u32(BI_RGB).u32(imageSize);
    out.i32(pixelsPerMetre).i32(pixelsPerMetre).u32(coloursUsed).u32(0);
}

}  // namespace

Rect boundsOf(std::span<const Point16> points) {
    // Precondition: at least one point, since the first point seeds all four sides.
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point16& p : points) {
        r.left = std::min<std::int32_t>(r.left, p.x);
        r.top = std::min<std::int32_t>(r.top, p.y);
        r.right = std::max<std::int32_t>(r.right, p.x);
        r.bottom = std::max<std::int32_t>(r.bottom, p.y);
    }
    return r;
}

void setWindowOrg(MetafileWriter& w, std::int32_t x, std::int32_t y) { pointRecord(w, EMR_SETWINDOWORGEX, x, y); }
void setWindowExt(MetafileWriter& w, std::int32_t cx, std::int32_t cy) { pointRecord(w, EMR_SETWINDOWEXTEX, cx, cy); }
void setViewportOrg(MetafileWriter& w, std::int32_t x, std::int32_t y) { pointRecord(w, EMR_SETVIEWPORTORGEX, x, y); }
void setViewportExt(MetafileWriter& w, std::int32_t cx, std::int32_t cy) {
    pointRecord(w, EMR_SETVIEWPORTEXTEX, cx, cy);
}
void setMapMode(MetafileWriter& w, std::uint32_t mode) { valueRecord(w, EMR_SETMAPMODE, mode); }
void saveDC(MetafileWriter& w) { w.append(EMR_SAVEDC); }
void restoreDC(MetafileWriter& w, std::int32_t relative) {
    // -1 is stored as its 32-bit two's-complement pattern and read back signed.
    valueRecord(w, EMR_RESTOREDC, static_cast<std::uint32_t>(relative));
}
void intersectClipRect(MetafileWriter& w, const Rect& r) { rectRecord(w, EMR_INTERSECTCLIPRECT, r); }

void selectClipRect(MetafileWriter& w, const Rect& r) {
    constexpr std::uint32_t kRectangles = 1;
    w.append(EMR_EXTSELECTCLIPRGN, [&](ByteWriter& out) {
        // The region data's size (header plus one rectangle) and RGN_COPY, then the region header:
        // its own size, type 1, one rectangle and the rectangles' byte size.
        out.u32(layout::rgnDataHeader::size + layout::kRectBytes).u32(RGN_COPY);
        out.u32(layout::rgnDataHeader::size)
            .u32(1)
            .u32(kRectangles)
            .u32(layout::kRectBytes);  // the header, its bounds:
        rect(out, r);
        rect(out, r);  // and the one rectangle
    });
}

void setBkMode(MetafileWriter& w, std::uint32_t mode) { valueRecord(w, EMR_SETBKMODE, mode); }
void setStretchBltMode(MetafileWriter& w, std::uint32_t mode) { valueRecord(w, EMR_SETSTRETCHBLTMODE, mode); }
void setRop2(MetafileWriter& w, std::uint32_t mode) { valueRecord(w, EMR_SETROP2, mode); }
void selectPalette(MetafileWriter& w, std::uint32_t palette) { valueRecord(w, EMR_SELECTPALETTE, palette); }

void selectObject(MetafileWriter& w, std::uint32_t handle) {
    // Stock objects skip the check because they never occupy a table entry.
    if (!(handle & STOCK_OBJECT) && !w.handleInUse(handle)) throw std::logic_error("selecting a free entry");
    valueRecord(w, EMR_SELECTOBJECT, handle);
}

void deleteObject(MetafileWriter& w, std::uint32_t handle) {
    // The entry goes back to the writer before the record is appended.
    w.releaseHandle(handle);
    valueRecord(w, EMR_DELETEOBJECT, handle);
}

void createPen(MetafileWriter& w, std::uint32_t handle, std::uint32_t style, std::int32_t width, std::uint32_t colour) {
    // The pen's width is written as the x of a point whose y is 0.
    w.append(EMR_CREATEPEN, [&](ByteWriter& out) { out.u32(handle).u32(style).i32(width).i32(0).u32(colour); });
}

void createBrush(MetafileWriter& w, std::uint32_t handle, std::uint32_t style, std::uint32_t colour) {
    // Style, colour, then a hatch of 0.
    w.append(EMR_CREATEBRUSHINDIRECT, [&](ByteWriter& out) { out.u32(handle).u32(style).u32(colour).u32(0); });
}

void createMonoPatternBrush(MetafileWriter& w, std::uint32_t handle, std::span<const std::uint8_t, 8> rows) {
    constexpr std::uint32_t kFixedPart = layout::createDIBPatternBrushPt::minimumSize, kColourTable = 8;
    // dibRowBytes(8, 1) is 4, so the eight rows make a 32-byte image.
    constexpr auto kRowBytes = static_cast<std::uint32_t>(dibRowBytes(8, 1));  // each row written as one u32
    constexpr std::uint32_t kInfoSize = kBitmapInfoHeaderSize + kColourTable;
    w.append(EMR_CREATEDIBPATTERNBRUSHPT, [&](ByteWriter& out) {
        out.u32(handle).u32(DIB_RGB_COLORS);
        // The bitmap info starts right after the fixed part, is followed by the two-colour table,
        // and the bits come directly after that.
        out.u32(kFixedPart).u32(kInfoSize).u32(kFixedPart + kInfoSize).u32(8 * kRowBytes);
        // An 8 by 8 bitmap at one bit per pixel, with two colours in use.
        bitmapInfoHeader(out, 8, 8, 1, 8 * kRowBytes, 0, 2);
        out.u32(0x00FFFFFF).u32(0x00000000);         // entry 0 white, entry 1 black
        for (std::uint8_t row : rows) out.u32(row);  // bottom-up; each row padded to 4 bytes
    });
}

void createFont(MetafileWriter& w, std::uint32_t handle, std::int32_t height, std::int32_t weight,
                std::uint8_t pitchAndFamily, std::u16string_view face) {
    constexpr std::size_t kFaceChars = 32;
    // The face field holds 32 UTF-16 units including the terminating zero, so at most 31
    // characters fit; shorter names are padded with zeros.
    if (face.size() >= kFaceChars) throw std::invalid_argument("font face name too long");
    w.append(EMR_EXTCREATEFONTINDIRECTW, [&](ByteWriter& out) {
        out.u32(handle).i32(height).i32(0).i32(0).i32(0).i32(weight);
        // Italic, underline, strike-out, character set and the precision and quality bytes are all
        // 0; only the last byte carries pitchAndFamily.
        out.bytes(std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 0, pitchAndFamily});
        for (std::size_t i = 0; i < kFaceChars; ++i) out.u16(i < face.size() ? face[i] : 0);
    });
}

void polygon16(MetafileWriter& w, std::span<const Point16> points) { pointsRecord(w, EMR_POLYGON16, points); }
void polyline16(MetafileWriter& w, std::span<const Point16> points) { pointsRecord(w, EMR_POLYLINE16, points); }

void ellipse(MetafileWriter& w, const Rect& box) { rectRecord(w, EMR_ELLIPSE, box); }

void patBlt(MetafileWriter& w, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
    w.append(EMR_STRETCHBLT, [&](ByteWriter& out) {
        // The bounds are inclusive, so x = 0 with cx = 237 gives a right edge of 236; PATCOPY
        // paints with the selected brush and needs no source.
        rect(out, {x, y, x + cx - 1, y + cy - 1}).i32(x).i32(y).i32(cx).i32(cy).u32(PATCOPY);
        out.i32(0).i32(0);                                           // source origin
        out.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0);               // source transform: identity
        out.u32(0).u32(DIB_RGB_COLORS).u32(0).u32(0).u32(0).u32(0);  // no source bitmap
        out.i32(0).i32(0);
    });
}

void stretchDIBits(MetafileWriter& w, const Rect& bounds, std::int32_t x, std::int32_t y, std::int32_t cx,
                   std::int32_t cy, const DibSource& dib) {
    // The bitmap info always occupies 300 bytes: the header, then zeros; the bits start right
    // after it.
    constexpr std::uint32_t kFixedPart = layout::stretchDIBits::size, kInfoArea = 300;
    constexpr std::uint16_t kBitsPerPixel = 24;
    // Rows are padded to 4 bytes; a width of 3 at 24 bits needs 9 bytes, padded to 12.
    const auto rowBytes = static_cast<std::uint32_t>(dibRowBytes(static_cast<std::uint64_t>(dib.width), kBitsPerPixel));
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(dib.height);
    // The pixel bytes must match the padded size exactly, or nothing is written.
    if (dib.bits.size() != imageSize) throw std::invalid_argument("bitmap bytes do not match its size");
    w.append(EMR_STRETCHDIBITS, [&](ByteWriter& out) {
        rect(out, bounds).i32(x).i32(y).i32(0).i32(0).i32(dib.width).i32(dib.height);
        out.u32(kFixedPart).u32(kInfoArea).u32(kFixedPart + kInfoArea).u32(imageSize);
        out.u32(DIB_RGB_COLORS).u32(SRCCOPY).i32(cx).i32(cy);
        bitmapInfoHeader(out, dib.width, dib.height, kBitsPerPixel, imageSize, dib.pixelsPerMetre, 0);
        out.zeros(kInfoArea - kBitmapInfoHeaderSize);
        out.bytes(dib.bits);
    });
}

}  // namespace coinline::emf
