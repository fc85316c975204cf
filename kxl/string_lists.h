// Carrying out the changes that the portable cores describe on Kova string arrays.

#pragma once

#include "kxl/core/lines.h"
#include "kxl/objects.h"

namespace kxl {

// A new array with the splice made; the old array is left to the caller, who may still be reading it.
StringArray Spliced(const StringArray& lines, const Splice& splice);

}  // namespace kxl
