#pragma once
// Writes a generator's output file all or nothing: the bytes go to a file beside the target first,
// which then takes the target's place in one rename. Whatever fails on the way, the target is left as
// it was and nothing else is left behind, so the build never picks up a partly written output.

#include <cstdint>
#include <filesystem>
#include <span>

namespace coinline::tools {

// Returns whether `path` now holds `bytes`.
bool writeOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace coinline::tools
