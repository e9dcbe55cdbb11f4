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
#include <fstream>
#include <string>
#include <vector>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"

namespace {

// The standard 16-colour palette, as B, G, R.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0xc0, 0xc0, 0xc0},
    {0x80, 0x80, 0x80}, {0x00, 0x00, 0xff}, {0x00, 0xff, 0x00}, {0x00, 0xff, 0xff},
    {0xff, 0x00, 0x00}, {0xff, 0x00, 0xff}, {0xff, 0xff, 0x00}, {0xff, 0xff, 0xff},
}};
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

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
}

// One icon image: header with doubled height, palette, colour bits, mask bits; rows bottom first.
std::vector<std::uint8_t> image(int size, int bitsPerPixel) {
    const int colours = 1 << bitsPerPixel;
    const int colourRow = static_cast<int>(coinline::emf::dibRowBytes(size, bitsPerPixel));
    const int maskRow = static_cast<int>(coinline::emf::dibRowBytes(size, 1));
    std::vector<std::uint8_t> out;
    put32(out, coinline::emf::layout::bitmapInfoHeader::size);
    put32(out, size);
    put32(out, size * 2);
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0);
    put32(out, (colourRow + maskRow) * size);
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const auto& bgr = bitsPerPixel == 1 ? kPalette[i == 0 ? Black : White] : kPalette[i];
        out.insert(out.end(), bgr.begin(), bgr.end());
        out.push_back(0);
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
    out.insert(out.end(), bits.begin(), bits.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!out) std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return bool(out);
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
    for (auto* out : {&ico, &group}) {
        put16(*out, 0);
        put16(*out, 1);
        put16(*out, entries.size());
    }
    std::uint32_t offset = 6 + 16 * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (auto* out : {&ico, &group}) {
            out->push_back(entries[i].size);
            out->push_back(entries[i].size);
            out->push_back(entries[i].bits == 1 ? 2 : 16);
            out->push_back(0);
            put16(*out, 1);
            put16(*out, entries[i].bits);
            put32(*out, images[i].size());
        }
        put32(ico, offset);
        put16(group, kFirstImageId + i);
        offset += images[i].size();
    }
    for (const auto& img : images) ico.insert(ico.end(), img.begin(), img.end());

    if (!write(argv[1], ico)) return 1;
    if (argc == 3) {
        const std::string dir = argv[2];
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!write(dir + "/icon_" + std::to_string(kFirstImageId + i) + ".dib", images[i])) return 1;
        if (!write(dir + "/icon_group.bin", group)) return 1;
    }
    return 0;
}
