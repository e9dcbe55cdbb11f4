// Any bytes: the reader either refuses them or reads them, and what it reads writes back to the same bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "format/form_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto read = coinline::format::readDescription(bytes);
    if (!read) return 0;
    const auto written = coinline::format::writeDescription(read.value());
    if (!written || !std::ranges::equal(written.value(), bytes)) std::abort();
    return 0;
}
