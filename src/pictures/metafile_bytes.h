#pragma once
// Little-endian reads from a byte span that never step outside it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace coinline::pictures::metafile_bytes {

inline bool fits(std::span<const std::uint8_t> d, std::size_t at, std::size_t n) {
    return at <= d.size() && n <= d.size() - at;
}

// Out-of-range reads give 0; callers check sizes first and use `fits` where it matters.
inline std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    if (!fits(d, at, 4)) return 0;
    return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
           std::uint32_t(d[at + 3]) << 24;
}
inline std::int32_t i32(std::span<const std::uint8_t> d, std::size_t at) { return std::int32_t(u32(d, at)); }
inline std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
    if (!fits(d, at, 2)) return 0;
    return std::uint16_t(d[at] | d[at + 1] << 8);
}
inline std::int16_t i16(std::span<const std::uint8_t> d, std::size_t at) { return std::int16_t(u16(d, at)); }

}  // namespace coinline::pictures::metafile_bytes
