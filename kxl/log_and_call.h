// A log file of time-stamped lines, and calling a function of any DLL by its name.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstLog(std::string_view text, int32_t noStamp, std::string_view file);
int32_t KstCall(std::string_view name, std::string_view library, const AnyArray& args);

}  // namespace kxl
