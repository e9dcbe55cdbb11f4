#pragma once
// Walks the records of a metafile in memory, for tests of the generators: type, size and fields.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace coinline::emf {

struct RecordView {
    std::uint32_t type;
    std::span<const std::uint8_t> bytes;  // the whole record, type and size included

    std::uint32_t u32(std::size_t offset) const {
        if (offset + 4 > bytes.size()) throw std::out_of_range("field beyond the record");
        return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
               static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    std::int16_t i16(std::size_t offset) const {
        if (offset + 2 > bytes.size()) throw std::out_of_range("field beyond the record");
        return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
    }
};

// Splits a metafile into its records; throws when a size is not a multiple of 4 or runs past the end.
inline std::vector<RecordView> splitRecords(std::span<const std::uint8_t> data) {
    std::vector<RecordView> records;
    std::size_t offset = 0;
    while (offset < data.size()) {
        if (data.size() - offset < 8) throw std::runtime_error("truncated record");
        RecordView head{0, data.subspan(offset, 8)};
        const std::uint32_t size = head.u32(4);
        if (size < 8 || size % 4 != 0 || size > data.size() - offset) throw std::runtime_error("bad record size");
        records.push_back({head.u32(0), data.subspan(offset, size)});
        offset += size;
    }
    return records;
}

}  // namespace coinline::emf
