// Numeric arrays of any number of dimensions as text of braces and commas, written to a file or handed back, and
// read back into an array tree or one flat list.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstSaveDataArray(const AnyArray& values, String& fileOrText, int32_t pretty);
int32_t KstBuildDataArray(AnyArray& values, std::string_view source, int32_t typeNumber);
int32_t KstLoadData(AnyArray& values, std::string_view source, int32_t typeNumber);

}  // namespace kxl
