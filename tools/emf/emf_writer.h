#pragma once
// Builds an Enhanced Metafile in memory: a header, the records the caller appends, an end record.
// The caller states the bounds, the frame and the size of the object table; the writer keeps the
// byte and record counts, pads every record to a multiple of 4 and hands out object table entries.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace coinline::emf {

struct Rect {
    std::int32_t left, top, right, bottom;
};

struct Point16 {
    std::int16_t x, y;
};

// The parameter bytes of one record (everything after its type and size), little-endian.
class RecordBody {
public:
    RecordBody& u32(std::uint32_t v);
    RecordBody& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    RecordBody& u16(std::uint16_t v);
    RecordBody& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
    RecordBody& f32(float v);
    RecordBody& rect(const Rect& r);
    RecordBody& bytes(std::span<const std::uint8_t> data);
    RecordBody& zeros(std::size_t count);
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& data() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

struct HeaderInfo {
    Rect bounds;                     // inclusive, in reference-device pixels
    Rect frame;                      // in hundredths of a millimetre
    std::uint16_t handleTableSize;   // object table entries, entry 0 included
};

class MetafileWriter {
public:
    explicit MetafileWriter(const HeaderInfo& info);

    // Appends one record; the body is padded with zeros to a multiple of 4.
    void append(std::uint32_t type, const RecordBody& body = {});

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
    void patch32(std::size_t offset, std::uint32_t v);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t records_ = 0;
    std::vector<bool> handlesInUse_;
    bool finished_ = false;
};

// Writes a finished picture to `path`; on failure removes what was written, so that the build never
// picks up half a picture. Returns whether it succeeded.
bool writePictureFile(const char* path, const std::vector<std::uint8_t>& bytes);

}  // namespace coinline::emf
