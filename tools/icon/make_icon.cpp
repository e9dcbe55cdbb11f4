// Writes the program's icon: three device-independent bitmaps with transparency masks (32 x 32 in 2 and
// in 16 colours, 16 x 16 in 16 colours), all drawing one picture: a window seen at a slant, its white
// body outlined in black, a cyan band in steps along its top edge with silver shading beneath it, and a
// grey shadow at its lower right.
//
// usage: make_icon <out.ico> [<resource-dir>]
// With a resource directory it also writes the pieces a resource script takes: each image on its own
// (icon_30001.dib ...) and the icon group that lists them by those IDs (icon_group.bin).

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bytes/byte_writer.h"
#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "output_file.h"

namespace {

// The standard 16-colour palette, as B, G, R, four colours a row.
// clang-format off
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0xc0, 0xc0, 0xc0},
    {0x80, 0x80, 0x80}, {0x00, 0x00, 0xff}, {0x00, 0xff, 0x00}, {0x00, 0xff, 0xff},
    {0xff, 0x00, 0x00}, {0xff, 0x00, 0xff}, {0xff, 0xff, 0x00}, {0xff, 0xff, 0xff},
}};
// clang-format on
enum Colour : int { Transparent = -1, Black = 0, Silver = 7, Grey = 8, Cyan = 14, White = 15 };

// The picture on a 32-unit grid: the window's top and bottom edges rise to the right.
constexpr double kLeft = 4, kRight = 25, kHeight = 17, kBand = 4, kShading = 2, kShadow = 2;
double topEdge(double u) { return 10.0 - (u - kLeft) * 6.0 / (kRight - kLeft); }

bool insideBody(double u, double v) {
    return u >= kLeft && u <= kRight && v >= topEdge(u) && v <= topEdge(u) + kHeight;
}

Colour colourAt(int x, int y, int size) {
    const double unit = 32.0 / size;
    const double u = (x + 0.5) * unit, v = (y + 0.5) * unit;
    if (insideBody(u, v)) {
        // A pixel whose neighbour lies outside the body is on the outline.
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            if (!insideBody(u + dx * unit, v + dy * unit)) return Black;
        const double depth = v - topEdge(u);
        // The band follows the slant in whole-pixel steps.
        const double stepped = std::floor(depth / unit) * unit;
        if (stepped < kBand) return Cyan;
        if (stepped < kBand + kShading) return Silver;
        return White;
    }
    if (insideBody(u - kShadow, v - kShadow)) return Grey;
    return Transparent;
}

// One icon image: header with doubled height, palette, colour bits, mask bits; rows bottom first.
std::vector<std::uint8_t> image(int size, int bitsPerPixel) {
    const int colours = 1 << bitsPerPixel;
    const int colourRow = static_cast<int>(coinline::emf::dibRowBytes(size, bitsPerPixel));
    const int maskRow = static_cast<int>(coinline::emf::dibRowBytes(size, 1));
    std::vector<std::uint8_t> bytes;
    coinline::ByteWriter out(bytes);
    out.u32(coinline::emf::layout::bitmapInfoHeader::size).i32(size).i32(size * 2).u16(1).u16(bitsPerPixel);
    out.u32(coinline::emf::BI_RGB).u32((colourRow + maskRow) * size);
    out.zeros(4 * 4);  // no resolution, and every colour of the palette used and important
    for (int i = 0; i < colours; ++i) {
        const auto& bgr = bitsPerPixel == 1 ? kPalette[i == 0 ? Black : White] : kPalette[i];
        out.bytes(bgr).u8(0);
    }
    std::vector<std::uint8_t> bits, mask;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow), maskBits(maskRow);
        for (int x = 0; x < size; ++x) {
            const Colour c = colourAt(x, y, size);
            if (c == Transparent) {
                maskBits[x / 8] |= 0x80 >> (x % 8);
                continue;
            }
            if (bitsPerPixel == 4) {
                row[x / 2] |= (x % 2 == 0) ? (c << 4) : c;
            } else {
                // Two colours: the band and the shadow go black, the shading white.
                const bool white = c == White || c == Silver;
                if (white) row[x / 8] |= 0x80 >> (x % 8);
            }
        }
        bits.insert(bits.end(), row.begin(), row.end());
        mask.insert(mask.end(), maskBits.begin(), maskBits.end());
    }
    out.bytes(bits).bytes(mask);
    return bytes;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (coinline::tools::writeOutputFile(path, bytes)) return true;
    std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_icon <out.ico> [<resource-dir>]\n");
        return 2;
    }
    struct Entry {
        int size, bits;
    };
    const std::array<Entry, 3> entries{{{32, 1}, {32, 4}, {16, 4}}};
    std::vector<std::vector<std::uint8_t>> images;
    for (auto e : entries) images.push_back(image(e.size, e.bits));

    // The icon file and the resource group share their directory entries but for the last field:
    // the file gives each image's offset, the group its resource ID.
    constexpr std::uint16_t kFirstImageId = 30001;
    std::vector<std::uint8_t> ico, group;
    coinline::ByteWriter icoOut(ico), groupOut(group);
    for (coinline::ByteWriter* out : {&icoOut, &groupOut}) out->u16(0).u16(1).u16(entries.size());
    std::uint32_t offset = 6 + 16 * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (coinline::ByteWriter* out : {&icoOut, &groupOut}) {
            out->u8(entries[i].size).u8(entries[i].size).u8(entries[i].bits == 1 ? 2 : 16).u8(0);
            out->u16(1).u16(entries[i].bits).u32(images[i].size());
        }
        icoOut.u32(offset);
        groupOut.u16(kFirstImageId + i);
        offset += images[i].size();
    }
    for (const auto& img : images) icoOut.bytes(img);

    if (!write(argv[1], ico)) return 1;
    if (argc == 3) {
        const std::string dir = argv[2];
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!write(dir + "/icon_" + std::to_string(kFirstImageId + i) + ".dib", images[i])) return 1;
        if (!write(dir + "/icon_group.bin", group)) return 1;
    }
    return 0;
}
