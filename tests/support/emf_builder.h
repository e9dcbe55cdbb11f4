#pragma once
// Builds small metafiles record by record for the tests: header and end record are added by bytes().

#include <QImage>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "bytes/byte_writer.h"
#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "support/picture_table.h"

namespace coinline::test {

using Bytes = std::vector<std::uint8_t>;

// Overwrites a 32-bit field of bytes built before, to damage them.
inline void set32(Bytes& b, std::size_t at, std::uint32_t v) { ByteWriter(b).patchU32(at, v); }

struct Point16 {
    std::int16_t x, y;
};

// 0x00BBGGRR from its three parts.
constexpr std::uint32_t colourRef(int r, int g, int b) { return std::uint32_t(r | g << 8 | b << 16); }

class EmfBuilder {
public:
    // By default one reference pixel is one hundredth of a millimetre, so the frame's numbers are pixels.
    explicit EmfBuilder(std::int32_t frameWidth = 16, std::int32_t frameHeight = 16, std::uint16_t handles = 4)
        : frameWidth_(frameWidth), frameHeight_(frameHeight), handles_(handles) {}

    EmfBuilder& referenceDevice(const ReferenceDevice& d) {
        device_ = {d.pixelsAcross, d.pixelsDown, d.millimetresAcross, d.millimetresDown};
        return *this;
    }

    EmfBuilder& record(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
        return written(type, [&](ByteWriter& out) {
            for (std::uint32_t f : fields) out.u32(f);
        });
    }
    // One record of `type`: its parameters as `writeParameters` writes them, its size counted.
    template <class WriteParameters>
    EmfBuilder& written(std::uint32_t type, WriteParameters&& writeParameters) {
        Bytes r;
        ByteWriter out(r);
        out.u32(type).u32(0);
        writeParameters(out);
        out.patchU32(emf::layout::record::nSize.offset, std::uint32_t(out.offset()));
        return raw(std::move(r));
    }
    EmfBuilder& raw(Bytes r) {
        records_.push_back(std::move(r));
        return *this;
    }

    EmfBuilder& rop(std::uint32_t mode) { return record(emf::EMR_SETROP2, {mode}); }
    EmfBuilder& select(std::uint32_t index) { return record(emf::EMR_SELECTOBJECT, {index}); }
    EmfBuilder& remove(std::uint32_t index) { return record(emf::EMR_DELETEOBJECT, {index}); }
    EmfBuilder& pen(std::uint32_t index, std::uint32_t style, std::int32_t width, std::uint32_t colour) {
        return record(emf::EMR_CREATEPEN, {index, style, std::uint32_t(width), 0, colour});
    }
    EmfBuilder& brush(std::uint32_t index, std::uint32_t colour, std::uint32_t style = emf::BS_SOLID) {
        return record(emf::EMR_CREATEBRUSHINDIRECT, {index, style, colour, 0});
    }
    // Selects a fresh solid brush of `colour` in table entry `index`, freeing what was there.
    EmfBuilder& solid(std::uint32_t index, std::uint32_t colour) { return brush(index, colour).select(index); }

