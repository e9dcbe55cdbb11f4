#pragma once
// Walks the records of a metafile in memory, for tests of the generators: type, size and fields.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "bytes/byte_cursor.h"
#include "bytes/result.h"
#include "emf/emf_layout.h"
#include "emf_writer.h"

namespace coinline::emf {

struct Extent {
    std::int32_t cx, cy;
};

struct RecordView {
    std::uint32_t type;
    std::span<const std::uint8_t> bytes;  // the whole record, type and size included

    // Fields by their name in the record's layout, or by their offset from the record's first byte (an
    // element of an array). A field outside the record is a mistake of the test reading it, as with a
    // container's at(): it throws std::out_of_range with the cursor's reason.
    std::uint32_t u32(layout::Field f) const { return read(f, &ByteCursor::u32); }
    std::int32_t i32(layout::Field f) const { return read(f, &ByteCursor::i32); }
    std::uint16_t u16(layout::Field f) const { return read(f, &ByteCursor::u16); }
    std::int16_t i16(layout::Field f) const { return read(f, &ByteCursor::i16); }
    // A rectangle field's four values.
    Rect rect(layout::Field f) const {
        return read(f, [](ByteCursor& in, std::string_view what) {
            Rect r;
            for (std::int32_t* side : {&r.left, &r.top, &r.right, &r.bottom}) *side = in.i32(what);
            return r;
        });
    }
    // A size field's two values.
    Extent extent(layout::Field f) const {
        return read(f, [](ByteCursor& in, std::string_view what) { return Extent{in.i32(what), in.i32(what)}; });
    }
    std::uint32_t u32(std::size_t offset) const { return u32(at(offset)); }
    std::int32_t i32(std::size_t offset) const { return i32(at(offset)); }
    std::int16_t i16(std::size_t offset) const { return i16(at(offset)); }

private:
    static layout::Field at(std::size_t offset) { return {offset, "the field"}; }

    template <class Read>
    std::invoke_result_t<Read, ByteCursor&, std::string_view> read(layout::Field f, Read readField) const {
        auto value = readBytes([&] {
            const std::string what = std::string(f.name) + " at " + std::to_string(f.offset);
            ByteCursor in(bytes, 0, "record of type " + std::to_string(type));
            in.seek(f.offset, what);
            return std::invoke(readField, in, std::string_view(what));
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
