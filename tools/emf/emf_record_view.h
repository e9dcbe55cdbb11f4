#pragma once
// Walks the records of a metafile in memory, for tests of the generators: type, size and fields.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bytes/byte_cursor.h"
#include "bytes/result.h"

namespace coinline::emf {

struct RecordView {
    std::uint32_t type;
    std::span<const std::uint8_t> bytes;  // the whole record, type and size included

    // Fields by their offset from the record's first byte. A field outside the record is a mistake of
    // the test reading it, as with a container's at(): it throws std::out_of_range with the cursor's reason.
    std::uint32_t u32(std::size_t offset) const { return field(offset, &ByteCursor::u32); }
    std::int32_t i32(std::size_t offset) const { return field(offset, &ByteCursor::i32); }
    std::int16_t i16(std::size_t offset) const { return field(offset, &ByteCursor::i16); }

private:
    template <class T>
    T field(std::size_t offset, T (ByteCursor::*read)(std::string_view)) const {
        auto value = readBytes([&] {
            const std::string what = "the field at " + std::to_string(offset);
            ByteCursor in(bytes, 0, "record of type " + std::to_string(type));
            in.seek(offset, what);
            return (in.*read)(what);
        });
        if (!value) throw std::out_of_range(value.error().message());
        return value.value();
    }
};

// Splits a metafile into its records; a record whose size is not a multiple of 4 of at least 8, or runs
// past the end, is refused with its offset.
inline Result<std::vector<RecordView>> splitRecords(std::span<const std::uint8_t> data) {
    return readBytes([&] {
        std::vector<RecordView> records;
        ByteCursor in(data, 0, "metafile");
        while (in.remaining() > 0) {
            const std::size_t at = in.offset();
            in.setWhere("record " + std::to_string(records.size()));
            const std::uint32_t type = in.u32("type");
            const std::uint32_t size = in.u32("size");
            if (size < 8 || size % 4 != 0)
                in.failAt(at + 4, "size " + std::to_string(size) + " is not a multiple of 4 of at least 8");
            in.seek(at, "record");
            records.push_back({type, in.take(size, "the record")});
        }
        return records;
    });
}

}  // namespace coinline::emf
