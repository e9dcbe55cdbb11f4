#pragma once
// The byte format of a stored form description: the reader that checks every field against the size
// before it reads it, and the writer that computes every length and count itself.

#include <cstdint>
#include <span>
#include <vector>

#include "bytes/result.h"
#include "format/form_model.h"

namespace coinline::format {

// The platform's class identifier of a window, {33AD4F3A-6699-11CF-B70C-00AA0060D393}.
inline constexpr Guid windowClassId{0x33AD4F3A, 0x6699, 0x11CF, {0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93}};

// The class identifier with its first field plus 1.
Guid interfaceIdFor(const Guid& classId);

// Reads one whole description: `bytes` holds exactly its size. Picture values view `bytes` (no copy),
// so the bytes must outlive the result. A failure names the offset, the block and what was expected,
// e.g. "offset 0x9e: control record 1: block length 4000 runs past the end byte"; no partial result.
Result<Description> readDescription(std::span<const std::uint8_t> bytes);

// Writes the bytes of a description. The control indexes (1 to N in block order) and the interface
// identifier are derived here, not taken from the model. A model that cannot be stored (no controls,
// more than 255, property codes that do not rise or that the kind does not list, a value of the wrong
// encoding, a scale mode word other than 0 and 1, a font version other than 1, a text too long for its
// length field, a name used twice) is refused with the reason.
Result<std::vector<std::uint8_t>> writeDescription(const Description& description);

}  // namespace coinline::format
