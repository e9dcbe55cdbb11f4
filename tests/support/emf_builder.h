#pragma once
// Builds small metafiles record by record for the tests: header and end record are added by bytes().

#include <QImage>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "emf/emf_constants.h"
#include "support/picture_table.h"

namespace coinline::test {

using Bytes = std::vector<std::uint8_t>;

inline void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
inline void put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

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
        Bytes r;
        put32(r, type);
        put32(r, std::uint32_t(8 + 4 * fields.size()));
        for (std::uint32_t f : fields) put32(r, f);
        records_.push_back(std::move(r));
        return *this;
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
        Bytes r;
        put32(r, type);
        put32(r, std::uint32_t(28 + 4 * points.size()));
        for (int i = 0; i < 4; ++i) put32(r, 0);  // bounds: players do not rely on them
        put32(r, std::uint32_t(points.size()));
        for (Point16 p : points) put16(r, std::uint16_t(p.x)), put16(r, std::uint16_t(p.y));
        return raw(std::move(r));
    }
    EmfBuilder& box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {  // a 4-point polygon
        return polygon({{std::int16_t(l), std::int16_t(t)}, {std::int16_t(r), std::int16_t(t)},
                        {std::int16_t(r), std::int16_t(b)}, {std::int16_t(l), std::int16_t(b)}});
    }
    EmfBuilder& ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return record(emf::EMR_ELLIPSE, {std::uint32_t(l), std::uint32_t(t), std::uint32_t(r), std::uint32_t(b)});
    }
    EmfBuilder& patBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
        Bytes r;
        put32(r, emf::EMR_STRETCHBLT);
        put32(r, 100);
        for (int i = 0; i < 4; ++i) put32(r, 0);
        for (std::int32_t v : {x, y, cx, cy}) put32(r, std::uint32_t(v));
        put32(r, emf::PATCOPY);
        while (r.size() < 100) put32(r, 0);  // no source bitmap
        return raw(std::move(r));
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
        Bytes r;
        put32(r, emf::EMR_CREATEDIBPATTERNBRUSHPT);
        put32(r, 32 + 48 + 32);
        for (std::uint32_t v : {index, emf::DIB_RGB_COLORS, 32u, 48u, 80u, 32u}) put32(r, v);
        for (std::uint32_t v : {40u, 8u, 8u}) put32(r, v);
        put16(r, 1), put16(r, 1);
        for (std::uint32_t v : {0u, 32u, 0u, 0u, 0u, 0u}) put32(r, v);
        put32(r, 0x00FFFFFF), put32(r, 0);
        for (int row = 0; row < 8; ++row) put32(r, row % 2 ? 0x55 : 0xAA);
        return raw(std::move(r));
    }

    // One 24-bit bottom-up bitmap drawn SRCCOPY onto the logical rectangle (x, y, cx, cy).
    EmfBuilder& photo(const QImage& image, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
        QImage img = image.convertToFormat(QImage::Format_RGB32);
        const auto bits = std::uint32_t(emf::dibRowBytes(std::uint64_t(img.width()), 24) * std::uint64_t(img.height()));
        Bytes r;
        put32(r, emf::EMR_STRETCHDIBITS);
        put32(r, 80 + 40 + bits);
        for (int i = 0; i < 4; ++i) put32(r, 0);
        for (std::int32_t v : {x, y, 0, 0, img.width(), img.height()}) put32(r, std::uint32_t(v));
        for (std::uint32_t v : {80u, 40u, 120u, bits, emf::DIB_RGB_COLORS, emf::SRCCOPY}) put32(r, v);
        put32(r, std::uint32_t(cx)), put32(r, std::uint32_t(cy));
        for (std::uint32_t v : {40u, std::uint32_t(img.width()), std::uint32_t(img.height())}) put32(r, v);
        put16(r, 1), put16(r, 24);
        for (int i = 0; i < 6; ++i) put32(r, 0);
        for (int row = img.height() - 1; row >= 0; --row) {
            auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(row));
            for (int c = 0; c < img.width(); ++c)
                r.push_back(std::uint8_t(qBlue(px[c]))), r.push_back(std::uint8_t(qGreen(px[c]))),
                    r.push_back(std::uint8_t(qRed(px[c])));
            while (r.size() % 4) r.push_back(0);
        }
        return raw(std::move(r));
    }

    std::size_t recordCount() const { return records_.size() + 2; }

    Bytes bytes() const {
        std::size_t total = 88 + 20;
        for (const Bytes& r : records_) total += r.size();
        Bytes b;
        put32(b, emf::EMR_HEADER);
        put32(b, 88);
        for (std::int32_t v : {0, 0, frameWidth_ - 1, frameHeight_ - 1, 0, 0, frameWidth_, frameHeight_})
            put32(b, std::uint32_t(v));
        put32(b, emf::ENHMETA_SIGNATURE);
        put32(b, emf::META_VERSION);
        put32(b, std::uint32_t(total));
        put32(b, std::uint32_t(recordCount()));
        put16(b, handles_), put16(b, 0);
        for (int i = 0; i < 3; ++i) put32(b, 0);
        for (std::int32_t v : device_) put32(b, std::uint32_t(v));
        for (const Bytes& r : records_) b.insert(b.end(), r.begin(), r.end());
        for (std::uint32_t v : {std::uint32_t(emf::EMR_EOF), 20u, 0u, 16u, 20u}) put32(b, v);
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
    const auto count = std::uint32_t(rectangles.size()), data = 32 + 16 * count;
    Bytes r;
    const std::uint32_t type = emf::EMR_EXTSELECTCLIPRGN;
    for (std::uint32_t v : {type, 16 + data, data, mode, 32u, 1u, count, 16 * count}) put32(r, v);
    for (int i = 0; i < 4; ++i) put32(r, 0);  // the bounds: players do not rely on them
    for (const auto& rectangle : rectangles)
        for (std::int32_t v : rectangle) put32(r, std::uint32_t(v));
    return b.raw(std::move(r));
}

}  // namespace coinline::test
