#pragma once
// Where the fields of the metafile records we read and write lie: each record layout once, each field
// by its offset from the first byte of its record (or of the structure it belongs to) and by the
// format's name for it, which readers use in their failures.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace coinline::emf::layout {

struct Field {
    std::size_t offset;
    std::string_view name;
};

// A field of a structure that begins `base` bytes into its record.
constexpr Field operator+(std::size_t base, Field field) { return {base + field.offset, field.name}; }

// Every record begins with its type and its size in bytes, a multiple of 4.
namespace record {
inline constexpr Field iType{0, "iType"}, nSize{4, "nSize"};
inline constexpr std::uint32_t size = 8;  // a record of nothing more, as EMR_SAVEDC
}  // namespace record

// A rectangle (four 32-bit values: left, top, right, bottom) or a size (cx, cy) takes its field's name.
inline constexpr std::uint32_t kRectBytes = 16;

// ENHMETAHEADER, without the optional pixel-format and micrometre fields.
namespace header {
inline constexpr Field rclBounds{8, "rclBounds"}, rclFrame{24, "rclFrame"}, dSignature{40, "dSignature"},
    nVersion{44, "nVersion"}, nBytes{48, "nBytes"}, nRecords{52, "nRecords"}, nHandles{56, "nHandles"},
    nDescription{60, "nDescription"}, offDescription{64, "offDescription"}, nPalEntries{68, "nPalEntries"},
    szlDevice{72, "szlDevice"}, szlMillimeters{80, "szlMillimeters"};
inline constexpr std::uint32_t size = 88;
}  // namespace header

// EMR_SETWINDOWORGEX, EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTORGEX, EMR_SETVIEWPORTEXTEX: a point or an extent.
namespace setPoint {
inline constexpr Field x{8, "x"}, y{12, "y"};
inline constexpr std::uint32_t size = 16;
}  // namespace setPoint

// EMR_SETMAPMODE, EMR_SETBKMODE, EMR_SETROP2, EMR_SETSTRETCHBLTMODE: one mode.
namespace setMode {
inline constexpr Field iMode{8, "iMode"};
inline constexpr std::uint32_t size = 12;
}  // namespace setMode

namespace restoreDC {
inline constexpr Field iRelative{8, "iRelative"};
inline constexpr std::uint32_t size = 12;
}  // namespace restoreDC

// EMR_SELECTOBJECT, EMR_SELECTPALETTE, EMR_DELETEOBJECT: one object-table entry or stock object.
namespace objectIndex {
inline constexpr Field ihObject{8, "ihObject"};
inline constexpr std::uint32_t size = 12;
}  // namespace objectIndex

namespace createPen {
inline constexpr Field ihPen{8, "ihPen"}, lopnStyle{12, "lopnStyle"}, lopnWidth{16, "lopnWidth"},
    lopnColor{24, "lopnColor"};
inline constexpr std::uint32_t size = 28;
}  // namespace createPen

namespace createBrushIndirect {
inline constexpr Field ihBrush{8, "ihBrush"}, lbStyle{12, "lbStyle"}, lbColor{16, "lbColor"};
inline constexpr std::uint32_t size = 24;
}  // namespace createBrushIndirect

namespace extCreateFontIndirectW {
inline constexpr Field ihFont{8, "ihFont"};
inline constexpr std::uint32_t minimumSize = 12 + 92;  // the index and a LOGFONTW
}  // namespace extCreateFontIndirectW

// Where a record's bitmap lies in it: its header (with any colour table) and its bits, each an offset
// from the record's first byte and a size.
namespace bitmapPieces {
inline constexpr Field offBmi{0, "offBmi"}, cbBmi{4, "cbBmi"}, offBits{8, "offBits"}, cbBits{12, "cbBits"};
}  // namespace bitmapPieces

namespace createDIBPatternBrushPt {
inline constexpr Field ihBrush{8, "ihBrush"}, iUsage{12, "iUsage"};
inline constexpr std::size_t bitmap = 16;  // its bitmap pieces
inline constexpr std::uint32_t minimumSize = 32;
}  // namespace createDIBPatternBrushPt

// BITMAPINFOHEADER, at the start of a bitmap's header piece; a colour table may follow it.
namespace bitmapInfoHeader {
inline constexpr Field biSize{0, "biSize"}, biWidth{4, "biWidth"}, biHeight{8, "biHeight"}, biPlanes{12, "biPlanes"},
    biBitCount{14, "biBitCount"}, biCompression{16, "biCompression"}, biSizeImage{20, "biSizeImage"},
    biXPelsPerMeter{24, "biXPelsPerMeter"}, biYPelsPerMeter{28, "biYPelsPerMeter"}, biClrUsed{32, "biClrUsed"};
inline constexpr std::uint32_t size = 40;
}  // namespace bitmapInfoHeader

// EMR_POLYGON16, EMR_POLYLINE16: bounds, a point count and the points, two 16-bit values each.
namespace poly16 {
inline constexpr Field rclBounds{8, "rclBounds"}, cpts{24, "cpts"}, apts{28, "apts"};
inline constexpr std::uint32_t fixedSize = 28;
inline constexpr std::uint32_t pointBytes = 4;
}  // namespace poly16

// EMR_INTERSECTCLIPRECT, EMR_ELLIPSE: one rectangle of logical units.
namespace rectRecord {
inline constexpr Field box{8, "rclBox"};
inline constexpr std::uint32_t size = 24;
}  // namespace rectRecord

// RGNDATAHEADER, at the start of a region's data; the rectangles follow it.
namespace rgnDataHeader {
inline constexpr Field dwSize{0, "dwSize"}, nCount{8, "nCount"};
inline constexpr std::uint32_t size = 32;
}  // namespace rgnDataHeader

// EMR_EXTSELECTCLIPRGN: a region's data (a header, then its rectangles) and how it combines with the clip.
namespace extSelectClipRgn {
inline constexpr Field cbRgnData{8, "cbRgnData"}, iMode{12, "iMode"};
inline constexpr std::size_t rgnData = 16;
inline constexpr Field rectangles{rgnData + rgnDataHeader::size, "the region's rectangles"};
inline constexpr std::uint32_t fixedSize = 16;
}  // namespace extSelectClipRgn

// EMR_STRETCHBLT: the destination, the raster operation and the source bitmap's pieces.
namespace stretchBlt {
inline constexpr Field xDest{24, "xDest"}, yDest{28, "yDest"}, cxDest{32, "cxDest"}, cyDest{36, "cyDest"},
    dwRop{40, "dwRop"};
inline constexpr std::size_t bitmap = 84;
inline constexpr std::uint32_t minimumSize = 100;  // up to the end of the bitmap pieces
}  // namespace stretchBlt

namespace stretchDIBits {
inline constexpr Field xDest{24, "xDest"}, yDest{28, "yDest"}, xSrc{32, "xSrc"}, ySrc{36, "ySrc"}, cxSrc{40, "cxSrc"},
    cySrc{44, "cySrc"}, iUsageSrc{64, "iUsageSrc"}, dwRop{68, "dwRop"}, cxDest{72, "cxDest"}, cyDest{76, "cyDest"};
inline constexpr std::size_t bitmap = 48;
inline constexpr std::uint32_t size = 80;  // before the bitmap
}  // namespace stretchDIBits

namespace eof {
inline constexpr Field nPalEntries{8, "nPalEntries"}, offPalEntries{12, "offPalEntries"};
inline constexpr std::uint32_t minimumSize = 20;
inline constexpr std::uint32_t paletteEntryBytes = 4;
}  // namespace eof

}  // namespace coinline::emf::layout
