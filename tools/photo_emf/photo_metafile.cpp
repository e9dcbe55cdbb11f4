/*
 * Turns an image into EMF picture bytes for one of five fixed layouts. findPhotoLayout looks a
 * layout up by name in a constant table, which is the only shared state and is read-only.
 * photoMetafile checks the image size against that layout and converts the pixels to a bottom-up
 * BGR bitmap. It then writes a fixed sequence of records: window origin and extent, an optional
 * background mode, the stretch mode, the stretched bitmap, the stretch mode again and the viewport
 * origin.
 */
#include "photo_metafile.h"

#include <array>
#include <stdexcept>
#include <string>

#include "emf/emf_constants.h"
#include "emf_records.h"

namespace coinline::photo {

namespace {

constexpr std::int32_t kStationResolution = 6693;   // pixels per metre, about 170 dpi
constexpr std::int32_t kChooserResolution = 11811;  // about 300 dpi

// Each entry holds the name, the stored bitmap size, inclusive bounds, frame, resolution and
// whether a background mode record is written; bounds may exceed the bitmap, e.g. station1 stores
// 340 by 508 but its bounds 0..373 by 0..558 draw it at 374 by 559.
constexpr std::array<PhotoLayout, 5> kLayouts{{
    {"chooser", 900, 578, {0, 0, 899, 577}, {0, 0, 7620, 4895}, kChooserResolution, true},
    {"station1", 340, 508, {0, 0, 373, 558}, {0, 0, 3166, 4736}, kStationResolution, false},
    {"station2", 510, 341, {0, 0, 549, 401}, {0, 0, 4657, 3404}, kStationResolution, true},
    {"station3", 340, 505, {0, 0, 397, 590}, {0, 0, 3369, 5009}, kStationResolution, true},
    {"station4", 340, 508, {0, 0, 353, 651}, {0, 0, 2999, 5521}, kStationResolution, true},
}};

// Bottom row first, each pixel as B, G, R, each row padded to a multiple of 4 bytes.
std::vector<std::uint8_t> bottomUpBgr(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // For station2, 510 pixels need 1530 bytes, padded up to 1532.
    const auto rowBytes = static_cast<std::size_t>(emf::dibRowBytes(static_cast<std::uint64_t>(rgb.width()), 24));
    // Zero-filled, so the row padding bytes stay zero.
    std::vector<std::uint8_t> bits(rowBytes * rgb.height(), 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* src = rgb.constScanLine(y);
        // Source row y lands in row height-1-y, so the top image row becomes the last stored row.
        std::uint8_t* dst = bits.data() + rowBytes * (rgb.height() - 1 - y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Format_RGB888 stores R, G, B; the bytes are swapped into B, G, R order.
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return bits;
}

}  // namespace

const PhotoLayout* findPhotoLayout(std::string_view name) {
    // Exact, case-sensitive comparison; the returned pointer refers into the static table and
    // stays valid for the whole program.
    for (const PhotoLayout& layout : kLayouts)
        if (layout.name == name) return &layout;
    return nullptr;
}

std::vector<std::uint8_t> photoMetafile(const PhotoLayout& layout, const QImage& image) {
    // Each dimension is compared separately, so a transposed image with the same pixel count is
    // still refused.
    if (image.width() != layout.bitmapWidth || image.height() != layout.bitmapHeight) {
        throw std::invalid_argument(std::string(layout.name) + " needs a " + std::to_string(layout.bitmapWidth) +
                                    " by " + std::to_string(layout.bitmapHeight) + " image, got " +
                                    std::to_string(image.width()) + " by " + std::to_string(image.height()));
    }
    // Bounds are inclusive, so one is added: chooser's 0..899 gives 900.
    const std::int32_t width = layout.bounds.right - layout.bounds.left + 1;
    const std::int32_t height = layout.bounds.bottom - layout.bounds.top + 1;
    const std::vector<std::uint8_t> bits = bottomUpBgr(image);

    emf::MetafileWriter w({layout.bounds, layout.frame, 1});
    emf::setWindowOrg(w, 0, 0);
    // The window extent equals the drawn size, the same width and height given as the destination
    // of the bitmap record.
    emf::setWindowExt(w, width, height);
    if (layout.setsBackgroundMode) emf::setBkMode(w, emf::TRANSPARENT);
    emf::setStretchBltMode(w, emf::HALFTONE);
    // The destination spans the whole bounds from 0,0 and the source is the whole bitmap, so the
    // bitmap is stretched whenever the bounds are larger than it.
    emf::stretchDIBits(w, layout.bounds, 0, 0, width, height,
                       {layout.bitmapWidth, layout.bitmapHeight, layout.pixelsPerMetre, bits});
    // After drawing, the stretch mode returns to BLACKONWHITE and the viewport origin is set; the
    // tests expect exactly this record order.
    emf::setStretchBltMode(w, emf::BLACKONWHITE);
    emf::setViewportOrg(w, 0, 0);
    return w.finish();
}

}  // namespace coinline::photo
