// Comparing strings under options for case and numbers, and sorting arrays with an optional index of origins.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstCompareStrings(std::string_view first, int32_t op, std::string_view second, int32_t flags);
int32_t KstQuickSort(AnyArray& values, Array<int32_t>& order, int32_t low, int32_t high, int32_t flags);

}  // namespace kxl