    EmfBuilder& polygon(std::initializer_list<Point16> points) { return poly(emf::EMR_POLYGON16, points); }
    EmfBuilder& polyline(std::initializer_list<Point16> points) { return poly(emf::EMR_POLYLINE16, points); }
    EmfBuilder& poly(std::uint32_t type, std::initializer_list<Point16> points) {
        return written(type, [&](ByteWriter& out) {
            out.zeros(emf::layout::kRectBytes);  // bounds: players do not rely on them
            out.u32(std::uint32_t(points.size()));
            for (Point16 p : points) out.i16(p.x).i16(p.y);
        });
    }
    EmfBuilder& box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {  // a 4-point polygon
        return polygon({{std::int16_t(l), std::int16_t(t)},
                        {std::int16_t(r), std::int16_t(t)},
                        {std::int16_t(r), std::int16_t(b)},
                        {std::int16_t(l), std::int16_t(b)}});
    }
    EmfBuilder& ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return record(emf::EMR_ELLIPSE, {std::uint32_t(l), std::uint32_t(t), std::uint32_t(r), std::uint32_t(b)});
    }
    EmfBuilder& patBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
        return written(emf::EMR_STRETCHBLT, [&](ByteWriter& out) {
            out.zeros(emf::layout::kRectBytes);
            for (std::int32_t v : {x, y, cx, cy}) out.i32(v);
            out.u32(emf::PATCOPY);
            out.zeros(emf::layout::stretchBlt::minimumSize - out.offset());  // no source bitmap
        });
    }
    EmfBuilder& intersectClip(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return record(emf::EMR_INTERSECTCLIPRECT,
                      {std::uint32_t(l), std::uint32_t(t), std::uint32_t(r), std::uint32_t(b)});
    }
    EmfBuilder& clipRegion(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return record(emf::EMR_EXTSELECTCLIPRGN,
                      {48, emf::RGN_COPY, 32, 1, 1, 16, std::uint32_t(l), std::uint32_t(t), std::uint32_t(r),
                       std::uint32_t(b), std::uint32_t(l), std::uint32_t(t), std::uint32_t(r), std::uint32_t(b)});
    }

    // The 8 by 8 checkerboard: rows alternate 0xAA and 0x55, entry 0 white, entry 1 black.
    EmfBuilder& checkerboardBrush(std::uint32_t index) {
        return written(emf::EMR_CREATEDIBPATTERNBRUSHPT, [&](ByteWriter& out) {
            for (std::uint32_t v : {index, emf::DIB_RGB_COLORS, 32u, 48u, 80u, 32u}) out.u32(v);
            for (std::uint32_t v : {40u, 8u, 8u}) out.u32(v);
            out.u16(1).u16(1);
            for (std::uint32_t v : {0u, 32u, 0u, 0u, 0u, 0u}) out.u32(v);
            out.u32(0x00FFFFFF).u32(0);
            for (int row = 0; row < 8; ++row) out.u32(row % 2 ? 0x55 : 0xAA);
        });
    }

    // One 24-bit bottom-up bitmap drawn SRCCOPY onto the logical rectangle (x, y, cx, cy).
    EmfBuilder& photo(const QImage& image, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
        QImage img = image.convertToFormat(QImage::Format_RGB32);
        const auto bits = std::uint32_t(emf::dibRowBytes(std::uint64_t(img.width()), 24) * std::uint64_t(img.height()));
        return written(emf::EMR_STRETCHDIBITS, [&](ByteWriter& out) {
            out.zeros(emf::layout::kRectBytes);
            for (std::int32_t v : {x, y, 0, 0, img.width(), img.height()}) out.i32(v);
            for (std::uint32_t v : {80u, 40u, 120u, bits, emf::DIB_RGB_COLORS, emf::SRCCOPY}) out.u32(v);
            out.i32(cx).i32(cy);
            out.u32(40).i32(img.width()).i32(img.height()).u16(1).u16(24).zeros(6 * 4);
            for (int row = img.height() - 1; row >= 0; --row) {
                auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(row));
                for (int c = 0; c < img.width(); ++c)
                    out.u8(std::uint8_t(qBlue(px[c]))).u8(std::uint8_t(qGreen(px[c]))).u8(std::uint8_t(qRed(px[c])));
                out.padTo(4);  // the record begins on a multiple of 4
            }
        });
    }

    std::size_t recordCount() const { return records_.size() + 2; }

    Bytes bytes() const {
        Bytes b;
        ByteWriter out(b);
        out.u32(emf::EMR_HEADER).u32(emf::layout::header::size);
        for (std::int32_t v : {0, 0, frameWidth_ - 1, frameHeight_ - 1, 0, 0, frameWidth_, frameHeight_}) out.i32(v);
        out.u32(emf::ENHMETA_SIGNATURE).u32(emf::META_VERSION);
        out.u32(0).u32(std::uint32_t(recordCount()));  // nBytes: counted at the end
        out.u16(handles_).u16(0).zeros(3 * 4);
        for (std::int32_t v : device_) out.i32(v);
        for (const Bytes& r : records_) out.bytes(r);
        for (std::uint32_t v : {std::uint32_t(emf::EMR_EOF), 20u, 0u, 16u, 20u}) out.u32(v);
        out.patchU32(emf::layout::header::nBytes.offset, std::uint32_t(out.offset()));
        return b;
    }

