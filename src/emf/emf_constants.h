#pragma once
// Numbers of the Enhanced Metafile format that our pictures use: record types, modes, stock objects,
// and how a device-independent bitmap lays out its rows.

#include <cstdint>

namespace coinline::emf {

enum RecordType : std::uint32_t {
    EMR_HEADER = 1,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_SELECTPALETTE = 48,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
};

inline constexpr std::uint32_t ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t META_VERSION = 0x10000;

// Raster operation modes (binary raster operations).
inline constexpr std::uint32_t R2_XORPEN = 7;
inline constexpr std::uint32_t R2_MASKPEN = 9;
inline constexpr std::uint32_t R2_NOP = 11;
inline constexpr std::uint32_t R2_COPYPEN = 13;

// Ternary raster operations.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t PATCOPY = 0x00F00021;

inline constexpr std::uint32_t MM_ANISOTROPIC = 8;
inline constexpr std::uint32_t TRANSPARENT = 1;
inline constexpr std::uint32_t BLACKONWHITE = 1;
inline constexpr std::uint32_t HALFTONE = 4;

// How a clip region combines with the clip: kept where both are, where either is, where one is, where
// the clip is but the region not, or replaced by the region.
inline constexpr std::uint32_t RGN_AND = 1;
inline constexpr std::uint32_t RGN_OR = 2;
inline constexpr std::uint32_t RGN_XOR = 3;
inline constexpr std::uint32_t RGN_DIFF = 4;
inline constexpr std::uint32_t RGN_COPY = 5;

inline constexpr std::uint32_t DIB_RGB_COLORS = 0;
inline constexpr std::uint32_t BI_RGB = 0;

// The bytes of one row of a device-independent bitmap: its pixels, padded to a multiple of 4 bytes.
constexpr std::uint64_t dibRowBytes(std::uint64_t width, std::uint32_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

inline constexpr std::uint32_t PS_SOLID = 0;
inline constexpr std::uint32_t PS_NULL = 5;
inline constexpr std::uint32_t PS_STYLE_MASK = 0x0F;
inline constexpr std::uint32_t BS_SOLID = 0;
inline constexpr std::uint32_t BS_NULL = 1;

// Stock objects are selected by their number with the high bit set.
inline constexpr std::uint32_t STOCK_OBJECT = 0x80000000;
inline constexpr std::uint32_t WHITE_BRUSH = 0x80000000;
inline constexpr std::uint32_t BLACK_BRUSH = 0x80000004;
inline constexpr std::uint32_t NULL_BRUSH = 0x80000005;
inline constexpr std::uint32_t BLACK_PEN = 0x80000007;
inline constexpr std::uint32_t NULL_PEN = 0x80000008;
inline constexpr std::uint32_t DEVICE_DEFAULT_FONT = 0x8000000E;
inline constexpr std::uint32_t DEFAULT_PALETTE = 0x8000000F;

}  // namespace coinline::emf
