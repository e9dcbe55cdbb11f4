// Fuzzes the metafile reader and player: any bytes either are refused or draw without harm.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pictures/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto picture = coinline::pictures::Picture::make(std::span<const std::uint8_t>(data, size));
    if (!picture) return 0;
    (void)picture.value()->naturalSizeTwips();
    QImage surface(64, 64, QImage::Format_RGB32);
    surface.fill(0xFF336699);
    // A destination that runs off the surface, and a clip inside it.
    picture.value()->draw(surface, QRect(-7, 5, 57, 71), QRect(3, 2, 50, 40));
    return 0;
}
