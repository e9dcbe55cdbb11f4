#pragma once
// One bounded way to read stored bytes: little-endian fields read in turn, each tested against the
// cursor's limit before it is read, so nothing is ever read outside the bytes whatever a length field
// inside them says. A failed test ends the whole reading with the offset and a labelled reason:
// `readBytes` turns it into the reader's result.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "bytes/result.h"

namespace coinline {

class ByteCursor {
public:
    // Reads `bytes` from `offset`; `where` names the part being read in every failure (an empty one
    // leaves the naming to whoever passes the failure on). Each read names its field too.
    ByteCursor(std::span<const std::uint8_t> bytes, std::size_t offset, std::string where)
        : bytes_(bytes), offset_(std::min(offset, bytes.size())), limit_(bytes.size()), where_(std::move(where)) {}
    ByteCursor(std::span<const std::uint8_t> bytes, std::size_t offset)
        : bytes_(bytes), offset_(std::min(offset, bytes.size())), limit_(bytes.size()) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return limit_ - offset_; }
    // Reads stop at `limit` (an offset, not below the current one), named in the failure that meets it.
    void limitTo(std::size_t limit, const char* limitName) {
        limit_ = std::clamp(limit, offset_, bytes_.size());
        limitName_ = limitName;
    }
    void setWhere(std::string where) { where_ = std::move(where); }
    // Moves to `offset`, which must lie within the limit.
    void seek(std::size_t offset, std::string_view what) {
        if (offset > limit_) fail(std::string(what) + " lies past " + limitName_);
        offset_ = offset;
    }

    struct Failure {
        Error error;
    };
    [[noreturn]] void failAt(std::size_t offset, const std::string& what) const {
        throw Failure{Error{where_.empty() ? what : where_ + ": " + what, offset}};
    }
    [[noreturn]] void fail(const std::string& what) const { failAt(offset_, what); }

    std::span<const std::uint8_t> take(std::size_t count, std::string_view what) {
        if (count > limit_ - offset_) fail(std::string(what) + " runs past " + limitName_);
        auto part = bytes_.subspan(offset_, count);
        offset_ += count;
        return part;
    }
    std::uint8_t u8(std::string_view what) { return take(1, what)[0]; }
    std::uint16_t u16(std::string_view what) {
        auto b = take(2, what);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t u32(std::string_view what) {
        auto b = take(4, what);
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    }
    std::int16_t i16(std::string_view what) { return static_cast<std::int16_t>(u16(what)); }
    std::int32_t i32(std::string_view what) { return static_cast<std::int32_t>(u32(what)); }
    std::string text(std::size_t length, std::string_view what) {
        auto b = take(length, what);
        return std::string(b.begin(), b.end());
    }
    // Reads one byte and fails unless it is `expected`.
    void expect(std::uint8_t expected, std::string_view what) {
        const std::size_t at = offset_;
        const std::uint8_t found = u8(what);
        if (found != expected)
            failAt(at, "expected " + std::string(what) + " " + hex(expected) + ", found " + hex(found));
    }

    static std::string hex(std::uint64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_;
    std::size_t limit_;
    std::string where_;
    const char* limitName_ = "the end of the data";
};

// Runs a reader built on cursors; its value, or the first failure that one of its cursors met.
template <class Read>
auto readBytes(Read&& read) -> Result<decltype(read())> {
    try {
        return read();
    } catch (ByteCursor::Failure& failure) {
        return std::move(failure.error);
    }
}

}  // namespace coinline
