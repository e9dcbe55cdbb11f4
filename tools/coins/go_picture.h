#pragma once
// The GO pictures: the coin as each station hands it on, as an Enhanced Metafile.

#include <cstdint>
#include <vector>

namespace coinline::coins {

// The metafile of station 1 (Press) to 4 (Polish); throws std::invalid_argument for another number.
std::vector<std::uint8_t> goPicture(int station);

}  // namespace coinline::coins
