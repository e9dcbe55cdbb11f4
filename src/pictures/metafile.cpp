// The metafile reader: refuses anything that is not one complete, well-sized metafile.
#include "pictures/metafile.h"

#include <optional>
#include <string>

#include "bytes/byte_cursor.h"
#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "pictures/metafile_fields.h"
#include "pictures/metafile_player.h"
#include "pictures/metafile_records.h"
#include "pictures/picture.h"

namespace coinline::pictures {

using namespace coinline::emf;

namespace {

namespace header = layout::header;

// ---------------------------------------------------------------------------------------------------
// The header

MetafileRect readRect(RecordFields& r, const Field& f) {
    // Positions at the field's offset in the record and reads four 32-bit signed values in the
    // order left, top, right, bottom; a short read names the field.
    ByteCursor& in = r.at(f);
    MetafileRect rect;
    rect.left = in.i32(f.name);
    rect.top = in.i32(f.name);
    rect.right = in.i32(f.name);
    rect.bottom = in.i32(f.name);
    return rect;
}

MetafileSize readSize(RecordFields& r, const Field& f) {
    ByteCursor& in = r.at(f);
    MetafileSize size;
    size.cx = in.i32(f.name);
    size.cy = in.i32(f.name);
    return size;
}

// The header record, as far as its type and size.
MetafileRecord headerRecord(std::span<const std::uint8_t> data) {
    ByteCursor in(data, 0, "metafile header");
    // The length is tested before anything is read, so the reads of type and size below never run
    // off a shorter buffer.
    if (data.size() < header::size) in.failAt(0, std::to_string(data.size()) + " bytes are shorter than a header");
    if (in.u32(layout::record::iType.name) != EMR_HEADER) in.failAt(0, "the first record is not a header");
    const std::uint32_t size = in.u32(layout::record::nSize.name);
    // The stated size must cover the whole fixed header, be a multiple of 4 and fit in the data: a
    // size of 90 fails, as 90 % 4 is 2.
    if (size < header::size || size % 4 != 0 || size > data.size())
        in.failAt(layout::record::nSize.offset, "header size " + std::to_string(size) + " is not valid");
    return {EMR_HEADER, 0, size, data.first(size)};
}

MetafileHeader readHeaderFields(RecordFields& r) {
    MetafileHeader h;
    h.bounds = readRect(r, header::rclBounds);
    h.frame = readRect(r, header::rclFrame);
    h.signature = r.u32(header::dSignature);
    h.version = r.u32(header::nVersion);
    h.nBytes = r.u32(header::nBytes);
    h.nRecords = r.u32(header::nRecords);
    h.nHandles = r.u16(header::nHandles);
    h.nDescription = r.u32(header::nDescription);
    h.offDescription = r.u32(header::offDescription);
    h.nPalEntries = r.u32(header::nPalEntries);
    h.szlDevice = readSize(r, header::szlDevice);
    h.szlMillimeters = readSize(r, header::szlMillimeters);
    return h;
}

MetafileHeader readHeader(std::span<const std::uint8_t> data, const MetafileRecord& record) {
    RecordFields r(record, "metafile header");
    const MetafileHeader h = readHeaderFields(r);
    if (h.signature != ENHMETA_SIGNATURE) r.fail(header::dSignature, "signature is not \" EMF\"");
    if (h.nBytes != data.size())
        r.fail(header::nBytes,
               "header states " + std::to_string(h.nBytes) + " bytes, payload has " + std::to_string(data.size()));
    if (h.nHandles == 0) r.fail(header::nHandles, "handle count 0 (entry 0 is always there)");
    if (h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0) r.fail(header::szlDevice, "reference device size is not positive");
    if (h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0)
        r.fail(header::szlMillimeters, "reference device size in millimetres is not positive");
    if (h.frame.right <= h.frame.left || h.frame.bottom <= h.frame.top) r.fail(header::rclFrame, "frame is empty");
    // The description is nDescription two-byte characters at offDescription, summed in 64 bits so
    // two large 32-bit fields cannot wrap; it must start after the fixed header and end inside the
    // header record: with offset 200 and 10 characters it ends at 220, so a 216-byte header record
    // is refused.
    if (h.nDescription != 0 &&
        (std::uint64_t(h.offDescription) + 2ull * h.nDescription > record.size || h.offDescription < header::size))
        r.fail(header::nDescription, "description lies outside the header");
    // Each record takes at least 8 bytes, so a larger count cannot be honest.
    if (h.nRecords < 2 || h.nRecords > data.size() / layout::record::size)
        r.fail(header::nRecords, "record count " + std::to_string(h.nRecords) + " is not possible");
    return h;
}

// ---------------------------------------------------------------------------------------------------
// The end-of-file record

void checkEndOfFile(RecordFields& r) {
    namespace eof = layout::eof;
    // The size is checked first, so the fixed fields read below lie inside the record.
    r.expectSizeAtLeast(eof::minimumSize);
    // The product is taken in 64 bits, so a count near 2^32 cannot wrap to a small byte count and
    // pass the checks.
    const std::uint64_t paletteBytes = std::uint64_t{eof::paletteEntryBytes} * r.u32(eof::nPalEntries);
    if (paletteBytes > r.size() || !r.holds(r.u32(eof::offPalEntries), paletteBytes))
        r.fail(eof::nPalEntries, "palette entries run past the record");
}

// ---------------------------------------------------------------------------------------------------
// The records

void checkRecord(RecordFields& r, std::uint16_t handles) {
    // Each family checks its own records; the handle count lets object records test the
    // object-table indexes they name, and records of the Other family pass unchecked.
    switch (familyOf(r.type())) {
    case RecordFamily::State: return checkStateRecord(r);
    case RecordFamily::Objects: return checkObjectRecord(r, handles);
    case RecordFamily::Shapes: return checkShapeRecord(r);
    case RecordFamily::Bitmaps: return checkBitmapRecord(r);
    case RecordFamily::Clipping: return checkClippingRecord(r);
    case RecordFamily::EndOfFile: return checkEndOfFile(r);
    case RecordFamily::Other: return;
    }
}

std::string recordName(std::size_t index, std::optional<std::uint32_t> type) {
    std::string name = "metafile record " + std::to_string(index);
    // The type is absent when the failure came while reading the type itself.
    if (type) name += " (type " + std::to_string(*type) + ")";
    return name;
}

// The record at `at`, `index` in the metafile, checked. Its reads and checks count offsets from its
// first byte; a failure is named and placed in the metafile only on its way out, as naming each record
// as it is read would take longer than reading it.
MetafileRecord readRecord(std::span<const std::uint8_t> data, std::size_t at, std::size_t index,
                          const MetafileHeader& h) {
    namespace record = layout::record;
    // The cursor starts at the record, so every offset it reports counts from the record's first
    // byte.
    ByteCursor in(data.subspan(at), 0);
    std::optional<std::uint32_t> type;
    try {
        type = in.u32(record::iType.name);
        // Checked after the type is read so the error can name it; an index equal to nRecords is
        // one record more than the header counts.
        if (index == h.nRecords) in.failAt(0, "more records than the header's " + std::to_string(h.nRecords));
        const std::uint32_t size = in.u32(record::nSize.name);
        if (size < record::size || size % 4 != 0)
            in.failAt(record::nSize.offset, "size " + std::to_string(size) + " is not a multiple of 4 of at least " +
                                                std::to_string(record::size));
        // The caller's loop keeps `at` below the data's size, so the subtraction cannot wrap.
        if (size > data.size() - at)
            in.failAt(record::nSize.offset, "size " + std::to_string(size) + " runs past the end of the data");
        if (type == EMR_HEADER) in.failAt(0, "a header may stand only first");
        if (type == EMR_EOF && at + size != data.size()) in.failAt(0, "end-of-file record before the end of the data");
        const MetafileRecord r{*type, at, size, data.subspan(at, size)};
        RecordFields fields(r);
        checkRecord(fields, h.nHandles);
        return r;
    } catch (ByteCursor::Failure& failure) {
        // A record-relative offset becomes a metafile offset, and a failure with no offset falls
        // back to the record's start: a failure at 8 in the record at 0x200 reports 0x208.
        const std::size_t offset = at + failure.error.offset.value_or(0);
        failure.error = Error{recordName(index, type) + ": " + failure.error.reason, offset};
        // The same failure is rethrown, now carrying the record's name and the metafile offset.
        throw;
    }
}

ParsedMetafile readMetafile(std::span<const std::uint8_t> data) {
    ParsedMetafile m;
    const MetafileRecord first = headerRecord(data);
    m.header = readHeader(data, first);
    // The header's count is already bounded by the data's size over the minimal record size, so
    // this reservation stays in proportion to the data.
    m.records.reserve(m.header.nRecords);
    m.records.push_back(first);
    // Each record's size is at least the minimal record size and no larger than what remains, so
    // every step advances and the walk stops exactly at the data's end.
    for (std::size_t at = first.size; at < data.size(); at += m.records.back().size)
        m.records.push_back(readRecord(data, at, m.records.size(), m.header));
    ByteCursor in(data, 0, "metafile");
    // Only a shortfall can reach here: a record beyond the header's count was already refused as
    // it was read.
    if (m.records.size() != m.header.nRecords)
        in.failAt(header::nRecords.offset, "header counts " + std::to_string(m.header.nRecords) +
                                               " records, data hold " + std::to_string(m.records.size()));
    if (m.records.back().type != EMR_EOF)
        in.failAt(m.records.back().offset, "the last record is not an end-of-file record");
    return m;
}

}  // namespace

Result<ParsedMetafile> parseMetafile(std::span<const std::uint8_t> data) {
    return readBytes([&] { return readMetafile(data); });
}

// A parse error is returned unchanged; only a fully checked metafile becomes a picture.
Result<std::shared_ptr<const Picture>> Picture::make(std::span<const std::uint8_t> data) {
    auto parsed = parseMetafile(data);
    if (!parsed) return parsed.error();
    return std::shared_ptr<const Picture>(std::make_shared<MetafilePicture>(std::move(parsed.value())));
}

}  // namespace coinline::pictures
