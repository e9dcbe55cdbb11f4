#pragma once
// Reading and writing stored form descriptions.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/form_model.h"
#include "ui/result.h"

namespace coinline::ui {

Result<Description> readDescription(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> writeDescription(const Description& description);

}  // namespace coinline::ui
