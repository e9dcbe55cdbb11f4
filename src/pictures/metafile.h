#pragma once
// Reading an Enhanced Metafile: the header's fields and the records in order, every size checked.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bytes/result.h"

namespace coinline::pictures {

struct MetafileRect {  // inclusive on all four sides, as the header stores it
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct MetafileSize {
    std::int32_t cx = 0, cy = 0;
};

struct MetafileHeader {
    MetafileRect bounds;  // reference-device pixels
    MetafileRect frame;   // hundredths of a millimetre
    std::uint32_t signature = 0;
    std::uint32_t version = 0;
    std::uint32_t nBytes = 0;
    std::uint32_t nRecords = 0;
    std::uint16_t nHandles = 0;
    std::uint32_t nDescription = 0;
    std::uint32_t offDescription = 0;
    std::uint32_t nPalEntries = 0;
    MetafileSize szlDevice;
    MetafileSize szlMillimeters;
};

struct MetafileRecord {
    std::uint32_t type = 0;
    std::size_t offset = 0;  // from the start of the metafile
    std::uint32_t size = 0;
    std::span<const std::uint8_t> bytes;  // the whole record, type and size included
};

struct ParsedMetafile {
    MetafileHeader header;
    std::vector<MetafileRecord> records;  // header first, EMR_EOF last
};

// Largest bitmap side accepted; larger ones are refused as absurd.
inline constexpr std::int32_t kMaxBitmapSide = 1 << 15;

// Checks that `data` is exactly one complete metafile and that every record we play has
// well-sized fields and names object-table entries inside the header's handle count.
Result<ParsedMetafile> parseMetafile(std::span<const std::uint8_t> data);

}  // namespace coinline::pictures
