#pragma once
// The five stored form descriptions, built from assets/forms at build time and carried in the executable.

#include <cstdint>
#include <span>

namespace coinline::app {

// Window 1 to 5 (Form1 to Form5): the description's bytes, exactly its size long.
std::span<const std::uint8_t> storedForm(int window);

}  // namespace coinline::app
