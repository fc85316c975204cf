// Numbers as text and text as numbers, through the run-time's own conversions, so that what the library writes and
// reads agrees with what a Kova program would (".5", "1d+5", "0x10").

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/type_number.h"

namespace kxl {

// The numeric types of data-array text, and the bytes of one of their values.
bool IsNumberType(kvr::TypeNumber type);
uint32_t NumberSize(kvr::TypeNumber type);

// The plain number form of the value at `element`: no leading blank, "-" for negative values.
std::string NumberText(kvr::TypeNumber type, const void* element);

// Reads the text into the value at `element`. Text without a number gives 0; a number out of the type's range
// raises the run-time's overflow exception, as in a Kova assignment.
void StoreNumber(kvr::TypeNumber type, std::string_view text, void* element);

}  // namespace kxl
