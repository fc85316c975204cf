// Exact search of long texts.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstBMSearch(std::string_view pattern, std::string_view text, Array<int32_t>& positions, int32_t firstOnly);

}  // namespace kxl
