#pragma once
// The five photograph pictures: each one 24-bit bitmap stretched over the picture's bounds.

#include <QImage>
#include <cstdint>
#include <string_view>
#include <vector>

#include "emf_writer.h"

namespace coinline::photo {

struct PhotoLayout {
    std::string_view name;
    std::int32_t bitmapWidth, bitmapHeight;  // the bitmap as stored
    emf::Rect bounds;                        // inclusive; the bitmap is stretched over all of it
    emf::Rect frame;                         // hundredths of a millimetre
    std::int32_t pixelsPerMetre;
    bool setsBackgroundMode;  // the station 1 picture has no background mode record
};

// The layout for `chooser`, `station1` ... `station4`; nullptr for any other name.
const PhotoLayout* findPhotoLayout(std::string_view name);

// The metafile bytes; throws std::invalid_argument when the image is not the bitmap size of the layout.
std::vector<std::uint8_t> photoMetafile(const PhotoLayout& layout, const QImage& image);

}  // namespace coinline::photo
