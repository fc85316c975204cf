// Copying arrays and memory, typed arrays and their sizes, deleting lines, and finding text in a string array.

#pragma once

#include <cstdint>
#include <string_view>

#include "kxl/objects.h"

namespace kxl {

int32_t KstCopyArray(const AnyArray& source, AnyArray& copy);
int32_t KstCopyMemory(int32_t source, int32_t destination, int32_t bytes);
String KstCreateDoubleImage(double value);
int32_t KstDeleteLines(StringArray& lines, int32_t first, int32_t count);
int32_t KstTypeSize(int32_t typeNumber);
int32_t KstBytesToBound(int32_t typeNumber, int32_t bytes);
int32_t KstGetTypedArray(int32_t typeNumber, int32_t bytes, AnyArray& values);
int32_t KstIsDataDimension(const AnyArray& values);
int32_t KstFindArray(int32_t flags, const StringArray& lines, std::string_view find, int32_t& line, int32_t& column,
                     int32_t& found);

}  // namespace kxl
