// FORMAT$ as kvr.dll exports it.

#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/client/string.h"

namespace kvr {

// The value is given by its TypeNumber and two words: a string's address, or the number's bits, low word first.
String KrtFormat(std::string_view picture, int32_t type, uint32_t low, uint32_t high);

// -1 when a numeric field starts at the 0-based offset, else 0.
int32_t ValidFormat(std::string_view picture, int32_t offset);

// The formatter keeps no state, so its module has nothing to start.
void __stdcall StartLibraryKformat();

}  // namespace kvr