private:
    std::int32_t frameWidth_, frameHeight_;
    std::uint16_t handles_;
    std::array<std::int32_t, 4> device_ = {100, 100, 1, 1};  // 100 pixels per millimetre: one per 0.01 mm
    std::vector<Bytes> records_;
};

// A GO picture's beginning: its header, the state saved, the clip to the frame's area and one logical
// unit to a reference pixel, as the station 2 picture sets them up.
inline EmfBuilder goPictureStart() {
    const PictureFacts& go = kGoPictures[1];
    EmfBuilder b(go.frameWidth, go.frameHeight, go.handles);
    b.referenceDevice(kReferenceDevice);
    b.record(emf::EMR_SAVEDC, {}).intersectClip(-1, 0, 236, 235).record(emf::EMR_SETMAPMODE, {emf::MM_ANISOTROPIC});
    b.record(emf::EMR_SETWINDOWEXTEX, {237, 235}).record(emf::EMR_SETVIEWPORTEXTEX, {237, 235});
    return b.record(emf::EMR_SETVIEWPORTORGEX, {std::uint32_t(-1), 0});
}

// A GO picture's end: the clip replaced by the picture's area, the state restored.
inline EmfBuilder& goPictureEnd(EmfBuilder& b) {
    return b.clipRegion(0, 0, 236, 235).record(emf::EMR_RESTOREDC, {std::uint32_t(-1)});
}

// A photograph's records in their order, with `bitmap` in place of its own.
inline EmfBuilder photograph(const QImage& bitmap, const PhotographFacts& p) {
    EmfBuilder b(p.picture.frameWidth, p.picture.frameHeight, p.picture.handles);
    b.referenceDevice(kReferenceDevice);
    const std::int32_t width = p.drawnWidth(), height = p.drawnHeight();
    b.record(emf::EMR_SETWINDOWORGEX, {0, 0});
    b.record(emf::EMR_SETWINDOWEXTEX, {std::uint32_t(width), std::uint32_t(height)});
    if (p.backgroundMode) b.record(emf::EMR_SETBKMODE, {emf::TRANSPARENT});
    b.record(emf::EMR_SETSTRETCHBLTMODE, {emf::HALFTONE}).photo(bitmap, 0, 0, width, height);
    return b.record(emf::EMR_SETSTRETCHBLTMODE, {emf::BLACKONWHITE}).record(emf::EMR_SETVIEWPORTORGEX, {0, 0});
}

// A clip region of rectangles (left, top, right, bottom; reference pixels, right and bottom outside),
// combined with the clip by `mode`.
inline EmfBuilder& clipRegion(EmfBuilder& b, std::uint32_t mode,
                              std::initializer_list<std::array<std::int32_t, 4>> rectangles) {
    using namespace emf::layout;
    const auto count = std::uint32_t(rectangles.size()), rectangleBytes = kRectBytes * count;
    return b.written(emf::EMR_EXTSELECTCLIPRGN, [&](ByteWriter& out) {
        out.u32(rgnDataHeader::size + rectangleBytes).u32(mode);
        out.u32(rgnDataHeader::size).u32(1).u32(count).u32(rectangleBytes);  // the region's header, then
        out.zeros(kRectBytes);  // its bounds, which players do not rely on, and its rectangles
        for (const auto& rectangle : rectangles)
            for (std::int32_t v : rectangle) out.i32(v);
    });
}

}  // namespace coinline::test
