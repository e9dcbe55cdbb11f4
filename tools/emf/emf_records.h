#pragma once
// One function per record kind the picture generators write, in the published field layouts.
// Colours are COLORREF values 0x00BBGGRR (or 0x02BBGGRR for a palette-relative reference).

#include <cstdint>
#include <span>
#include <string_view>

#include "emf_writer.h"

namespace coinline::emf {

constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (g << 8) | (static_cast<std::uint32_t>(b) << 16);
}
// The palette-relative reference to a colour: on a true-colour surface it stands for the colour itself.
constexpr std::uint32_t paletteRelative(std::uint32_t colour) { return 0x02000000 | colour; }

void setWindowOrg(MetafileWriter& w, std::int32_t x, std::int32_t y);
void setWindowExt(MetafileWriter& w, std::int32_t cx, std::int32_t cy);
void setViewportOrg(MetafileWriter& w, std::int32_t x, std::int32_t y);
void setViewportExt(MetafileWriter& w, std::int32_t cx, std::int32_t cy);
void setMapMode(MetafileWriter& w, std::uint32_t mode);
void saveDC(MetafileWriter& w);
void restoreDC(MetafileWriter& w, std::int32_t relative);
void intersectClipRect(MetafileWriter& w, const Rect& r);
// EMR_EXTSELECTCLIPRGN, RGN_COPY of a region of one rectangle.
void selectClipRect(MetafileWriter& w, const Rect& r);
void setBkMode(MetafileWriter& w, std::uint32_t mode);
void setStretchBltMode(MetafileWriter& w, std::uint32_t mode);
void setRop2(MetafileWriter& w, std::uint32_t mode);
void selectPalette(MetafileWriter& w, std::uint32_t palette);
void selectObject(MetafileWriter& w, std::uint32_t handle);
void deleteObject(MetafileWriter& w, std::uint32_t handle);

void createPen(MetafileWriter& w, std::uint32_t handle, std::uint32_t style, std::int32_t width, std::uint32_t colour);
void createBrush(MetafileWriter& w, std::uint32_t handle, std::uint32_t style, std::uint32_t colour);
// EMR_CREATEDIBPATTERNBRUSHPT: an 8 by 8 pattern of 1 bit per pixel, colour table entry 0 white, entry 1 black.
void createMonoPatternBrush(MetafileWriter& w, std::uint32_t handle, std::span<const std::uint8_t, 8> rows);
// EMR_EXTCREATEFONTINDIRECTW with a plain LOGFONTW.
void createFont(MetafileWriter& w, std::uint32_t handle, std::int32_t height, std::int32_t weight,
                std::uint8_t pitchAndFamily, std::u16string_view face);

// The smallest rectangle holding every point (inclusive); there must be at least one.
Rect boundsOf(std::span<const Point16> points);

void polygon16(MetafileWriter& w, std::span<const Point16> points);
void polyline16(MetafileWriter& w, std::span<const Point16> points);
void ellipse(MetafileWriter& w, const Rect& box);
// EMR_STRETCHBLT without a source: PATCOPY fills the destination with the current brush.
void patBlt(MetafileWriter& w, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy);

struct DibSource {
    std::int32_t width, height;  // pixels; rows are stored bottom-up
    std::int32_t pixelsPerMetre;
    std::span<const std::uint8_t> bits;  // 24 bpp, rows of B,G,R padded to 4 bytes
};
// EMR_STRETCHDIBITS of a whole 24-bit bitmap into (x, y, cx, cy), SRCCOPY, DIB_RGB_COLORS.
// The bitmap header area is 300 bytes (a 40-byte BITMAPINFOHEADER and zeros).
void stretchDIBits(MetafileWriter& w, const Rect& bounds, std::int32_t x, std::int32_t y, std::int32_t cx,
                   std::int32_t cy, const DibSource& dib);

}  // namespace coinline::emf
