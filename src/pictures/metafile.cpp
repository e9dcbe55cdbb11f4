// The metafile reader: refuses anything that is not one complete, well-sized metafile.
#include "pictures/metafile.h"

#include <string>

#include "emf/emf_constants.h"
#include "pictures/metafile_bytes.h"
#include "pictures/metafile_player.h"
#include "pictures/picture.h"

namespace coinline::pictures {
namespace {
using namespace metafile_bytes;
using namespace coinline::emf;

constexpr std::size_t kHeaderSize = 88;
constexpr std::uint32_t kPolyFixed = 28;  // type, size, bounds, count

std::string where(std::size_t index, const MetafileRecord& r) {
    return "metafile: record " + std::to_string(index) + " (type " + std::to_string(r.type) + ") at offset " +
           std::to_string(r.offset) + ": ";
}

// Checks that a piece [off, off + size) named by a record lies inside it.
bool inside(const MetafileRecord& r, std::uint32_t off, std::uint32_t size) {
    return size == 0 || fits(r.bytes, off, size);
}

// The checks that depend on the record's type. Returns an empty string when the record is sound.
std::string checkRecord(const MetafileRecord& r, std::uint16_t handles) {
    auto exact = [&](std::uint32_t n) -> std::string {
        if (r.size == n) return {};
        return "size " + std::to_string(r.size) + " where this record has " + std::to_string(n) + " bytes";
    };
    auto atLeast = [&](std::uint32_t n) -> std::string {
        if (r.size >= n) return {};
        return "size " + std::to_string(r.size) + " is too short, this record needs " + std::to_string(n);
    };
    // A table entry that a create or delete names: 1 .. handles-1 (entry 0 is the metafile itself).
    auto tableEntry = [&](std::size_t at) -> std::string {
        std::uint32_t index = u32(r.bytes, at);
        if (index >= 1 && index < handles) return {};
        return "object index " + std::to_string(index) + " is outside the object table of " +
               std::to_string(handles) + " entries";
    };
    // Selected objects may also be stock objects, named with the high bit.
    auto selectable = [&](std::size_t at) -> std::string {
        if (u32(r.bytes, at) & STOCK_OBJECT) return {};
        return tableEntry(at);
    };
    auto bitmapPieces = [&](std::size_t at) -> std::string {  // offBmi, cbBmi, offBits, cbBits
        if (!inside(r, u32(r.bytes, at), u32(r.bytes, at + 4)) ||
            !inside(r, u32(r.bytes, at + 8), u32(r.bytes, at + 12)))
            return "bitmap header or bits run outside the record";
        std::uint32_t cbBmi = u32(r.bytes, at + 4);
        if (cbBmi == 0) return {};
        if (cbBmi < 40) return "bitmap header of " + std::to_string(cbBmi) + " bytes is shorter than 40";
        std::uint32_t bmi = u32(r.bytes, at);
        std::int32_t width = i32(r.bytes, bmi + 4), height = i32(r.bytes, bmi + 8);
        if (width <= 0 || width > kMaxBitmapSide || height == 0 || height < -kMaxBitmapSide ||
            height > kMaxBitmapSide)
            return "bitmap of " + std::to_string(width) + " by " + std::to_string(height) + " pixels";
        std::uint16_t bits = u16(r.bytes, bmi + 14);
        if (bits == 0 || bits > 32) return "bitmap of " + std::to_string(bits) + " bits per pixel";
        if (u32(r.bytes, bmi + 16) == BI_RGB) {
            std::uint64_t row = (std::uint64_t(width) * bits + 31) / 32 * 4;
            std::uint64_t need = row * std::uint64_t(height < 0 ? -std::int64_t(height) : height);
            if (need > u32(r.bytes, at + 12))
                return "bitmap needs " + std::to_string(need) + " bytes of bits, record holds " +
                       std::to_string(u32(r.bytes, at + 12));
        }
        return {};
    };

    switch (r.type) {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
        return exact(16);
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_RESTOREDC:
        return exact(12);
    case EMR_SAVEDC:
        return exact(8);
    case EMR_INTERSECTCLIPRECT:
    case EMR_ELLIPSE:
        return exact(24);
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
        if (auto e = exact(12); !e.empty()) return e;
        return selectable(8);
    case EMR_DELETEOBJECT:  // deleting a stock object is allowed and does nothing
        if (auto e = exact(12); !e.empty()) return e;
        return selectable(8);
    case EMR_CREATEPEN:
        if (auto e = exact(28); !e.empty()) return e;
        return tableEntry(8);
    case EMR_CREATEBRUSHINDIRECT:
        if (auto e = exact(24); !e.empty()) return e;
        return tableEntry(8);
    case EMR_EXTCREATEFONTINDIRECTW:
        if (auto e = atLeast(12 + 92); !e.empty()) return e;  // index and the LOGFONTW
        return tableEntry(8);
    case EMR_CREATEDIBPATTERNBRUSHPT:
        if (auto e = atLeast(32); !e.empty()) return e;
        if (auto e = tableEntry(8); !e.empty()) return e;
        return bitmapPieces(16);
    case EMR_POLYGON16:
    case EMR_POLYLINE16: {
        if (auto e = atLeast(kPolyFixed); !e.empty()) return e;
        std::uint64_t need = kPolyFixed + 4ull * u32(r.bytes, 24);
        if (need != r.size)
            return "point count " + std::to_string(u32(r.bytes, 24)) + " needs " + std::to_string(need) +
                   " bytes, record has " + std::to_string(r.size);
        return {};
    }
    case EMR_EXTSELECTCLIPRGN: {
        if (auto e = atLeast(16); !e.empty()) return e;
        std::uint32_t cb = u32(r.bytes, 8);
        if (cb > r.size - 16) return "region data of " + std::to_string(cb) + " bytes run past the record";
        if (cb == 0) return {};
        if (cb < 32 || u32(r.bytes, 16) != 32) return "region data without their 32-byte header";
        std::uint64_t count = u32(r.bytes, 24);
        if (32 + 16 * count > cb) return "region of " + std::to_string(count) + " rectangles runs past its data";
        return {};
    }
    case EMR_STRETCHBLT:
        if (auto e = atLeast(100); !e.empty()) return e;
        return bitmapPieces(84);
    case EMR_STRETCHDIBITS:
        if (auto e = atLeast(80); !e.empty()) return e;
        return bitmapPieces(48);
    case EMR_EOF: {
        if (auto e = atLeast(20); !e.empty()) return e;
        std::uint64_t paletteBytes = 4ull * u32(r.bytes, 8);
        if (paletteBytes > r.size || !inside(r, u32(r.bytes, 12), std::uint32_t(paletteBytes)))
            return "palette entries run past the record";
        return {};
    }
    default:
        return {};  // a record we do not play: the format lets a player skip it
    }
}

}  // namespace

Result<ParsedMetafile> parseMetafile(std::span<const std::uint8_t> data) {
    ParsedMetafile m;
    if (data.size() < kHeaderSize)
        return Error{"metafile: " + std::to_string(data.size()) + " bytes are shorter than a header"};
    MetafileHeader& h = m.header;
    std::uint32_t headerSize = u32(data, 4);
    if (u32(data, 0) != EMR_HEADER) return Error{"metafile: offset 0: first record is not a header"};
    if (headerSize < kHeaderSize || headerSize % 4 != 0 || headerSize > data.size())
        return Error{"metafile: offset 4: header size " + std::to_string(headerSize) + " is not valid"};
    auto rect = [&](std::size_t at) {
        return MetafileRect{i32(data, at), i32(data, at + 4), i32(data, at + 8), i32(data, at + 12)};
    };
    h.bounds = rect(8);
    h.frame = rect(24);
    h.signature = u32(data, 40);
    h.version = u32(data, 44);
    h.nBytes = u32(data, 48);
    h.nRecords = u32(data, 52);
    h.nHandles = u16(data, 56);
    h.nDescription = u32(data, 60);
    h.offDescription = u32(data, 64);
    h.nPalEntries = u32(data, 68);
    h.szlDevice = {i32(data, 72), i32(data, 76)};
    h.szlMillimeters = {i32(data, 80), i32(data, 84)};

    if (h.signature != ENHMETA_SIGNATURE) return Error{"metafile: offset 40: signature is not \" EMF\""};
    if (h.nBytes != data.size())
        return Error{"metafile: offset 48: header states " + std::to_string(h.nBytes) + " bytes, payload has " +
                     std::to_string(data.size())};
    if (h.nHandles == 0) return Error{"metafile: offset 56: handle count 0 (entry 0 is always there)"};
    if (h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0 || h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0)
        return Error{"metafile: offset 72: reference device size is not positive"};
    if (h.frame.right <= h.frame.left || h.frame.bottom <= h.frame.top)
        return Error{"metafile: offset 24: frame is empty"};
    if (h.nDescription != 0 &&
        (std::uint64_t(h.offDescription) + 2ull * h.nDescription > headerSize || h.offDescription < kHeaderSize))
        return Error{"metafile: offset 60: description lies outside the header"};
    // Each record takes at least 8 bytes, so a larger count cannot be honest.
    if (h.nRecords < 2 || h.nRecords > data.size() / 8)
        return Error{"metafile: offset 52: record count " + std::to_string(h.nRecords) + " is not possible"};

    m.records.reserve(h.nRecords);
    std::size_t at = 0;
    while (at < data.size()) {
        std::size_t index = m.records.size();
        if (index == h.nRecords)
            return Error{"metafile: offset " + std::to_string(at) + ": more records than the header's " +
                         std::to_string(h.nRecords)};
        if (!fits(data, at, 8))
            return Error{"metafile: record " + std::to_string(index) + " at offset " + std::to_string(at) +
                         ": truncated before its size"};
        MetafileRecord r{u32(data, at), at, u32(data, at + 4), {}};
        if (r.size < 8 || r.size % 4 != 0)
            return Error{where(index, r) + "size " + std::to_string(r.size) + " is not a multiple of 4 of at least 8"};
        if (!fits(data, at, r.size))
            return Error{where(index, r) + "size " + std::to_string(r.size) + " runs past the end of the data"};
        r.bytes = data.subspan(at, r.size);
        if (index == 0 ? r.type != EMR_HEADER : r.type == EMR_HEADER)
            return Error{where(index, r) + "a header may stand only first"};
        if (index > 0) {
            if (std::string e = checkRecord(r, h.nHandles); !e.empty()) return Error{where(index, r) + e};
            if (r.type == EMR_EOF && at + r.size != data.size())
                return Error{where(index, r) + "end-of-file record before the end of the data"};
        }
        m.records.push_back(r);
        at += r.size;
    }
    if (m.records.size() != h.nRecords)
        return Error{"metafile: header counts " + std::to_string(h.nRecords) + " records, data hold " +
                     std::to_string(m.records.size())};
    if (m.records.back().type != EMR_EOF)
        return Error{"metafile: offset " + std::to_string(m.records.back().offset) +
                     ": last record is not an end-of-file record"};
    return m;
}

Result<std::shared_ptr<const Picture>> Picture::make(std::span<const std::uint8_t> data) {
    auto parsed = parseMetafile(data);
    if (!parsed) return parsed.error();
    return std::shared_ptr<const Picture>(std::make_shared<MetafilePicture>(std::move(parsed.value())));
}

}  // namespace coinline::pictures
