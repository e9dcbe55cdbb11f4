#pragma once
// The writing side of ByteCursor: little-endian fields appended in turn to the bytes it is given, in the
// same widths and by the same names. A length or count known only once what it measures is written is
// written as a placeholder first and patched afterwards.

#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace coinline {

class ByteWriter {
public:
    // Appends to `bytes`, after whatever they hold already; offsets count from their first byte.
    explicit ByteWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // Where the next byte goes.
    std::size_t offset() const { return bytes_.size(); }

    ByteWriter& u8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    ByteWriter& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }
    ByteWriter& u32(std::uint32_t v) {
        return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
    }
    ByteWriter& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
    ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteWriter& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }

    ByteWriter& bytes(std::span<const std::uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    ByteWriter& text(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    ByteWriter& zeros(std::size_t count) {
        bytes_.insert(bytes_.end(), count, 0);
        return *this;
    }
    // Zeros up to the next multiple of `multiple`, counted from the first byte.
    ByteWriter& padTo(std::size_t multiple) { return zeros((multiple - bytes_.size() % multiple) % multiple); }

    // Overwrites the 32-bit field written before at `offset`; a field not yet written is a mistake of
    // the caller and throws std::out_of_range.
    void patchU32(std::size_t offset, std::uint32_t v) {
        if (offset > bytes_.size() || bytes_.size() - offset < 4)
            throw std::out_of_range("patching a field that has not been written");
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace coinline
