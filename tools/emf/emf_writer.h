#pragma once
// Builds an Enhanced Metafile in memory: a header, the records the caller appends, an end record.
// The caller states the bounds, the frame and the size of the object table; the writer keeps the
// byte and record counts, pads every record to a multiple of 4 and hands out object table entries.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytes/byte_writer.h"

namespace coinline::emf {

struct Rect {
    std::int32_t left, top, right, bottom;
};

struct Point16 {
    std::int16_t x, y;
};

// A rectangle field: left, top, right, bottom.
inline ByteWriter& rect(ByteWriter& out, const Rect& r) {
    return out.i32(r.left).i32(r.top).i32(r.right).i32(r.bottom);
}

struct HeaderInfo {
    Rect bounds;                    // inclusive, in reference-device pixels
    Rect frame;                     // in hundredths of a millimetre
    std::uint16_t handleTableSize;  // object table entries, entry 0 included
};

class MetafileWriter {
public:
    explicit MetafileWriter(const HeaderInfo& info);

    // Appends one record: its type and size, then the parameters `writeParameters` writes to the
    // writer it is given, padded with zeros to a multiple of 4.
    template <class WriteParameters>
    void append(std::uint32_t type, WriteParameters&& writeParameters) {
        const std::size_t start = beginRecord(type);
        ByteWriter out(bytes_);
        writeParameters(out);
        endRecord(start);
    }
    void append(std::uint32_t type) {
        append(type, [](ByteWriter&) {});
    }

    // The lowest free object table entry (1 or more); throws std::length_error when the table is full.
    std::uint32_t takeHandle();
    // Frees an entry taken before; throws std::logic_error for an entry that is not in use.
    void releaseHandle(std::uint32_t handle);
    bool handleInUse(std::uint32_t handle) const;

    // Appends the end record, completes the header and returns the whole metafile.
    // The writer cannot be used afterwards.
    std::vector<std::uint8_t> finish();

    std::uint32_t recordCount() const { return records_; }

private:
    std::size_t beginRecord(std::uint32_t type);
    void endRecord(std::size_t start);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t records_ = 0;
    std::vector<bool> handlesInUse_;
    bool finished_ = false;
};

}  // namespace coinline::emf
